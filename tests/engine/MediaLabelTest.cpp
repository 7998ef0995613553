#include <algorithm>
#include <filesystem>
#include <fontconfig/fontconfig.h>
#include <string>
#include <vector>

#include "MediaDrawFixture.h"
#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "kit/TempDir.h"

using namespace engine;
using namespace media_test;

namespace {

// The Noto faces the game ships are Debian's; tests find them where Debian puts them.
constexpr const char* kNotoFolder = "/usr/share/fonts/truetype/noto";

class MediaLabel : public DrawTest {
protected:
    void SetUp() override {
        DrawTest::SetUp();
        saved = FileUtils::getInstance()->getSearchPaths();
        FileUtils::getInstance()->setSearchPaths({kNotoFolder});
    }
    void TearDown() override {
        FileUtils::getInstance()->setSearchPaths(saved);
        DrawTest::TearDown();
    }
    /// The box around every lit pixel of the frame, in design coordinates.
    Rect ink() const {
        int minX = width, minY = height, maxX = -1, maxY = -1;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if ((pixel(x, y) >> 8) != 0) {
                    minX = std::min(minX, x);
                    maxX = std::max(maxX, x);
                    minY = std::min(minY, y);
                    maxY = std::max(maxY, y);
                }
        if (maxX < 0)
            return Rect(0, 0, 0, 0);
        return Rect(static_cast<float>(minX), static_cast<float>(minY), static_cast<float>(maxX - minX + 1),
                    static_cast<float>(maxY - minY + 1));
    }
    std::vector<std::string> saved;
};

}  // namespace

TEST_F(MediaLabel, TextSitsInItsBoxByItsAlignment) {
    // A 120 x 60 box with its lower-left corner at (40, 20).
    const struct {
        TextHAlignment h;
        TextVAlignment v;
        const char* name;
    } cases[] = {
        {TextHAlignment::LEFT, TextVAlignment::TOP, "left top"},
        {TextHAlignment::CENTER, TextVAlignment::CENTER, "centre centre"},
        {TextHAlignment::RIGHT, TextVAlignment::BOTTOM, "right bottom"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Label* label = Label::createWithTTF("Ok", "NotoSans-Regular.ttf", 20, Size(120, 60), c.h, c.v);
        ASSERT_NE(label, nullptr);
        EXPECT_TRUE(label->isFontFound());
        EXPECT_EQ(label->getContentSize().width, 120);
        EXPECT_EQ(label->getContentSize().height, 60);
        label->setAnchorPoint(Vec2(0, 0));
        label->setPosition(Vec2(40, 20));
        Scene* scene = Scene::create();
        scene->addChild(label);
        render(scene);
        const Rect box = ink();
        ASSERT_GT(box.size.width, 10) << "nothing drawn";
        EXPECT_GE(box.getMinX(), 40);
        EXPECT_LE(box.getMaxX(), 160);
        EXPECT_GE(box.getMinY(), 20);
        EXPECT_LE(box.getMaxY(), 80);
        const float midX = box.getMidX(), midY = box.getMidY();
        switch (c.h) {
        case TextHAlignment::LEFT:
            EXPECT_LT(box.getMinX(), 45);
            break;
        case TextHAlignment::CENTER:
            EXPECT_NEAR(midX, 100, 3);
            break;
        case TextHAlignment::RIGHT:
            EXPECT_GT(box.getMaxX(), 154);
            break;
        }
        switch (c.v) {
        case TextVAlignment::TOP:
            EXPECT_GT(box.getMaxY(), 68);
            break;
        case TextVAlignment::CENTER:
            EXPECT_NEAR(midY, 50, 4);
            break;
        case TextVAlignment::BOTTOM:
            EXPECT_LT(box.getMinY(), 30);
            break;
        }
    }
}

// The window box of a label is the box of its laid-out lines, where they are drawn: inside a
// fixed box by the alignment, and out of it where the box is too low for the lines.
TEST_F(MediaLabel, WindowBoxIsTheBoxOfTheDrawnText) {
    const struct {
        const char* text;
        Size box;
        TextHAlignment h;
        TextVAlignment v;
    } cases[] = {
        {"Ok", Size(0, 0), TextHAlignment::LEFT, TextVAlignment::TOP},
        {"Ok", Size(120, 60), TextHAlignment::CENTER, TextVAlignment::CENTER},
        {"Ok", Size(120, 60), TextHAlignment::RIGHT, TextVAlignment::BOTTOM},
        {"Ok then, and more", Size(90, 0), TextHAlignment::LEFT, TextVAlignment::TOP},
        {"Ok then, and more", Size(90, 20), TextHAlignment::LEFT, TextVAlignment::TOP},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " in " + std::to_string(c.box.width) + "x" + std::to_string(c.box.height));
        Label* label = Label::createWithTTF(c.text, "NotoSans-Regular.ttf", 20, c.box, c.h, c.v);
        ASSERT_NE(label, nullptr);
        label->setAnchorPoint(Vec2(0, 0));
        label->setPosition(Vec2(40, 20));
        Scene* scene = Scene::create();
        scene->addChild(label);
        const Rect text = label->getTextRect();
        const Rect window = label->getWindowBox();
        // The frame counts y from the top: the node's lower-left corner is at height - 20.
        EXPECT_NEAR(window.getMinX(), 40 + text.getMinX(), 0.01);
        EXPECT_NEAR(window.getMaxY(), height - 20 - text.getMinY(), 0.01);
        const bool cut = c.box.height > 0 && text.size.height > c.box.height;
        if (cut) {
            EXPECT_LT(text.getMinY(), -10) << "lines too many for a top-aligned box reach out of its bottom";
        }
        // Every lit pixel lies in the window box, and the box is the text's, not the fixed box's.
        render(scene);
        const Rect drawn = ink();  // y up, from the frame's bottom
        ASSERT_GT(drawn.size.width, 10) << "nothing drawn";
        EXPECT_GE(drawn.getMinX(), window.getMinX() - 1);
        EXPECT_LE(drawn.getMaxX(), window.getMaxX() + 1);
        EXPECT_GE(height - drawn.getMaxY(), window.getMinY() - 1);
        EXPECT_LE(height - drawn.getMinY(), window.getMaxY() + 1);
        if (!cut) {
            EXPECT_LT(window.size.width - drawn.size.width, 8);
        }
    }
}

