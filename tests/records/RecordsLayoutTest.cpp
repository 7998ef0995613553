// The records screens read cleanly with the data that stretches them, in every language
// and both orientations: the statistics header with a long name and big figures, the
// leaderboard with a long name and the largest rank, and the achievements screen's goals.
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "app/Common.h"
#include "app/CustomMenuItemImage.h"
#include "app/LanguageManager.h"
#include "app/UserDataHandler.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/ListView.h"
#include "kit/LayoutBoxes.h"
#include "kit/ScreenLayout.h"
#include "kit/ServerReply.h"
#include "records/AchievementCatalogue.h"
#include "records/LeaderboardLayer.h"
#include "records/NewAchievementUnlockLayer.h"
#include "records/ProfileImage.h"
#include "records/RecordsLook.h"
#include "records/RecordsScreenFixture.h"
#include "records/StatsScene.h"
#include "table/GameHandler.h"

namespace {

// Thirty characters, the longest name the game takes, in wide letters.
const char* const kLongName = "Maximiliane Wolkenschieber-MW";

class RecordsLayoutTest : public recordstest::RecordsScreenTest {
protected:
    RecordsLayoutTest() : RecordsScreenTest(engine::Size(640, 1136), engine::Size(768, 1024)) {}

    void SetUp() override {
        RecordsScreenTest::SetUp();
        if (IsSkipped())
            return;
        UserDataHandler* stored = UserDataHandler::getInstance();
        stored->setUserName(kLongName);
        stored->setHighestScore(123456);
        stored->setMinMoves(1234);
        stored->setMinTime(6061);
        stored->setTotalGamesPlayed(99999);
        stored->setTotalGamesWon(88888);
        stored->setTotalScore(987654321);
        stored->setTotalMoves(5000000);
        stored->setTotalTime(7000000);
        stored->setIdBestScoringGame(1000000);
        stored->setMovesBestScoringGame(1234);
        stored->setTimeBestScoringGame(6061);
    }
    void TearDown() override {
        LanguageManager::getInstance()->setLanguageFile("en");
        kit::turnPhone(1);
        RecordsScreenTest::TearDown();
    }

    /// Runs the check in every language and both orientations on a fresh scene; with
    /// KESTROW_DRAW_DIR=/some/folder the English, German and Japanese screens are drawn there.
    template <typename Check>
    void everywhere(const std::string& picture, Check check) {
        for (const char* code : kit::kLanguageCodes) {
            LanguageManager::getInstance()->setLanguageFile(code);
            for (const int orientation : {1, 2}) {
                SCOPED_TRACE(std::string(code) + (orientation == 2 ? " landscape" : " portrait"));
                kit::turnPhone(orientation);
                runScene(engine::Scene::create());
                check();
                kit::drawIfAsked(picture + "-" + code + (orientation == 2 ? "-landscape" : "-portrait"), code);
            }
        }
    }

    engine::Label* label(engine::Node* root, const std::string& text) {
        return dynamic_cast<engine::Label*>(kit::findByText(root, text));
    }

    /// The long name as shown: whole, or cut short with an ellipsis.
    engine::Label* nameLabel(engine::Node* root) {
        for (engine::Label* shown : kit::findAllByType<engine::Label>(root))
            if (shown->getString().rfind("Maximiliane", 0) == 0)
                return shown;
        return nullptr;
    }

    void expectReadable(engine::Label* text) {
        ASSERT_NE(text, nullptr);
        EXPECT_GE(kit::textPixels(text), 12)
            << "\"" << text->getString() << "\" is drawn " << kit::textPixels(text) << " pixels high";
    }

    void expectApart(engine::Label* a, engine::Label* b) {
        ASSERT_NE(a, nullptr);
        ASSERT_NE(b, nullptr);
        EXPECT_FALSE(kit::overlaps(kit::textBox(a), kit::textBox(b)))
            << "\"" << a->getString() << "\" " << kit::boxText(kit::textBox(a)) << " lies on \"" << b->getString()
            << "\" " << kit::boxText(kit::textBox(b));
    }

