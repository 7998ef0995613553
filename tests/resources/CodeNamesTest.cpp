// The game's sources and the resources agree: every picture or sheet name
// written as a literal in the game code is one the manifest draws, and every
// key the code looks up is in the English table. Today's code may name few;
// the check guards each screen as it lands.
#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <regex>

#include "ResourceFiles.h"

namespace {

// A printf-style name such as "Club/club_%d_%d.png" as a pattern over names.
std::regex namePattern(const std::string& name) {
    std::string out;
    for (size_t i = 0; i < name.size(); ++i) {
        char c = name[i];
        if (c == '%' && i + 1 < name.size()) {
            size_t j = i + 1;
            while (j < name.size() && (std::isdigit(static_cast<unsigned char>(name[j])) || name[j] == '.'))
                ++j;
            if (j < name.size() && (name[j] == 'd' || name[j] == 'i' || name[j] == 'u')) {
                out += "[0-9]+";
                i = j;
                continue;
            }
            if (j < name.size() && name[j] == 's') {
                out += ".*";
                i = j;
                continue;
            }
        }
        if (std::string("\\^$.|?*+()[]{}").find(c) != std::string::npos)
            out += '\\';
        out += c;
    }
    return std::regex(out);
}

// Whether a literal names a packaged picture: a bare or folder-relative name
// with a picture or sheet extension. Server paths ("/docs/...") and bare
// extensions (".png", used to build names) are not resources.
bool namesPicture(const std::string& text) {
    static const std::regex picture(R"(^[A-Za-z0-9_%+\-][A-Za-z0-9_%+\-/.]*\.(png|plist|jpg|jpeg|webp)$)");
    return std::regex_match(text, picture) && text.find("://") == std::string::npos;
}

TEST(CodeNames, RecognisesPictureLiteralsAndFormats) {
    EXPECT_TRUE(namesPicture("Club/club_%d_%d.png"));
    EXPECT_TRUE(namesPicture("g+.png"));
    EXPECT_TRUE(namesPicture("kestrow_cards_style1.webp"));
    EXPECT_FALSE(namesPicture(".png"));
    EXPECT_FALSE(namesPicture("/docs/Kestrow/bookmark.png"));
    EXPECT_FALSE(namesPicture("share this.png"));
    EXPECT_FALSE(namesPicture("en.json"));
    EXPECT_TRUE(std::regex_match("Club/club_1_0.png", namePattern("Club/club_%d_%d.png")));
    EXPECT_TRUE(std::regex_match("bg3.png", namePattern("bg%d.png")));
    EXPECT_FALSE(std::regex_match("bgX.png", namePattern("bg%d.png")));
    EXPECT_FALSE(std::regex_match("card_1Xpng", namePattern("card_%d.png")));
}

TEST(CodeNames, EveryPictureNamedInGameCodeIsInTheManifest) {
    const std::set<std::string> known = restest::knownPictureNames();
    for (const restest::Literal& literal : restest::gameLiterals()) {
        if (!namesPicture(literal.text))
            continue;
        bool found = known.count(literal.text) > 0;
        if (!found && literal.text.find('%') != std::string::npos) {
            std::regex pattern = namePattern(literal.text);
            for (const std::string& name : known)
                if (std::regex_match(name, pattern)) {
                    found = true;
                    break;
                }
        }
        EXPECT_TRUE(found) << literal.file << ":" << literal.line << " names \"" << literal.text
                           << "\", which resources/manifest.txt does not draw";
    }
}

TEST(CodeNames, EveryLanguageKeyInGameCodeIsInTheEnglishTable) {
    std::string text = restest::readFile(KESTROW_SOURCE_DIR "/resources/Languages/en.json");
    rapidjson::Document table;
    table.Parse(text.c_str());
    ASSERT_TRUE(table.IsObject());
    for (const restest::Literal& key : restest::languageKeysInCode())
        EXPECT_TRUE(table.HasMember(key.text.c_str())) << key.file << ":" << key.line << " looks up \"" << key.text
                                                       << "\", which resources/Languages/en.json lacks";
}

}  // namespace
