// The generated resource folder: every sheet, frame and picture the manifest
// names is there, found the way the game finds it, with the manifest's size.
#include <cstdio>
#include <gtest/gtest.h>
#include <set>

#include "ResourceFiles.h"
#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/Value.h"

namespace {

struct Rect {
    int x = -1, y = -1, w = -1, h = -1;
};

Rect parseRect(const std::string& text) {
    Rect r;
    if (std::sscanf(text.c_str(), "{{%d,%d},{%d,%d}}", &r.x, &r.y, &r.w, &r.h) != 4)
        return Rect{};
    return r;
}

class GeneratedArt : public ::testing::Test {
protected:
    void SetUp() override { restest::useGeneratedSearchPaths(); }
    engine::FileUtils& files() { return *engine::FileUtils::getInstance(); }
};

// Reads each sheet the way the frame cache does: the property list's frames
// dictionary and its metadata, then the texture the metadata names.
TEST_F(GeneratedArt, WritesEverySheetWithItsFramesInsideItsTexture) {
    for (const art::Sheet& sheet : restest::manifest().sheets) {
        SCOPED_TRACE(sheet.plist);
        std::string folder = restest::resourcePath(sheet.folder) + "/";
        engine::ValueMap plist = files().getValueMapFromFile(folder + sheet.plist);
        ASSERT_TRUE(plist.count("frames") && plist.count("metadata"));
        const engine::ValueMap& frames = plist.at("frames").asValueMap();
        const engine::ValueMap& meta = plist.at("metadata").asValueMap();
        ASSERT_TRUE(meta.count("textureFileName"));
        EXPECT_EQ(meta.at("textureFileName").asString(), sheet.textureName());
        EXPECT_EQ(frames.size(), sheet.frames.size());

        engine::Image texture;
        ASSERT_TRUE(texture.initWithImageFile(folder + sheet.textureName()));
        EXPECT_EQ(texture.getFileType(),
                  sheet.format == "webp" ? engine::Image::Format::WEBP : engine::Image::Format::PNG);
        for (const art::Picture& p : sheet.frames) {
            auto it = frames.find(p.name);
            ASSERT_NE(it, frames.end()) << p.name;
            const engine::ValueMap& f = it->second.asValueMap();
            Rect r = parseRect(f.at("frame").asString());
            EXPECT_EQ(r.w, p.width) << p.name;
            EXPECT_EQ(r.h, p.height) << p.name;
            EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.w <= texture.getWidth() && r.y + r.h <= texture.getHeight())
                << p.name << " " << f.at("frame").asString();
            EXPECT_FALSE(f.at("rotated").asBool()) << p.name;
            EXPECT_EQ(f.at("sourceSize").asString(),
                      "{" + std::to_string(p.width) + "," + std::to_string(p.height) + "}");
        }
    }
}

// Loose frames and picture files are asked for by bare name through the
// search paths; each must be found, decode at the manifest's size and show
// something (at least a twentieth of it), unless it is meant to be invisible.
TEST_F(GeneratedArt, FindsEveryLoosePictureThroughTheSearchPaths) {
    std::vector<std::pair<std::string, const art::Picture*>> wanted;
    for (const art::Sheet& sheet : restest::manifest().sheets)
        if (sheet.loose)
            for (const art::Picture& p : sheet.frames)
                wanted.push_back({p.name, &p});
    const std::set<std::string> folders(restest::searchFolders().begin(), restest::searchFolders().end());
    for (const art::Picture& p : restest::manifest().files) {
        // Pictures of the game server's side are looked for where they lie, not through the search paths.
        bool searched = folders.count(p.name.substr(0, p.name.find('/'))) > 0;
        wanted.push_back({searched ? art::gameName(p) : restest::resourcePath(p.name), &p});
    }
    ASSERT_FALSE(wanted.empty());
    for (const auto& [name, picture] : wanted) {
        std::string path = files().fullPathForFilename(name);
        ASSERT_FALSE(path.empty()) << name;
        engine::Image image;
        ASSERT_TRUE(image.initWithImageFile(path)) << name;
        EXPECT_EQ(image.getWidth(), picture->width) << name;
        EXPECT_EQ(image.getHeight(), picture->height) << name;
        // A painter that quietly draws nothing leaves a fully transparent picture.
        size_t shown = 0;
        for (size_t i = 3; i < image.getData().size(); i += 4)
            shown += image.getData()[i] > 0;
        if (picture->param("blank") == "1")
            EXPECT_EQ(shown, 0u) << name;
        else
            EXPECT_GT(shown, image.getData().size() / 4 / 20) << name << " is (nearly) empty";
    }
}

TEST_F(GeneratedArt, FindsTheBuiltInCardsButNotTheDownloadableOnes) {
    EXPECT_FALSE(files().fullPathForFilename("kestrow_cards_style0.plist").empty());
    EXPECT_FALSE(files().fullPathForFilename("kestrow_cards_style0.png").empty());
    for (const char* name : {"kestrow_cards_style1.plist", "kestrow_cards_style2.webp", "kestrow_cards_style3.plist"})
        EXPECT_EQ(files().fullPathForFilename(name), "") << name;
}

TEST_F(GeneratedArt, CopiesTheNotoFontsAndTheGreyShader) {
    for (const char* font : {"NotoSans-Regular.ttf", "NotoSans-Bold.ttf"}) {
        std::string data = files().getStringFromFile(font);
        ASSERT_GT(data.size(), 1000u) << font;
        EXPECT_EQ(data.substr(0, 4), std::string("\0\1\0\0", 4)) << font << " is not a TrueType file";
    }
    EXPECT_NE(files().getStringFromFile("gray.vsh").find("gl_Position"), std::string::npos);
    EXPECT_NE(files().getStringFromFile("gray.fsh").find("gl_FragColor"), std::string::npos);
}

}  // namespace
