// The manifest reader and the manifest itself: malformed lines are reported,
// card sheets expand to their 52 faces, and the repo's manifest names every
// sheet the game loads, each once.
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "ResourceFiles.h"

namespace {

TEST(ManifestReader, ReportsMalformedLinesWithTheirNumber) {
    struct Case {
        const char* text;
        const char* expected;
    } cases[] = {
        {"frame a.png 10 10 icon", "line 1: frame before any sheet"},
        {"sheet x.plist", "line 1: sheet needs"},
        {"sheet x.plist F gif", "line 1: unknown sheet option gif"},
        {"sheet x.plist F\nframe a.png 0 10 icon", "line 2: frame needs"},
        {"sheet x.plist F\nframe a.png 10 ten icon", "line 2: frame needs"},
        {"sheet x.plist F\nframe a.png 10 10", "line 2: frame needs"},
        {"sheet x.plist F\n\nframe a.png 10 10 icon glyph", "line 3: parameter without '='"},
        {"file a.png 99999 10 icon", "line 1: file needs"},
        {"cards 0", "line 1: cards needs"},
        {"sheet x.plist F\ncards 12", "line 2: cards needs"},
        {"written", "line 1: written needs"},
        {"bogus entry", "line 1: unknown entry bogus"},
    };
    for (const Case& c : cases) {
        art::Manifest m = art::parseManifest(c.text);
        ASSERT_EQ(m.errors.size(), 1u) << c.text;
        EXPECT_EQ(m.errors[0].rfind(c.expected, 0), 0u) << c.text << " gave " << m.errors[0];
    }
}

TEST(ManifestReader, KeepsQuotedValuesAndColoursAndDropsDescriptions) {
    art::Manifest m = art::parseManifest("# a comment line\n"
                                         "sheet x.plist Folder loose webp   # trailing words\n"
                                         "frame a.png 10 20 label text=\"two words\" color=#ff0000 # shows a label\n");
    ASSERT_TRUE(m.errors.empty());
    ASSERT_EQ(m.sheets.size(), 1u);
    const art::Sheet& s = m.sheets[0];
    EXPECT_TRUE(s.loose);
    EXPECT_EQ(s.textureName(), "x.webp");
    ASSERT_EQ(s.frames.size(), 1u);
    const art::Picture& p = s.frames[0];
    EXPECT_EQ(p.width, 10);
    EXPECT_EQ(p.height, 20);
    EXPECT_EQ(p.param("text"), "two words");
    EXPECT_EQ(p.param("color"), "#ff0000");
    EXPECT_EQ(p.params.size(), 2u);
}

TEST(ManifestReader, CardsExpandToTheFiftyTwoFacesOfTheirStyle) {
    art::Manifest m = art::parseManifest("sheet c.plist GamePlay\ncards 2\n");
    ASSERT_TRUE(m.errors.empty());
    const auto& frames = m.sheets.at(0).frames;
    std::set<std::string> names;
    for (const art::Picture& p : frames)
        names.insert(p.name);
    EXPECT_EQ(frames.size(), 52u);
    EXPECT_EQ(names.size(), 52u);
    for (const char* name :
         {"Club/club_1_2.png", "Heart/heart_13_2.png", "Spade/spade_10_2.png", "Diamond/diamond_7_2.png"})
        EXPECT_TRUE(names.count(name)) << name;
}

TEST(Manifest, ReadsWithoutErrors) {
    for (const std::string& e : restest::manifest().errors)
        ADD_FAILURE() << e;
    EXPECT_FALSE(restest::manifest().sheets.empty());
}

// Two pictures under one name would shadow each other in the frame cache or
// the search paths, and the game would show whichever came first.
TEST(Manifest, NamesEveryPictureOnce) {
    std::map<std::string, int> seen;
    for (const art::Sheet& sheet : restest::manifest().sheets)
        for (const art::Picture& p : sheet.frames)
            ++seen[p.name];
    for (const art::Picture& p : restest::manifest().files)
        ++seen[art::gameName(p)];
    for (const auto& [name, count] : seen)
        EXPECT_EQ(count, 1) << name;
}

TEST(Manifest, HoldsTheSheetsTheGameLoadsInSearchFolders) {
    std::map<std::string, const art::Sheet*> sheets;
    for (const art::Sheet& s : restest::manifest().sheets)
        sheets[s.plist] = &s;
    const std::set<std::string> folders(restest::searchFolders().begin(), restest::searchFolders().end());
    for (const char* plist :
         {"achievement.plist", "bg_green.plist", "bg_grey.plist", "bg_red.plist", "bgs.plist", "gameover.plist",
          "arrows_buttons.plist", "help_landscape1.plist", "help_landscape2.plist", "help_portriat1.plist",
          "help_portriat2.plist", "sidemenu.plist", "misc.plist", "settings.plist", "kestrow_cards_style0.plist"}) {
        ASSERT_TRUE(sheets.count(plist)) << plist;
        EXPECT_TRUE(folders.count(sheets[plist]->folder)) << plist << " in " << sheets[plist]->folder;
        EXPECT_EQ(sheets[plist]->format, "png") << plist;
    }
}

// The downloadable styles are what the game server hands out: a description
// and a WebP picture each, outside the search paths so that only a download
// makes them visible to the game.
TEST(Manifest, KeepsDownloadableStylesOutOfTheSearchFolders) {
    const std::set<std::string> folders(restest::searchFolders().begin(), restest::searchFolders().end());
    for (int style = 1; style <= 3; ++style) {
        std::string plist = "kestrow_cards_style" + std::to_string(style) + ".plist";
        const art::Sheet* sheet = nullptr;
        for (const art::Sheet& s : restest::manifest().sheets)
            if (s.plist == plist)
                sheet = &s;
        ASSERT_NE(sheet, nullptr) << plist;
        EXPECT_FALSE(folders.count(sheet->folder)) << plist;
        EXPECT_EQ(sheet->textureName(), "kestrow_cards_style" + std::to_string(style) + ".webp");
        ASSERT_EQ(sheet->frames.size(), 52u);
        EXPECT_EQ(sheet->frames[0].param("style"), std::to_string(style));
    }
}

// Pictures the game writes its own translated words on carry no painted word of their own,
// which would stand in English in every language.
TEST(Manifest, PaintsNoWordOnThePicturesTheGameWritesOn) {
    // The about screen's links are plain, see-through pictures; the invite button keeps its
    // glyph and the challenge's ribbon its red band.
    const std::set<std::string> blank = {"about_us_text.png", "about_us_text_selector.png", "about_us_text1.png",
                                         "about_us_text1_selector.png"};
    std::set<std::string> written = blank;
    written.insert("invite_friends.png");
    written.insert("coming_soon_ribbon.png");
    written.insert("switch-on.png");
    written.insert("switch-off.png");
    int found = 0;
    std::vector<const art::Picture*> pictures;
    for (const art::Sheet& sheet : restest::manifest().sheets)
        for (const art::Picture& p : sheet.frames)
            pictures.push_back(&p);
    for (const art::Picture& p : restest::manifest().files)
        pictures.push_back(&p);
    for (const art::Picture* picture : pictures) {
        const art::Picture& p = *picture;
        const std::string name = p.name.substr(p.name.rfind('/') + 1);
        if (written.count(name)) {
            ++found;
            EXPECT_EQ(p.param("text"), "") << p.name;
            EXPECT_EQ(p.param("blank") == "1", blank.count(name) == 1) << p.name;
        }
    }
    EXPECT_EQ(found, static_cast<int>(written.size()));
}

}  // namespace
