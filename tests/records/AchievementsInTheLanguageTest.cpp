// The achievements in the player's language on every screen that shows them (the result's
// achievements page with its "just unlocked" ribbon, the goals strip under it, the
// achievements screen opened from the leaderboard), and the unlock page's layout in both
// orientations: the ribbon's caption inside the ribbon, the ribbon off most of the badge,
// the goals' descriptions as wide as their row allows and the medals inside their rows.
// KESTROW_DRAW_DIR=/some/folder draws the pages there in English, German, Japanese, Thai
// and Russian.
#include <cstdlib>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

#include "app/LanguageManager.h"
#include "endgame/GameOverScene.h"
#include "engine/CairoRenderer.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/ListView.h"
#include "engine/PageView.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "kit/LayoutBoxes.h"
#include "kit/ScreenLayout.h"
#include "records/AchievementCatalogue.h"
#include "records/NewAchievementUnlockLayer.h"
#include "records/ProfileImage.h"
#include "records/RecordsLook.h"
#include "records/RecordsScreenFixture.h"
#include "table/GameHandler.h"

namespace {

constexpr int kTitleTag = 201;
constexpr int kDescriptionTag = 202;

std::string id(int n) { return achievements::gameServiceId(n); }

std::string tableText(const std::string& key) { return LanguageManager::getInstance()->getStringForKey(key); }

void drawIfAsked(const std::string& name, const std::string& code) {
    const char* folder = std::getenv("KESTROW_DRAW_DIR");
    if (folder == nullptr || std::set<std::string>{"en", "de", "ja", "th", "ru"}.count(code) == 0)
        return;
    engine::CairoRenderer renderer;
    renderer.renderNode(engine::Director::getInstance()->getRunningScene(), engine::Color4F::BLACK);
    renderer.saveFrame(std::string(folder) + "/" + name + "-" + code + ".png");
}

class AchievementsInTheLanguageTest : public recordstest::RecordsScreenTest {
protected:
    AchievementsInTheLanguageTest() : RecordsScreenTest(engine::Size(640, 1136), engine::Size(768, 1024)) {}

    void SetUp() override {
        RecordsScreenTest::SetUp();
        if (IsSkipped())
            return;
        GameHandler::getInstance()->achievementList.clear();
        GameHandler::getInstance()->achievementList.setAllAchvmnt();
        for (int n : {1, 5, 21})
            GameHandler::getInstance()->achievementList.updateStatusOfAchvmnt(id(n).c_str(), 100, 1, 0);
    }
    void TearDown() override {
        GameHandler::getInstance()->achievementList.clear();
        LanguageManager::getInstance()->setLanguageFile("en");
        kit::turnPhone(1);
        RecordsScreenTest::TearDown();
    }

    // The unlock page as the result screen opens it after a win that unlocked 21 and 1, its
    // reveal played out; or, without sliding in, as the leaderboard's tab opens it.
    NewAchievementUnlockLayer* openUnlockPage(bool fromResult) {
        runScene(engine::Scene::create());
        NewAchievementUnlockLayer* screen = NewAchievementUnlockLayer::create({id(21), id(1)}, fromResult);
        openOver(homeOpener(), screen);
        advance(fromResult ? 4.0 : 0.5);
        return screen;
    }

    template <typename Check>
    void everywhere(const std::string& picture, Check check) {
        for (const char* code : kit::kLanguageCodes) {
            LanguageManager::getInstance()->setLanguageFile(code);
            for (const int orientation : {1, 2}) {
                SCOPED_TRACE(std::string(code) + (orientation == 2 ? " landscape" : " portrait"));
                kit::turnPhone(orientation);
                check();
                drawIfAsked(picture + (orientation == 2 ? "-landscape" : "-portrait"), code);
            }
        }
    }

    static engine::Label* labelOf(engine::Node* node, int tag) {
        return dynamic_cast<engine::Label*>(node->getChildByTag(tag));
    }