    void expectWithin(engine::Label* text, const engine::Rect& area, const char* what) {
        ASSERT_NE(text, nullptr);
        EXPECT_TRUE(kit::inside(kit::textBox(text), area))
            << "\"" << text->getString() << "\" " << kit::boxText(kit::textBox(text)) << " leaves " << what << " "
            << kit::boxText(area);
    }
};

TEST_F(RecordsLayoutTest, TheStatisticsHeaderKeepsItsTextsApartAndTheLongNameOnItsPanel) {
    everywhere("statistics", [this] {
        StatsScene* stats = StatsScene::create();
        openOver(homeOpener(), stats);
        step(1.0f / 60);
        engine::Label* caption = label(stats, RecordsLook::text("high_score_in_stats"));
        ASSERT_NE(caption, nullptr);
        // The header's big figure (the table's best-game row shows the same number).
        engine::Label* best = label(caption->getParent(), "123456");
        engine::Label* moves = label(stats, RecordsLook::text("least_moves_in_stats") + ": 1234");
        engine::Label* time = label(stats, RecordsLook::text("least_time_in_stats") + ": 101:01");
        engine::Label* name = label(stats, kLongName);
        // The big figure's tall line box reaches into its caption's and, in portrait, into
        // the least-moves line's by design, while the digits themselves stand clear; in
        // landscape the least-moves and least-time lines stand under the figure.
        if (Common::CURRENT_ORIENTATION == 2) {
            for (engine::Label* figure : {moves, time}) {
                expectApart(figure, best);
                expectApart(figure, caption);
            }
            expectApart(moves, time);
        }
        ASSERT_NE(name, nullptr);
        const engine::Rect panel = kit::worldBox(caption->getParent());
        for (engine::Label* text : {caption, best, moves, time, name}) {
            expectWithin(text, panel, "the header panel");
            expectWithin(text, kit::visibleArea(), "the screen");
        }
        expectApart(name, caption);
        expectApart(name, best);
        // The table: every figure on its own cell.
        for (const char* figure : {"99999", "88888", "987654321", "11111", "56", "01:18", "1234", "101:01"}) {
            engine::Label* shown = label(stats, figure);
            ASSERT_NE(shown, nullptr) << figure;
            const engine::Rect own = kit::textBox(shown);
            const engine::Node* cell = nullptr;
            for (const engine::Node* sibling : shown->getParent()->getChildren())
                if (dynamic_cast<const engine::LayerColor*>(sibling) != nullptr &&
                    kit::worldBox(sibling).containsPoint(engine::Vec2(own.getMidX(), own.getMidY())))
                    cell = sibling;
            ASSERT_NE(cell, nullptr) << figure;
            expectWithin(shown, kit::worldBox(cell), "its cell");
        }
    });
}

// A board whose own row has the largest rank a reply can carry and a long name beside a
// six-digit score.
std::string farBoard() {
    return std::string(R"({"status":true,"response":{"rank":2147483647,"time":"2026-12-25 10:00","leaderboard":[)") +
           R"({"rank":2147483646,"avtar":"","name":")" + kLongName + R"(","country":"Deutschland","score":999999},)" +
           R"({"rank":2147483647,"avtar":"","name":")" + kLongName + R"(","country":"","score":123456}]}})";
}

TEST_F(RecordsLayoutTest, TheLeaderboardKeepsALongNameOffTheScoreAndTheLargestRankWhole) {
    java->answerBool("AppActivity.isAlreadyLoginToFaceBook", true);
    java->answerText("AppActivity.getUserCountryName", "Deutschland");
    java->answerText("AppActivity.getLocalTimeStamp", "25 Dec, 11:00");
    everywhere("leaderboard", [this] {
        LeaderboardLayer* board = LeaderboardLayer::create(false, false);
        openOver(homeOpener(), board);
        step(1.0f / 60);
        kit::replyFromServer("get_friends_ldb", farBoard());
        step(1.0f / 60);
        ASSERT_FALSE(board->getListView()->getItems().empty());
        // The header: the player's own rank, name and score on the strip.
        engine::LayerColor* strip = board->getUserStatInfoLayer();
        ASSERT_TRUE(strip->isVisible());
        const engine::Rect stripBox = kit::worldBox(strip);
        engine::Label* ownName = nameLabel(strip);
        for (engine::Label* text : {board->getRankLabel(), ownName, board->getScoreLabel()}) {
            expectWithin(text, stripBox, "the header strip");
            expectWithin(text, kit::visibleArea(), "the screen");
            expectReadable(text);
        }
        expectApart(ownName, board->getScoreLabel());
        // The invite button's word is the language's, written on it.
        CustomMenuItemImage* invite = board->getInviteButton();
        ASSERT_NE(invite, nullptr);
        ASSERT_NE(invite->getLabel(), nullptr);
        EXPECT_EQ(invite->getLabel()->getString(), RecordsLook::text("invite"));
        expectWithin(invite->getLabel(), kit::worldBox(invite), "its button");
        expectReadable(invite->getLabel());
        expectApart(board->getRankLabel(), ownName);
        if (board->getUserImage() != nullptr) {
            EXPECT_FALSE(kit::overlaps(kit::textBox(board->getRankLabel()), kit::worldBox(board->getUserImage())))
                << "the rank runs onto the picture";
        }
        // The rows: each text on its row, the name clear of the score, the rank clear of the picture.
        for (engine::Node* line : board->getListView()->getItems()) {
            std::vector<engine::Node*> rows = {line};
            if (Common::CURRENT_ORIENTATION == 2)
                rows = std::vector<engine::Node*>(line->getChildren().begin(), line->getChildren().end());
            for (engine::Node* row : rows) {
                engine::Label* name = nameLabel(row);
                ASSERT_NE(name, nullptr);
                const engine::Rect rowBox = kit::worldBox(row);
                engine::Label* rank = nullptr;
                engine::Label* score = nullptr;
                for (engine::Label* text : kit::findAllByType<engine::Label>(row)) {
                    expectWithin(text, rowBox, "its row");
                    expectReadable(text);
                    if (text->getString().rfind("214748364", 0) == 0)
                        rank = text;
                    if (text->getString() == "999999" || text->getString() == "123456")
                        score = text;
                }
                expectApart(name, score);
                ASSERT_NE(rank, nullptr);
                if (ProfileImage* picture = kit::findByType<ProfileImage>(row)) {
                    EXPECT_FALSE(kit::overlaps(kit::textBox(rank), kit::worldBox(picture)))
                        << "the rank " << kit::boxText(kit::textBox(rank)) << " runs onto the picture "
                        << kit::boxText(kit::worldBox(picture));
                }
            }
        }
    });
}

TEST_F(RecordsLayoutTest, EveryGoalsDescriptionShowsWholeOnItsRow) {
    GameHandler::getInstance()->achievementList.clear();
    GameHandler::getInstance()->achievementList.setAllAchvmnt();
    everywhere("goals", [this] {
        NewAchievementUnlockLayer* screen = NewAchievementUnlockLayer::create({achievements::gameServiceId(1)}, false);
        openOver(homeOpener(), screen);
        step(1.0f / 60);
        ASSERT_FALSE(screen->getGoalsList()->getItems().empty());
        for (engine::Node* row : screen->getGoalsList()->getItems()) {
            const engine::Rect rowBox = kit::worldBox(row);
            std::vector<engine::Label*> texts = kit::findAllByType<engine::Label>(row);
            ASSERT_EQ(texts.size(), 2u);  // the title, then the description
            engine::Label* title = texts[0];
            engine::Label* description = texts[1];
            // Every description a goal can show in the language, the two-line ones included.
            for (int n = 1; n <= achievements::kCount; ++n) {
                SCOPED_TRACE(n);
                description->setString(achievements::shownDescriptionOf(achievements::gameServiceId(n)));
                if (description->getHeight() > 0) {
                    EXPECT_LE(kit::neededTextHeight(description), description->getHeight() + 1)
                        << "\"" << description->getString() << "\" is cut at its box";
                }
                expectWithin(description, rowBox, "its row");
                expectApart(description, title);
            }
        }
    });
    GameHandler::getInstance()->achievementList.clear();
}

}  // namespace