TEST_F(MediaLabel, ContentSizeFollowsTheBoxTheWidthOrTheText) {
    Label* free = Label::createWithTTF("Deal", "NotoSans-Regular.ttf", 30);
    ASSERT_NE(free, nullptr);
    const Size one = free->getContentSize();
    EXPECT_GT(one.width, 40);
    EXPECT_GT(one.height, 30);
    // No box was set: it reads as zero, whatever the text's size.
    EXPECT_EQ(free->getDimensions().width, 0);
    EXPECT_EQ(free->getDimensions().height, 0);
    free->setString("Deal Deal");
    EXPECT_GT(free->getContentSize().width, one.width * 1.8f);
    free->setString("Deal\nDeal");
    EXPECT_EQ(free->getStringNumLines(), 2);
    EXPECT_NEAR(free->getContentSize().height, 2 * one.height, 3);

    // A width with free height: the text wraps at the width and grows downwards.
    Label* wrapped =
        Label::createWithTTF("one two three four five six seven", "NotoSans-Regular.ttf", 20, Size(100, 0));
    EXPECT_EQ(wrapped->getContentSize().width, 100);
    EXPECT_GE(wrapped->getStringNumLines(), 3);
    EXPECT_GT(wrapped->getContentSize().height, 2.5f * 20);
    EXPECT_EQ(wrapped->getDimensions().height, 0);

    // Bigger letters measure bigger; the bold face measures wider than the regular.
    Label* big = Label::createWithTTF("Deal", "NotoSans-Regular.ttf", 60);
    EXPECT_NEAR(big->getContentSize().width, 2 * one.width, 3);
    Label* bold = Label::createWithTTF("Deal", "NotoSans-Bold.ttf", 30);
    EXPECT_TRUE(bold->isFontFound());
    EXPECT_GT(bold->getContentSize().width, one.width);
}

TEST_F(MediaLabel, SystemFontCoversTheScriptsTheGameIsTranslatedInto) {
    const struct {
        const char* language;
        const char* text;
    } cases[] = {
        {"chinese", "新游戏"}, {"japanese", "新しいゲーム"}, {"korean", "새 게임"},
        {"thai", "เกมใหม่"},    {"hindi", "नया खेल"},          {"english", "New game"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        Label* label = Label::createWithSystemFont(c.text, "", 24);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getMissingGlyphCount(), 0);
        EXPECT_GT(label->getContentSize().width, 24);
        EXPECT_EQ(label->getNodeText(), c.text);
    }
}

TEST_F(MediaLabel, MissingFontFallsBackAndColourAndOpacityTintTheText) {
    Label* label = Label::createWithTTF("Ok", "NoSuchFont.ttf", 40);
    ASSERT_NE(label, nullptr);
    EXPECT_FALSE(label->isFontFound());
    EXPECT_GT(label->getContentSize().width, 20);
    label->setPosition(Vec2(100, 50));
    label->setColor(Color3B(255, 0, 0));
    Scene* scene = Scene::create();
    scene->addChild(label);
    render(scene);
    const Rect box = ink();
    ASSERT_GT(box.size.width, 10);
    // Somewhere in the ink is a fully red pixel, and never any green or blue.
    bool sawRed = false;
    for (int y = static_cast<int>(box.getMinY()); y < box.getMaxY(); ++y)
        for (int x = static_cast<int>(box.getMinX()); x < box.getMaxX(); ++x) {
            const unsigned int p = pixel(x, y);
            EXPECT_EQ((p >> 8) & 0xffff, 0u);
            sawRed = sawRed || (p >> 24) > 250;
        }
    EXPECT_TRUE(sawRed);
    label->setOpacity(0);
    render(scene);
    EXPECT_EQ(ink().size.width, 0);
}

