// The records screens read cleanly with the data that stretches them, in every language
// and both orientations: the statistics header with a long name and big figures, the
// leaderboard with a long name and the largest rank, the side menu's and these screens'
// long names cut short at a readable size, and the achievements screen's goals.
#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "app/Common.h"
#include "app/CustomMenuItemImage.h"
#include "app/LanguageManager.h"
#include "app/UserDataHandler.h"
#include "engine/CairoRenderer.h"
#include "engine/Director.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/ListView.h"
#include "engine/Sprite.h"
#include "kit/LayoutBoxes.h"
#include "kit/ScreenLayout.h"
#include "kit/ServerReply.h"
#include "menus/SideMenuLayer.h"
#include "records/AchievementCatalogue.h"
#include "records/BookmarkLayer.h"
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
// Thirty of the widest letter, with no space to break at.
const char* const kWideName = "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWW";
const char* const kEllipsis = "\u2026";

// The least line box a shown text may have on the window, in pixels: about 13-pixel type
// on the 640-wide portrait window, the same on the landscape one.
constexpr float kReadableLine = 18;

// The height of one of the label's lines on the window, in pixels, after every scale.
float linePixels(const engine::Label* label) {
    const engine::AffineTransform t = label->getNodeToWorldTransform();
    const float worldScale = std::sqrt(t.c * t.c + t.d * t.d);
    const float lines = static_cast<float>(std::max(1, label->getStringNumLines()));
    return label->getTextRect().size.height / lines * worldScale * engine::Director::getInstance()->getScaleY();
}

// Whether the shown text is the whole name or its start cut short with an ellipsis.
bool wholeOrCut(const std::string& shown, const std::string& name) {
    if (shown == name)
        return true;
    const std::string ellipsis = kEllipsis;
    if (shown.size() <= ellipsis.size() || shown.compare(shown.size() - ellipsis.size(), ellipsis.size(), ellipsis))
        return false;
    const std::string start = shown.substr(0, shown.size() - ellipsis.size());
    return name.rfind(start, 0) == 0 && start.back() != ' ';
}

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

    /// Every long name shown under the root: whole, or cut short with an ellipsis.
    std::vector<engine::Label*> nameLabels(engine::Node* root) {
        std::vector<engine::Label*> names;
        for (engine::Label* shown : kit::findAllByType<engine::Label>(root))
            if (shown->getString().rfind("Maximiliane", 0) == 0 || shown->getString().rfind("WWW", 0) == 0)
                names.push_back(shown);
        return names;
    }
    engine::Label* nameLabel(engine::Node* root) {
        const std::vector<engine::Label*> names = nameLabels(root);
        return names.empty() ? nullptr : names.front();
    }

    void expectReadable(engine::Label* text) {
        ASSERT_NE(text, nullptr);
        EXPECT_GE(linePixels(text), kReadableLine)
            << "\"" << text->getString() << "\" has a line " << linePixels(text) << " pixels high";
    }

    /// The first box ends at least `gap` points left of the second's start.
    void expectLeftOf(const engine::Rect& a, const engine::Rect& b, float gap, const std::string& what) {
        EXPECT_LE(a.getMaxX() + gap, b.getMinX()) << what << " " << kit::boxText(a) << " and " << kit::boxText(b);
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

// The best score as the server may send it: six digits as a game can make, and more.
class StatisticsBestScoreTest : public RecordsLayoutTest, public ::testing::WithParamInterface<int> {};

TEST_P(StatisticsBestScoreTest, TheHeaderKeepsItsTextsApartAndTheBigFigureAndLongNameOnItsPanel) {
    const int bestScore = GetParam();
    UserDataHandler::getInstance()->setHighestScore(bestScore);
    everywhere("statistics-" + std::to_string(bestScore), [this, bestScore] {
        StatsScene* stats = StatsScene::create();
        openOver(homeOpener(), stats);
        step(1.0f / 60);
        engine::Label* caption = label(stats, RecordsLook::text("high_score_in_stats"));
        ASSERT_NE(caption, nullptr);
        // The header's big figure (the table's best-game row shows the same number).
        engine::Label* best = stats->getBestScoreLabel();
        ASSERT_NE(best, nullptr);
        EXPECT_EQ(best->getString(), std::to_string(bestScore));
        engine::Label* moves = label(stats, RecordsLook::text("least_moves_in_stats") + ": 1234");
        engine::Label* time = label(stats, RecordsLook::text("least_time_in_stats") + ": 101:01");
        engine::Label* name = stats->getNameLabel();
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
        expectReadable(name);
        EXPECT_TRUE(wholeOrCut(name->getString(), kLongName)) << name->getString();
        if (CustomMenuItemImage* share = stats->getShareButton()) {
            EXPECT_FALSE(kit::overlaps(kit::textBox(best), kit::worldBox(share)))
                << "the best score " << kit::boxText(kit::textBox(best)) << " runs onto the share button";
        }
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

INSTANTIATE_TEST_SUITE_P(Scores, StatisticsBestScoreTest, ::testing::Values(123456, 1234567, 2147483647));

// A board whose own row has the largest rank a reply can carry and a long name beside a
// six-digit score.
std::string farBoard() {
    return std::string(R"({"status":true,"response":{"rank":2147483647,"time":"2026-12-25 10:00","leaderboard":[)") +
           R"({"rank":2147483645,"avtar":"","name":")" + kWideName + R"(","country":"Deutschland","score":999999},)" +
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
        if (board->getUserImage() != nullptr)
            expectLeftOf(kit::textBox(board->getRankLabel()), kit::worldBox(board->getUserImage()), 7,
                         "the rank keeps clear of the picture:");
        // The share button shows whole, a little in from the screen's edge.
        ASSERT_NE(board->getShareButton(), nullptr);
        EXPECT_TRUE(kit::inside(kit::worldBox(board->getShareButton()), kit::visibleArea(), 0))
            << "the share button " << kit::boxText(kit::worldBox(board->getShareButton())) << " leaves the screen "
            << kit::boxText(kit::visibleArea());
        expectWithin(board->getLastUpdatedLabel(), kit::visibleArea(), "the screen");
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
                    expectLeftOf(kit::textBox(rank), kit::worldBox(picture), 7, "the rank keeps clear of the picture:");
                    EXPECT_GE(kit::textBox(rank).getMinX(), kit::visibleArea().getMinX() + 3)
                        << "the rank " << kit::boxText(kit::textBox(rank)) << " touches the screen's edge";
                }
            }
        }
    });
}