    // The number of the achievement whose table name the text is; 0 for none.
    static int numberByName(const std::string& text) {
        for (int n = 1; n <= achievements::kCount; ++n)
            if (tableText(achievements::nameKey(n)) == text)
                return n;
        return 0;
    }
};

TEST_F(AchievementsInTheLanguageTest, EveryAchievementsScreenShowsTheTablesNamesAndDescriptions) {
    for (const bool fromResult : {true, false}) {
        SCOPED_TRACE(fromResult ? "over the result" : "from the leaderboard");
        everywhere(fromResult ? "unlock-page" : "achievements-screen", [&] {
            NewAchievementUnlockLayer* screen = openUnlockPage(fromResult);
            engine::ui::PageView* pages = screen->getPageView();
            ASSERT_EQ(pages->getPageCount(), 3);
            // The won game's two first, then the one unlocked before.
            const int order[] = {21, 1, 5};
            for (int index = 0; index < 3; ++index) {
                engine::Node* page = pages->getPage(index);
                ASSERT_NE(labelOf(page, kTitleTag), nullptr);
                EXPECT_EQ(labelOf(page, kTitleTag)->getString(), tableText(achievements::nameKey(order[index])));
                EXPECT_EQ(labelOf(page, kDescriptionTag)->getString(),
                          tableText(achievements::descriptionKey(order[index])));
            }
            // The goals strip: each row's title and description are one achievement's.
            ASSERT_FALSE(screen->getGoalsList()->getItems().empty());
            for (engine::Node* row : screen->getGoalsList()->getItems()) {
                std::vector<engine::Label*> texts = kit::findAllByType<engine::Label>(row);
                ASSERT_EQ(texts.size(), 2u);
                const int n = numberByName(texts[0]->getString());
                ASSERT_NE(n, 0) << texts[0]->getString();
                EXPECT_EQ(texts[1]->getString(), tableText(achievements::descriptionKey(n)));
            }
            // No catalogue English anywhere on a screen in another language.
            if (LanguageManager::getInstance()->languageName != "english") {
                for (engine::Label* shown : kit::findAllByType<engine::Label>(screen))
                    for (int n = 1; n <= achievements::kCount; ++n) {
                        EXPECT_NE(shown->getString(), achievements::entry(n).title);
                        EXPECT_NE(shown->getString(), achievements::entry(n).description);
                    }
            }
        });
    }
}

// The ribbon's caption stays between the ribbon's notched ends in every language, readable;
// the ribbon lies on the badge's foot, not over most of it.
TEST_F(AchievementsInTheLanguageTest, TheJustUnlockedRibbonHoldsItsCaptionAndLeavesTheBadgeInSight) {
    everywhere("ribbon", [&] {
        NewAchievementUnlockLayer* screen = openUnlockPage(true);
        engine::Node* page = screen->getPageView()->getPage(0);
        auto* caption = dynamic_cast<engine::Label*>(kit::findByText(page, RecordsLook::text("jst_unlocked")));
        ASSERT_NE(caption, nullptr);
        engine::Node* ribbon = caption->getParent();
        engine::Node* badge = page->getChildByTag(200);
        ASSERT_NE(badge, nullptr);
        const engine::Rect ribbonBox = kit::worldBox(ribbon);
        // The art's notches are 0.35 of its height deep at both ends.
        const float notch = 0.35f * ribbonBox.size.height;
        const engine::Rect between(ribbonBox.getMinX() + notch, ribbonBox.getMinY(), ribbonBox.size.width - 2 * notch,
                                   ribbonBox.size.height);
        const engine::Rect text = kit::textBox(caption);
        EXPECT_TRUE(kit::inside(text, between, 0)) << "\"" << caption->getString() << "\" " << kit::boxText(text)
                                                   << " runs past the ribbon's ends " << kit::boxText(between);
        EXPECT_GE(kit::textPixels(caption), 13.0f) << caption->getString();
        const engine::Rect badgeBox = kit::worldBox(badge);
        const engine::Rect shared = kit::common(ribbonBox, badgeBox);
        EXPECT_LE(shared.size.width * shared.size.height, 0.25f * badgeBox.size.width * badgeBox.size.height)
            << "the ribbon " << kit::boxText(ribbonBox) << " hides the badge " << kit::boxText(badgeBox);
        // The title and its description under it, whole on the page.
        const engine::Rect pageBox = kit::worldBox(page);
        for (int tag : {kTitleTag, kDescriptionTag}) {
            engine::Label* label = labelOf(page, tag);
            EXPECT_TRUE(kit::inside(kit::textBox(label), pageBox, 0)) << label->getString();
            EXPECT_FALSE(kit::overlaps(kit::textBox(label), ribbonBox, 0)) << label->getString();
        }
    });
}

// A goal's description takes its row from the medal to the lock, and the medal stands inside
// the row's rounded edge.
TEST_F(AchievementsInTheLanguageTest, TheGoalsTextsSpanTheirRowsAndTheMedalsStandInsideThem) {
    everywhere("goals", [&] {
        NewAchievementUnlockLayer* screen = openUnlockPage(false);
        ASSERT_FALSE(screen->getGoalsList()->getItems().empty());
        for (engine::Node* row : screen->getGoalsList()->getItems()) {
            const engine::Rect rowBox = kit::worldBox(row);
            std::vector<engine::Label*> texts = kit::findAllByType<engine::Label>(row);
            ASSERT_EQ(texts.size(), 2u);
            engine::Node* medal = kit::findByType<ProfileImage>(row);
            ASSERT_NE(medal, nullptr);
            engine::Sprite* lock = nullptr;
            for (engine::Sprite* sprite : kit::findAllByType<engine::Sprite>(row))
                if (sprite->getParent() == row && sprite != medal && kit::worldBox(sprite).getMinX() > rowBox.getMidX())
                    lock = sprite;
            ASSERT_NE(lock, nullptr);
            const engine::Rect medalBox = kit::worldBox(medal);
            const float corner = 14 * rowBox.size.width / 560;  // the row art's corner radius
            EXPECT_GE(medalBox.getMinX(), rowBox.getMinX() + corner) << kit::boxText(medalBox);
            EXPECT_TRUE(kit::inside(medalBox, rowBox, 0)) << kit::boxText(medalBox);
            const engine::Rect lockBox = kit::worldBox(lock);
            for (engine::Label* text : texts) {
                const engine::Rect box = kit::textBox(text);
                EXPECT_TRUE(kit::inside(box, rowBox, 0)) << text->getString();
                EXPECT_LE(box.getMaxX(), lockBox.getMinX()) << text->getString();
                EXPECT_GE(box.getMinX(), medalBox.getMaxX()) << text->getString();
            }
            // The description may wrap only where its box ends near the lock, not at half the row.
            engine::Label* description = texts[1];
            EXPECT_GE(description->getDimensions().width,
                      lockBox.getMinX() - medalBox.getMaxX() - 0.08f * rowBox.size.width)
                << description->getString();
        }
    });
}

}  // namespace