TEST_F(MediaLabel, DamagedTextShowsWhatItCanInsteadOfNothing) {
    const std::string damaged = std::string("Ann") + "\xff\xfe" + "e Marie-Claire";
    Label* label = Label::createWithTTF(damaged, "NotoSans-Regular.ttf", 20);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), damaged);
    Label* clean = Label::createWithTTF("Anne Marie-Claire", "NotoSans-Regular.ttf", 20);
    EXPECT_GT(label->getContentSize().width, clean->getContentSize().width * 0.9f);
    // Odd inputs in every setting stay harmless.
    label->setString(std::string("\0\0", 2));
    label->setFontSize(-5);
    label->setDimensions(-10, -10);
    EXPECT_GE(label->getContentSize().width, 0);
    EXPECT_EQ(label->getDimensions().width, 0);
}

TEST_F(MediaLabel, FontNotFoundYetIsFoundOnceTheSearchPathsHoldIt) {
    FileUtils::getInstance()->setSearchPaths({});
    Label* early = Label::createWithTTF("Ok", "NotoSans-Bold.ttf", 20);
    EXPECT_FALSE(early->isFontFound());
    FileUtils::getInstance()->setSearchPaths({kNotoFolder});
    Label* later = Label::createWithTTF("Ok", "NotoSans-Bold.ttf", 20);
    EXPECT_TRUE(later->isFontFound());
    // The early label finds it too the next time it lays out.
    early->setString("Ok!");
    EXPECT_TRUE(early->isFontFound());
}

TEST_F(MediaLabel, AFontFileFoundLaterLeavesTheFontsOfTextLaidOutBeforeAlone) {
    // Pango matches fonts on worker threads against the configuration of the font map
    // in use. A font file added to that configuration while they run (as the first
    // label with a file new to the game did) raced with them, and once in a few
    // thousand short runs crashed one of them.
    Label* before = Label::createWithSystemFont("Ok", "", 20);
    ASSERT_GT(before->getContentSize().width, 0);
    const auto applicationFonts = [] {
        FcFontSet* set = FcConfigGetFonts(FcConfigGetCurrent(), FcSetApplication);
        return set ? set->nfont : 0;
    };
    const int fontsBefore = applicationFonts();
    // A copy under a name of its own is new to the game whichever tests ran before.
    kit::TempDir folder;
    std::filesystem::copy_file(std::string(kNotoFolder) + "/NotoSans-Bold.ttf", folder.file("LaterFont.ttf"));
    FileUtils::getInstance()->setSearchPaths({folder.path()});
    Label* later = Label::createWithTTF("Ok", "LaterFont.ttf", 20);
    EXPECT_TRUE(later->isFontFound());
    EXPECT_EQ(fontsBefore, applicationFonts()) << "the configuration in use was changed";
    // Both still lay out and draw.
    before->setString("Ok!");
    later->setString("Ok!");
    Scene* scene = Scene::create();
    scene->addChild(before);
    scene->addChild(later);
    render(scene);
}

// Its lines as laid out, and lines kept to whole phrases: a language that writes no spaces
// breaks after its sentence marks, one that spaces its words (Korean) only at the spaces; a
// phrase wider than the box runs past it rather than breaking.
TEST_F(MediaLabel, LinesBreakOnlyBetweenWholePhrasesWhenAsked) {
    auto endsWith = [](const std::string& text, const std::string& end) {
        return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
    };
    const char* const texts[] = {
        "ログインに失敗しました。もう一度お試しください。",
        "설정을 저장하지 못했습니다. 게임을 닫을 때까지만 적용됩니다.",
        "ルールはいつでも「遊び方」で確認できます。",
        "设置已保存。无法保存设置，设置仅在关闭游戏前有效。",
    };
    for (const char* text : texts) {
        for (const float width : {200.0f, 330.0f}) {
            SCOPED_TRACE(std::string(text) + " at " + std::to_string(width));
            Label* label = Label::createWithSystemFont(text, "", 24, Size(width, 0));
            ASSERT_NE(label, nullptr);
            label->setKeepPhrasesWhole(true);
            const std::vector<std::string> lines = label->getLineTexts();
            ASSERT_GT(lines.size(), 1u);
            std::string joined;
            for (size_t i = 0; i < lines.size(); ++i) {
                joined += lines[i];
                if (i + 1 == lines.size())
                    break;
                EXPECT_TRUE(endsWith(lines[i], " ") || endsWith(lines[i], "。") || endsWith(lines[i], "，") ||
                            endsWith(lines[i], "」") || lines[i + 1].rfind("「", 0) == 0)
                    << "a line breaks inside a phrase: \"" << lines[i] << "\"";
            }
            EXPECT_EQ(joined, text);
        }
    }
    Label* narrow = Label::createWithSystemFont("ディール番号", "", 24, Size(60, 0));
    narrow->setKeepPhrasesWhole(true);
    EXPECT_EQ(narrow->getStringNumLines(), 1);
    EXPECT_GT(narrow->getTextRect().size.width, 60.0f);
    narrow->setKeepPhrasesWhole(false);
    EXPECT_GT(narrow->getStringNumLines(), 1);
    EXPECT_EQ(Label::create()->getLineTexts(), std::vector<std::string>());
}