// Every screen that shows the player's name (or a board's): a long one keeps a readable size
// and is cut short with an ellipsis where its column ends.
TEST_F(RecordsLayoutTest, ALongNameIsCutWithAnEllipsisAtAReadableSize) {
    java->answerBool("AppActivity.isAlreadyLoginToFaceBook", true);
    java->answerText("AppActivity.getUserCountryName", "Deutschland");
    const struct {
        const char* screen;
        std::function<engine::Node*()> open;
    } cases[] = {
        {"leaderboard",
         [this]() -> engine::Node* {
             LeaderboardLayer* board = LeaderboardLayer::create(false, false);
             openOver(homeOpener(), board);
             step(1.0f / 60);
             kit::replyFromServer("get_friends_ldb", farBoard());
             step(1.0f / 60);
             return board;
         }},
        {"side menu",
         [this]() -> engine::Node* {
             SideMenuLayer* menu = SideMenuLayer::create();
             openOver(homeOpener(), menu);
             step(1.0f);  // past its slide
             return menu;
         }},
        {"statistics",
         [this]() -> engine::Node* {
             StatsScene* stats = StatsScene::create();
             openOver(homeOpener(), stats);
             step(1.0f / 60);
             return stats;
         }},
    };
    for (const auto& c : cases) {
        everywhere(std::string("names-") + c.screen, [&c, this] {
            SCOPED_TRACE(c.screen);
            engine::Node* screen = c.open();
            ASSERT_NE(screen, nullptr);
            const std::vector<engine::Label*> names = nameLabels(screen);
            ASSERT_FALSE(names.empty());
            int cut = 0;
            for (engine::Label* name : names) {
                const std::string shown = name->getString();
                const std::string whole = shown.rfind("WWW", 0) == 0 ? kWideName : kLongName;
                EXPECT_TRUE(wholeOrCut(shown, whole)) << "\"" << shown << "\"";
                expectReadable(name);
                expectWithin(name, kit::visibleArea(), "the screen");
                cut += shown != whole ? 1 : 0;
            }
            // The wide name is longer than any name column: it is shown cut on the board.
            if (std::string(c.screen) == "leaderboard") {
                EXPECT_GT(cut, 0);
            }
        });
    }
}

// The band at the board's foot stands there only while it shows the player's own row or the
// message to win a game: signed out, or on a board without the player, the board itself
// reaches down over its place and no empty strip stays there.
TEST_F(RecordsLayoutTest, TheHeaderBandShowsOnlyWithSomethingOnIt) {
    const std::string withoutThePlayer =
        R"({"status":true,"response":{"rank":77,"leaderboard":[{"rank":1,"avtar":"","name":"Ann","score":5000}]}})";
    const std::string withThePlayer =
        R"({"status":true,"response":{"rank":1,"leaderboard":[{"rank":1,"avtar":"","name":"Ann","score":5000}]}})";
    const struct {
        const char* what;
        bool signedIn;
        int storedBest;
        std::string reply;  ///< none: no board arrives
        bool band, ownRow, message;
    } cases[] = {
        {"signed out", false, 5000, "", false, false, false},
        {"waiting for the board", true, 5000, "", false, false, false},
        {"a board without the player", true, 5000, withoutThePlayer, false, false, false},
        {"a board with the player", true, 5000, withThePlayer, true, true, false},
        {"a board before the player's first win", true, 0, withoutThePlayer, true, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const int orientation : {1, 2}) {
            kit::turnPhone(orientation);
            runScene(engine::Scene::create());
            java->answerBool("AppActivity.isAlreadyLoginToFaceBook", c.signedIn);
            UserDataHandler::getInstance()->setHighestScore(c.storedBest);
            LeaderboardLayer* board = LeaderboardLayer::create(false, false);
            openOver(homeOpener(), board);
            step(1.0f / 60);
            if (!c.reply.empty())
                kit::replyFromServer("get_friends_ldb", c.reply);
            step(1.0f / 60);
            ASSERT_NE(board->getHeaderBand(), nullptr);
            EXPECT_EQ(kit::shownOnScreen(board->getHeaderBand()), c.band);
            EXPECT_EQ(kit::shownOnScreen(board->getUserStatInfoLayer()), c.ownRow);
            EXPECT_EQ(kit::shownOnScreen(board->getMakeScoreMsgLabel()), c.message);
            // Without the band the board reaches down over its place; with it, it ends above it.
            const engine::Rect list = kit::worldBox(board->getListView());
            const engine::Rect band = kit::worldBox(board->getHeaderBand());
            if (c.band) {
                EXPECT_GE(list.getMinY(), band.getMaxY() - 1);
            } else {
                EXPECT_NEAR(list.getMinY(), band.getMinY(), 1);
            }
        }
    }
}

// Whether a pixel of a frame is the white of a hint's words.
bool isWhiteText(unsigned int pixel) {
    for (int shift : {24, 16, 8})
        if (((pixel >> shift) & 0xff) < 200)
            return false;
    return true;
}

// The empty bookmark list says where the bookmark is: its picture stands in the first line of
// the hint, just after the words that name it, in every language.
TEST_F(RecordsLayoutTest, TheEmptyBookmarksPictureFollowsTheWordsThatNameIt) {
    GameHandler::getInstance()->bookmarkList.clearBookmarkedObject();
    everywhere("empty-bookmarks", [this] {
        BookmarkLayer* screen = BookmarkLayer::create(0);
        openOver(homeOpener(), screen);
        step(1.0f / 60);
        auto* words = dynamic_cast<engine::Label*>(kit::findByName(screen, "hint_words"));
        engine::Node* mark = kit::findByName(screen, "hint_mark");
        ASSERT_NE(words, nullptr);
        ASSERT_NE(mark, nullptr);
        // In the words' line and clear of them (window boxes: y down from the top).
        const engine::Rect line = words->getWindowBox();
        const engine::Rect picture = mark->getWindowBox();
        EXPECT_GE(picture.getMidY(), line.getMinY());
        EXPECT_LE(picture.getMidY(), line.getMaxY());
        EXPECT_GE(picture.getMinX(), line.getMaxX() + 3)
            << "the picture " << kit::boxText(picture) << " touches the words " << kit::boxText(line);
        // The words' last lit pixel, on any row the picture spans, is close left of it.
        engine::CairoRenderer renderer;
        renderer.renderNode(engine::Director::getInstance()->getRunningScene());
        engine::Image frame;
        ASSERT_TRUE(renderer.getFrameImage(frame));
        int wordsEnd = -1;
        const int left = static_cast<int>(picture.getMinX()) - 1;
        for (int y = static_cast<int>(picture.getMinY()); y < static_cast<int>(picture.getMaxY()); ++y)
            for (int x = left; x > std::max(0, left - 200); --x)
                if (isWhiteText(frame.getPixel(x, y))) {
                    wordsEnd = std::max(wordsEnd, x);
                    break;
                }
        ASSERT_GE(wordsEnd, 0) << "no words left of the picture " << kit::boxText(picture);
        EXPECT_LE(picture.getMinX() - static_cast<float>(wordsEnd), 1.5f * picture.size.width)
            << "the picture " << kit::boxText(picture) << " stands far from the words ending at x " << wordsEnd;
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
