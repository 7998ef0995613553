// Every screen and popup the game can open, in every language it has a table for:
// each label shows a text of that language's table (or a number, a name or a deal
// text built around such texts), and no label is wider than the button or panel it
// stands on; and every screen, read at more than one moment, reads cleanly by the kit's
// layout rules.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <rapidjson/document.h>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/ActionCode.h"
#include "app/Common.h"
#include "app/CustomLayerColor.h"
#include "app/CustomMenuItemImage.h"
#include "app/GameApplication.h"
#include "app/GameManager.h"
#include "app/LanguageManager.h"
#include "app/LayerTag.h"
#include "app/SplashScene.h"
#include "app/UserDataHandler.h"
#include "endgame/GameOverScene.h"
#include "endgame/SolutionScene.h"
#include "engine/Button.h"
#include "engine/Director.h"
#include "engine/IMEDispatcher.h"
#include "engine/Label.h"
#include "engine/MenuItem.h"
#include "engine/PageView.h"
#include "engine/Scale9Sprite.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "help/AboutUsLayer.h"
#include "help/CrossPromotionalPopUp.h"
#include "help/EducateLayer.h"
#include "help/FAQLayer.h"
#include "help/FeedBackLayer.h"
#include "help/GameExitPopUp.h"
#include "help/GooglePlusPopUp.h"
#include "help/GrantPermissionPopUp.h"
#include "help/HowToPlayLayer.h"
#include "help/ReviewPopUp.h"
#include "kit/DesktopJavaSide.h"
#include "kit/LayoutBoxes.h"
#include "kit/ReadableScreenFixture.h"
#include "kit/ScreenLayout.h"
#include "kit/ShellScreenFixture.h"
#include "menus/CardManager.h"
#include "menus/CustomizeThemeLayer.h"
#include "menus/HomeScene.h"
#include "menus/NewGameStartLayer.h"
#include "menus/OptionLayer.h"
#include "menus/SettingLayer.h"
#include "menus/SideMenuLayer.h"
#include "records/AchievementCatalogue.h"
#include "records/BookmarkLayer.h"
#include "records/LeaderboardLayer.h"
#include "records/NewAchievementUnlockLayer.h"
#include "records/StatsScene.h"
#include "table/AutoComplete.h"
#include "table/DealGenerator.h"
#include "table/GameHandler.h"
#include "table/GamePlayScene.h"
#include "table/GamePlayStage.h"
#include "table/SavedGame.h"
#include "table/ShowSolutionPopUp.h"
#include "table/TestSolver.h"

namespace {

// The texts of a table, longest first, so that a long text is taken out before a short
// text inside it.
std::vector<std::string> tableTexts() {
    // The language manager is itself the parsed table.
    const LanguageManager* table = LanguageManager::getInstance();
    std::vector<std::string> texts;
    if (table->IsObject())
        for (auto it = table->MemberBegin(); it != table->MemberEnd(); ++it)
            if (it->value.IsString() && it->value.GetStringLength() > 0) {
                const std::string text = it->value.GetString();
                texts.push_back(text);
                // A count text shows its number where it has "%d": the pieces around it are table texts.
                for (std::size_t from = 0, at = text.find("%d");; from = at + 2, at = text.find("%d", from)) {
                    if (at == std::string::npos) {
                        if (from > 0)
                            texts.push_back(text.substr(from));
                        break;
                    }
                    texts.push_back(text.substr(from, at - from));
                }
            }
    std::sort(texts.begin(), texts.end(),
              [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
    return texts;
}

// What is left of a shown text once every table text and every allowed name is taken
// out: numbers, deal texts and punctuation may remain, words may not.
std::string unexplained(std::string shown, const std::vector<std::string>& texts,
                        const std::vector<std::string>& names) {
    auto takeOut = [&shown](const std::string& part) {
        if (part.empty())
            return;
        for (std::size_t at = shown.find(part); at != std::string::npos; at = shown.find(part))
            shown.replace(at, part.size(), " ");
    };
    for (const std::string& t : texts)
        takeOut(t);
    // A table text may come trimmed of its trailing space, or cut at a line break; the
    // whole texts go first, so that "Move" trimmed from "Move " cannot split "Moves".
    for (const std::string& t : texts) {
        std::string trimmed = t;
        while (!trimmed.empty() && trimmed.back() == ' ')
            trimmed.pop_back();
        takeOut(trimmed);
    }
    for (const std::string& n : names)
        takeOut(n);
    std::string left;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(shown[i]);
        // A speed such as "2X" is a number too.
        const bool times = (c == 'x' || c == 'X') && i > 0 && std::isdigit(static_cast<unsigned char>(shown[i - 1]));
        if ((c >= 0x80 || std::isalpha(c)) && !times)
            left += static_cast<char>(c);
    }
    return left;
}

// The button or panel a label stands on: the nearest button, picture or colour layer
// that holds the label's centre and is narrower than the window (a full-window layer
// is no panel, and a caption set beside its icon stands on what holds both).
const engine::Node* containerOf(const engine::Label* label, float windowWidth) {
    const engine::Rect own = kit::worldBox(label);
    const engine::Vec2 centre(own.getMidX(), own.getMidY());
    for (const engine::Node* n = label->getParent(); n != nullptr; n = n->getParent()) {
        const bool button = dynamic_cast<const engine::MenuItem*>(n) || dynamic_cast<const engine::ui::Button*>(n);
        const bool panel = dynamic_cast<const engine::Sprite*>(n) || dynamic_cast<const engine::Scale9Sprite*>(n) ||
                           dynamic_cast<const engine::LayerColor*>(n);
        if (!button && !panel)
            continue;
        const engine::Rect rect = kit::worldBox(n);
        if (rect.size.width > 1 && rect.size.width < windowWidth - 1 && rect.containsPoint(centre))
            return n;
    }
    return nullptr;
}

float worldWidth(const engine::Node* node) { return kit::worldBox(node).size.width; }

struct ScreenCase {
    std::string name;
    engine::Size design;
    /// Builds the screen on the running scene (the fixture has replaced it with an empty one).
    std::function<void(engine::Scene*)> open;
};

class ScreensInEveryLanguageTest : public kit::ShellScreenTest {
protected:
    ScreensInEveryLanguageTest() : ShellScreenTest(engine::Size(640, 1136), engine::Size(768, 1024)) {}

    void SetUp() override {
        ShellScreenTest::SetUp();
        Common::IS_SPLASH = false;
        UserDataHandler::getInstance()->setIsShownEducateHint(true);
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("kestrow_cards_style0.plist");
        // The sheets a launch loads: without them a screen's pictures are empty and its
        // captions, sized by them, shrink to nothing.
        if (GameApplication* game = app())
            game->loadPlistFiles();
        GameHandler::getInstance()->clearBoard();
    }
    void TearDown() override {
        LanguageManager::getInstance()->setLanguageFile("en");
        ShellScreenTest::TearDown();
    }

    void checkLabels(const std::string& where, const std::vector<std::string>& texts,
                     const std::vector<std::string>& names) {
        const float window = director()->getWinSize().width;
        for (engine::Label* label : kit::findAllByType<engine::Label>(scene())) {
            const std::string shown = label->getString();
            if (shown.empty() || !kit::shownOnScreen(label) || label->getOpacity() == 0)
                continue;
            // Every script is drawn with its own glyphs (Thai, Devanagari, CJK), never boxes.
            EXPECT_EQ(label->getMissingGlyphCount(), 0) << where << ": \"" << shown << "\" draws boxes";
            const std::string left = unexplained(shown, texts, names);
            EXPECT_TRUE(left.empty()) << where << ": \"" << shown << "\" is not in the table (\"" << left << "\")";
            if (const engine::Node* container = containerOf(label, window)) {
                EXPECT_LE(worldWidth(label), worldWidth(container) + 1)
                    << where << ": \"" << shown << "\" is " << worldWidth(label) << " wide on a "
                    << kit::typeName(container) << " " << worldWidth(container) << " wide";
            }
        }
    }
};

// --- how the screens are opened ----------------------------------------------------------

const engine::Size kPortrait(768, 1024);
const engine::Size kTableDesign(640, 1136);

std::string text(const char* key) { return LanguageManager::getInstance()->getStringForKey(key); }

CustomLayerColor* home(engine::Scene* s) {
    return static_cast<CustomLayerColor*>(kit::takeLayer(HomeScene::scene(0), LayerTag::kHome, s));
}
SideMenuLayer* sideMenu(engine::Scene* s) { return kit::openOver(home(s), SideMenuLayer::create()); }
GamePlayScene* tableOf(engine::Scene* s, int deal, bool numbered = false) {
    // What opens over the table comes after the first-launch tutorial offer, answered.
    GameManager::getInstance()->setHasShownHowToPlayPopUpFirstTime(true);
    UserDataHandler::getInstance()->setHasShownHowToPlayPopUp(true);
    return static_cast<GamePlayScene*>(kit::takeLayer(GamePlayScene::scene(deal, numbered), LayerTag::kGamePlay, s));
}
GamePlayScene* table(engine::Scene* s) { return tableOf(s, 164); }
CustomLayerColor* result(engine::Scene* s) {
    return static_cast<CustomLayerColor*>(kit::takeLayer(
        GameOverScene::scene(164, 5230, 312, 97, false, "", {}, true, false, true, false), LayerTag::kGameOver, s));
}
SolutionScene* replayOf(engine::Scene* s, int deal, bool numbered) {
    return dynamic_cast<SolutionScene*>(
        kit::takeLayer(SolutionScene::scene(deal, "", numbered), LayerTag::kSolution, s));
}
CustomLayerColor* settings(engine::Scene* s) {
    return kit::openOver(sideMenu(s), SettingLayer::create(LayerTag::kSideMenu, 0));
}
void tutorialAt(CustomLayerColor* opener, int openerTag, int option) {
    HowToPlayLayer* tutorial = kit::openOver(opener, HowToPlayLayer::create(openerTag, false), 1);
    if (option >= 1) {
        tutorial->getPageView()->setCurrentPageIndex(5);
        tutorial->loadOptionScreen1(nullptr);
    }
    if (option >= 2)
        tutorial->loadOptionScreen2(nullptr);
}
void popUp(engine::Scene* s, const std::string& key, bool challenge) {
    kit::openOver(home(s), GooglePlusPopUp::create(LanguageManager::getInstance()->getStringForKey(key), challenge));
}
void coachMark(engine::Scene* s) {
    kit::openOver(table(s), EducateLayer::create(text("educate_txt_hint_1"), engine::Vec2(100, 100), 255), 100);
}
void helpPage(engine::Scene* s) {
    FAQLayer* viewer = FAQLayer::create();
    viewer->createComponents("faqs", FAQLayer::kFAQsPage);
    kit::openOver(sideMenu(s), viewer);
}
// The play screen run as its own scene, as the home screen hands over to it: what it shows as
// it starts (its first prompts, the auto-complete button) comes as on the phone.
GamePlayScene* runningTable(int deal) {
    engine::Scene* shown = GamePlayScene::scene(deal, false);
    engine::Director::getInstance()->replaceScene(shown);
    return shown != nullptr ? dynamic_cast<GamePlayScene*>(shown->getChildByTag(LayerTag::kGamePlay)) : nullptr;
}
void firstLaunchTable(engine::Scene*) {
    GameManager::getInstance()->setHasShownHowToPlayPopUpFirstTime(false);
    UserDataHandler::getInstance()->setHasShownHowToPlayPopUp(false);
    runningTable(164);
}
void optionsMenu(engine::Scene* s) {
    GamePlayScene* play = table(s);
    kit::openOver(play, OptionLayer::create(play, true));
}
// Every screen a first launch can open, as it leaves the stored data.
std::vector<ScreenCase> screens() {
    using S = engine::Scene*;
    return {
        {"splash", kPortrait,
         [](S s) {
             if (SplashScene* splash = SplashScene::create())
                 s->addChild(splash);
         }},
        {"home", kPortrait, [](S s) { home(s); }},
        {"side menu", kPortrait, [](S s) { sideMenu(s); }},
        {"exit", kPortrait, [](S s) { kit::openOver(home(s), GameExitPopUp::create(), 1); }},
        {"sign-in reminder", kPortrait, [](S s) { popUp(s, "g_plus_txt", false); }},
        {"challenge notice", kPortrait, [](S s) { popUp(s, "challange_btn_click", true); }},
        {"cross-promotion", kPortrait, [](S s) { kit::openOver(home(s), CrossPromotionalPopUp::create()); }},
        {"new deal", kPortrait,
         [](S s) {
             kit::openOver(home(s), NewGameStartLayer::create(false, 0, LayerTag::kHome, false, false, true, true));
         }},
        {"leaderboard", kPortrait, [](S s) { kit::openOver(home(s), LeaderboardLayer::create(false, false)); }},
        {"permission", kPortrait,
         [](S s) {
             kit::openOver(kit::openOver(home(s), LeaderboardLayer::create(false, false)),
                           GrantPermissionPopUp::create(), 50);
         }},
        {"statistics", kPortrait, [](S s) { kit::openOver(home(s), StatsScene::create()); }},
        {"about", kPortrait, [](S s) { kit::openOver(sideMenu(s), AboutUsLayer::create("abc123")); }},
        {"tutorial", kPortrait, [](S s) { tutorialAt(sideMenu(s), LayerTag::kSideMenu, 0); }},
        {"tutorial option screen 1", kPortrait, [](S s) { tutorialAt(sideMenu(s), LayerTag::kSideMenu, 1); }},
        {"tutorial option screen 2", kPortrait, [](S s) { tutorialAt(sideMenu(s), LayerTag::kSideMenu, 2); }},
        {"help page", kPortrait, helpPage},
        {"settings", kPortrait, [](S s) { settings(s); }},
        {"theme chooser", kPortrait, [](S s) { kit::openOver(settings(s), CustomizeThemeLayer::create()); }},
        {"bookmarks", kPortrait, [](S s) { kit::openOver(sideMenu(s), BookmarkLayer::create(LayerTag::kSideMenu)); }},
        {"result", kPortrait, [](S s) { result(s); }},
        {"review", kPortrait, [](S s) { kit::openOver(result(s), ReviewPopUp::create()); }},
        {"feedback", kPortrait, [](S s) { kit::openOver(result(s), FeedBackLayer::create(true)); }},
        {"achievement unlocked", kPortrait,
         [](S s) { kit::openOver(result(s), NewAchievementUnlockLayer::create({"1"}, true)); }},
        {"solution replay", kPortrait, [](S s) { replayOf(s, 164, false); }},
        {"table with the first-launch tutorial offer", kTableDesign, firstLaunchTable},
        {"options menu", kTableDesign, optionsMenu},
        {"tutorial over the table", kTableDesign, [](S s) { tutorialAt(table(s), LayerTag::kGamePlay, 0); }},
        {"show-solution offer", kTableDesign, [](S s) { kit::openOver(table(s), ShowSolutionPopUp::create()); }},
        {"hint coach mark", kTableDesign, coachMark},
    };
}

TEST_F(ScreensInEveryLanguageTest, EveryLabelShowsItsLanguagesTextAndFitsItsButtonOrPanelInBothOrientations) {
    GameManager::getInstance()->m_crossPromotionalMsg = "";
    const std::vector<std::string> names = {UserDataHandler::getInstance()->getUserName(), "Kestrow",
                                            AboutUsLayer::privacyPolicyAddress()};
    for (const char* code : kit::kLanguageCodes) {
        LanguageManager::getInstance()->setLanguageFile(code);
        std::vector<std::string> texts = tableTexts();
        // The achievements' catalogue texts are allowed here; the layout check below holds a
        // translated screen to its own language's texts.
        for (int n = 1; n <= achievements::kCount; ++n) {
            texts.push_back(achievements::entry(n).title);
            texts.push_back(achievements::entry(n).description);
        }
        std::stable_sort(texts.begin(), texts.end(),
                         [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
        ASSERT_FALSE(texts.empty()) << code;
        for (const int orientation : {1, 2}) {
            // Landscape: a landscape phone, every screen in the one landscape design size.
            Common::CURRENT_ORIENTATION = orientation;
            if (orientation == 2)
                director()->setFrameSize(1024, 768);
            else
                director()->setFrameSize(640, 1136);
            for (const ScreenCase& c : screens()) {
                const std::string where =
                    std::string(code) + (orientation == 2 ? " landscape " : " portrait ") + c.name;
                SCOPED_TRACE(where);
                const engine::Size design = orientation == 2 ? engine::Size(1024, 768) : c.design;
                director()->setDesignResolutionSize(design.width, design.height, engine::ResolutionPolicy::NO_BORDER);
                runScene(engine::Scene::create());
                // The splash takes the orientation from the Java side's game mode.
                Common::CURRENT_ORIENTATION = orientation;
                if (java != nullptr)
                    java->answerInt("AppActivity.getGameModeValue", orientation);
                c.open(scene());
                advance(1.5);  // past every pop-in and slide
                EXPECT_EQ(Common::CURRENT_ORIENTATION, orientation);
                checkLabels(where, texts, names);
            }
        }
        Common::CURRENT_ORIENTATION = 1;
        director()->setFrameSize(640, 1136);
    }
    LanguageManager::getInstance()->setLanguageFile("en");
}

// --- the data that stretches screens ----------------------------------------------

// Thirty characters, as long as a name the game takes.
const char* const kLongName = "Maximiliane von Wolkenstein-Ob";

// The board's time in the game server's form; the Java side writes it in the player's language.
const char* const kBoardTime = "2026-12-25 10:00:00";
const char* const kStretchedBoard =
    R"({"status":true,"response":{"rank":2147483647,"time":"2026-12-25 10:00:00","leaderboard":[)"
    R"({"rank":2147483645,"avtar":"","name":"Bartholomew Fitzgerald-Hawksw","country":"FR","score":999999},)"
    R"({"rank":2147483646,"avtar":"","name":"WWWWWWWWWWWWWWWWWWWWWWWWWWWWWW","country":"DE","score":888888},)"
    R"({"rank":2147483647,"avtar":"","name":"Maximiliane von Wolkenstein-Ob","country":"","score":123456}]}})";

// A player who has played for years: big figures everywhere, a long name, a low rank, every
// bookmark slot used.
void stretchData() {
    UserDataHandler* user = UserDataHandler::getInstance();
    user->setUserId(4242);  // registered with the game server
    user->setUserName(kLongName);
    user->setTotalGamesPlayed(99999);
    user->setTotalGamesWon(88888);
    user->setHighestScore(123456);
    user->setTotalScore(987654);
    user->setMinMoves(1234);
    user->setMinTime(35999);
    user->setTotalMoves(999999);
    user->setTotalTime(359999);
    user->setIdBestScoringGame(999999);
    user->setMovesBestScoringGame(1234);
    user->setTimeBestScoringGame(35999);
    user->setUserGlobalRank(2147483647);
    std::string bookmarks;
    for (int i = 0; i < 40; ++i)
        bookmarks += (i ? ":" : "") + std::to_string(999999 - i) + ",28 Dec 2026," + std::to_string(i % 2) + ",1,0";
    user->setBookMarkGameList(bookmarks);
    GameHandler::getInstance()->bookmarkList.clearBookmarkedObject();
    GameHandler::getInstance()->bookmarkList.bookMarkedGameToObj();
}

std::vector<std::string> everyAchievement() {
    std::vector<std::string> ids;
    for (int n = achievements::kCount; n >= 1; --n)
        ids.push_back(std::to_string(n));
    return ids;
}

// --- the hard-data screens and the states a plain opening never reaches ------------------

// A win: the result screen runs as its own scene, as the play screen hands over to it.
GameOverScene* won(const std::vector<std::string>& ids, bool bests) {
    UserDataHandler::getInstance()->setUserGlobalRank(2147483647);
    engine::Scene* shown = GameOverScene::scene(999999, 123456, 35999, 1234, true, "", ids, bests, bests, bests, bests);
    engine::Director::getInstance()->replaceScene(shown);
    auto* screen = shown != nullptr ? dynamic_cast<GameOverScene*>(shown->getChildByTag(LayerTag::kGameOver)) : nullptr;
    // A rank gained since the last win.
    if (screen != nullptr)
        screen->callbackToCppWithActionAndResponse(ActionCode::kGlobalRank, "1234567");
    return screen;
}
// Every new best and every achievement: every prompt follows.
void win(engine::Scene*) { won(everyAchievement(), true); }

void board(CustomLayerColor* opener) {
    if (kit::JavaSide* java = kit::JavaSide::get()) {
        java->answerBool("AppActivity.isAlreadyLoginToFaceBook", true);
        java->answerBool("ConnectionDetector.isConnectingToInternet", true);
        java->answerText("AppActivity.getSHA1Key", "d1ge5t");
    }
    LeaderboardLayer* shown = kit::openOver(opener, LeaderboardLayer::create(false, false));
    // The board's request goes out on its first frame; the reply comes a little later.
    if (shown != nullptr)
        shown->scheduleOnce(
            [shown](float) {
                shown->callbackToCppWithActionAndResponse(ActionCode::kFriendsLeaderboardReply, kStretchedBoard);
            },
            0.2f, "stretched board");
}

// The three themes' menus side by side in one tree would overlap: each is read on its own
// home screen, the last one shown; the grey theme's is the one that has been unreadable.
void sideMenuInEachTheme(engine::Scene* s) {
    for (const int theme : {1, 3, 2}) {
        Common::CURRENT_THEME = theme;
        s->removeAllChildren();
        SideMenuLayer* menu = sideMenu(s);
        // The settings row, at the top of the list.
        if (engine::LayerColor* row = menu != nullptr ? menu->getRow(12) : nullptr)
            menu->showSelectedIcon(12, row->getChildByTag(12), row->getChildByName("text"), false);
    }
    Common::CURRENT_THEME = 1;
}

// An EEA player's menu: the Java side asks for the consent row, which tops the list. The
// answer is asked once, as the list is built, and put back so later cases see the usual menu.
void sideMenuWithConsentRow(engine::Scene* s) {
    kit::JavaSide* java = kit::JavaSide::get();
    if (java != nullptr)
        java->answerBool("AppActivity.isRequestLocationInEeaOrUnknown", true);
    sideMenu(s);
    if (java != nullptr)
        java->answerBool("AppActivity.isRequestLocationInEeaOrUnknown", false);
}

// The player's own deal number typed in: the entry shows it once, with its cursor.
void typedEntry(engine::Scene* s) {
    NewGameStartLayer* dialog = kit::openOver(
        tableOf(s, 999999), NewGameStartLayer::create(false, 0, LayerTag::kOption, false, false, false, true));
    if (dialog != nullptr && dialog->getTextField() != nullptr) {
        dialog->getTextField()->attachWithIME();
        engine::IMEDispatcher::getInstance()->dispatchInsertText("1234567");
    }
}

// A game far along, as real play of deal 164 leaves it once every column is ordered: the
// auto-complete button shows.
GamePlayScene* midGame() {
    static const std::pair<std::string, std::string> saved = [] {
        GamePlayStage stage;
        stage.dealNumber = 164;
        stage.board = BoardModel::fromDeal(generateWinnableGame(164));
        const auto path =
            testsolver::playUntil(stage.board, [](const BoardModel& b) { return AutoComplete::isOffered(b); });
        if (!path)
            return std::pair<std::string, std::string>();
        for (const MoveRecord& move : *path)
            stage.board.apply(move);
        stage.moves = static_cast<int>(path->size());
        stage.score = 98765;
        stage.seconds = 35999;
        return SavedGame::write(stage, *path);
    }();
    UserDataHandler::getInstance()->setGameInterMediateStage(saved.first);
    UserDataHandler::getInstance()->setGameUndoData(saved.second);
    GameManager::getInstance()->setHasShownHowToPlayPopUpFirstTime(true);
    return runningTable(164);
}

// The table's bookmark button pressed, first by a player who has never seen the bookmarks
// (a coach mark), then by one who has (the count toast).
void bookmarkPressed(engine::Scene* s, bool seenBefore) {
    GameManager::getInstance()->setHasOpenBookMarkScreen(seenBefore);
    GameManager::getInstance()->setHasShownEducateBookmarkMsg1(seenBefore);
    GameHandler::getInstance()->bookmarkList.clearBookmarkedObject();
    UserDataHandler::getInstance()->setBookMarkGameList("");
    GamePlayScene* play = table(s);
    play->bookMarkGame(play->getBookmarkButton());
}

struct ReadCase {
    using Shows = std::function<std::vector<kit::LayoutFault>(engine::Scene*)>;
    ReadCase(ScreenCase screen, std::vector<double> moments = {1.5, 4.0}, bool stretched = true, Shows shows = {})
        : screen(std::move(screen)), moments(std::move(moments)), stretched(stretched), shows(std::move(shows)) {}

    ScreenCase screen;
    /// The seconds after the opening at which the screen is read: during its animations and after.
    std::vector<double> moments;
    bool stretched;  ///< with the stretching data (else as a first launch leaves it)
    /// What the screen must show beyond the layout rules, as faults.
    Shows shows;
};

// The result screen's figure is the stored score, once it has counted up.
std::vector<kit::LayoutFault> showsStoredScore(engine::Scene* s) {
    std::vector<kit::LayoutFault> faults;
    for (GameOverScene* screen : kit::findAllByType<GameOverScene>(s)) {
        std::string shown;
        for (const engine::Label* digit : screen->getScoreDigitLabels())
            shown += digit->getString();
        shown.erase(std::remove(shown.begin(), shown.end(), ' '), shown.end());
        shown.erase(0, std::min(shown.find_first_not_of('0'), shown.size()));
        const std::string stored = std::to_string(screen->getFigures().score);
        if (shown != stored)
            faults.push_back({"score not the stored one", shown, stored, "shows " + shown + " for " + stored});
    }
    return faults;
}

// A toast over the table, of a table key: read while it shows and as it starts to fade.
ReadCase toastCase(const char* key) {
    return {{std::string("toast ") + key, kTableDesign,
             [key](engine::Scene* s) {
                 GameHandler::getInstance()->showMsgOnScreen(table(s), key, false, engine::Vec2());
             }},
            {0.5, 1.2}};
}

// The menus, records and dialogs with the data that stretches them.
std::vector<ReadCase> menusWithData() {
    using S = engine::Scene*;
    return {
        {{"home, stretched", kPortrait, [](S s) { home(s); }}},
        {{"side menu, stretched", kPortrait, [](S s) { sideMenu(s); }}},
        {{"side menu in each theme, a row pressed", kPortrait, sideMenuInEachTheme}},
        {{"side menu with the consent row", kPortrait, sideMenuWithConsentRow}},
        {{"statistics with figures", kPortrait, [](S s) { kit::openOver(home(s), StatsScene::create()); }}},
        {{"statistics with a seven-digit best score", kPortrait,
          [](S s) {
              // The server's figure, beyond what one deal can score.
              UserDataHandler::getInstance()->setHighestScore(1234567);
              kit::openOver(home(s), StatsScene::create());
          }}},
        {{"leaderboard with long names and ranks", kPortrait, [](S s) { board(home(s)); }}},
        {{"full bookmark list", kPortrait,
          [](S s) { kit::openOver(sideMenu(s), BookmarkLayer::create(LayerTag::kSideMenu)); }}},
        {{"empty bookmark list", kPortrait,
          [](S s) {
              GameHandler::getInstance()->bookmarkList.clearBookmarkedObject();
              UserDataHandler::getInstance()->setBookMarkGameList("");
              kit::openOver(sideMenu(s), BookmarkLayer::create(LayerTag::kSideMenu));
          }}},
        {{"start confirmation over the bookmarks", kPortrait,
          [](S s) {
              kit::openOver(kit::openOver(sideMenu(s), BookmarkLayer::create(LayerTag::kSideMenu)),
                            NewGameStartLayer::create(false, 0, LayerTag::kBookmark, false, false, false, true), 20);
          }}},
        {{"random-deal offer", kPortrait,
          [](S s) {
              NewGameStartLayer* dialog = kit::openOver(
                  home(s), NewGameStartLayer::create(false, 0, LayerTag::kHome, false, false, true, true));
              if (dialog != nullptr)
                  dialog->showRandomDealText();
          }}},
        {{"deal-type question", kPortrait,
          [](S s) {
              kit::openOver(
                  settings(s),
                  NewGameStartLayer::create(true, LayerTag::kSideMenu, LayerTag::kSetting, false, true, false, true),
                  20);
          }}},
        {{"orientation question", kPortrait,
          [](S s) {
              if (auto* shown = dynamic_cast<SettingLayer*>(settings(s)))
                  shown->showPopUpForOrientationChange();
          }}},
    };
}

// The table as a long game leaves it, and what its buttons and prompts open over it.
std::vector<ReadCase> tableStates() {
    using S = engine::Scene*;
    return {
        {{"restart question", kTableDesign,
          [](S s) {
              kit::openOver(tableOf(s, 999999),
                            NewGameStartLayer::create(false, 0, LayerTag::kOption, false, false, false, false));
          }}},
        {{"random start confirmation", kTableDesign,
          [](S s) {
              kit::openOver(tableOf(s, 999999),
                            NewGameStartLayer::create(false, 0, LayerTag::kOption, false, true, false, true));
          }}},
        {{"new-deal number entry with digits typed", kTableDesign, typedEntry}},
        {{"card-style apply toast", kTableDesign,
          [](S s) {
              tableOf(s, 999999);
              CardManager::getInstance()->showPopUpAfterDownloadingCards(1);
          }},
         {0.5, 1.0}},
        {{"table mid-game with auto-complete", kTableDesign, [](S) { midGame(); }}, {0.5, 1.5, 4.0}},
        {{"table of a numbered deal", kTableDesign, [](S s) { tableOf(s, 999999, true); }}},
        {{"shared-deal question", kTableDesign, [](S s) { table(s)->showDeepLinkPopUp(0); }}},
        {{"first bookmark's coach mark", kTableDesign, [](S s) { bookmarkPressed(s, false); }}},
        {{"bookmark count toast", kTableDesign, [](S s) { bookmarkPressed(s, true); }}, {0.5, 1.2}},
        {{"bookmark button's coach mark", kTableDesign, [](S s) { table(s)->showEducateBookmark(true); }}},
    };
}

// The result screen after a win, read as it counts up, opens its pages and prompts, and rests.
std::vector<ReadCase> resultStates() {
    using S = engine::Scene*;
    return {
        {{"result after a win", kPortrait, win}, {0.8, 2.0, 3.0, 6.0, 9.0, 14.0}, true, showsStoredScore},
        {{"result's coach mark after a rank gain", kPortrait, [](S) { won({}, false); }},
         {1.0, 3.0, 5.5},
         true,
         showsStoredScore},
        {{"achievements with long descriptions", kPortrait,
          [](S s) {
              kit::openOver(static_cast<engine::Node*>(s),
                            NewAchievementUnlockLayer::create(everyAchievement(), false));
          }},
         {1.2, 2.0, 4.0}},
        {{"unlock ribbon's page over the result", kPortrait,
          [](S s) {
              kit::openOver(result(s), NewAchievementUnlockLayer::create({"1", "8"}, true));
          }},
         {0.6, 1.5, 2.5, 4.0}},
        // As the result screen's leaderboard button opens it: over a plain win, no achievements
        // screen sliding in.
        {{"leaderboard over the result", kPortrait, [](S) { board(won({}, false)); }}, {4.0}},
        {{"replay's dialog after its end", kPortrait,
          [](S s) {
              if (SolutionScene* r = replayOf(s, 999999, true))
                  r->ShowPopup(true);
          }}},
        {{"replay's dialog after a stop", kPortrait,
          [](S s) {
              if (SolutionScene* r = replayOf(s, 999999, true))
                  r->ShowPopup(false);
          }}},
    };
}

// Every toast the game shows, over the table.
std::vector<ReadCase> toastStates() {
    std::vector<ReadCase> cases;
    for (const char* key : {"no_internet", "fb_login_fail", "deep_link_msg_5", "toast_review_msg", "setting_saved",
                            "setting_not_saved", "rate_txt", "no_space", "no_move", "invalid_deal", "download_failed",
                            "chk_help", "bookmarked_deleted", "already_bookmarked"})
        cases.push_back(toastCase(key));
    return cases;
}

std::vector<ReadCase> hardDataScreens() {
    std::vector<ReadCase> cases;
    for (const auto& part : {menusWithData(), tableStates(), resultStates(), toastStates()})
        cases.insert(cases.end(), part.begin(), part.end());
    return cases;
}

// --- the layout check ----------------------------------------------------------------------

// A fault the check finds on today's screens that a mend still owes, named with its reason.
// Each entry matches the faults of its rule on the screen named `screen`, in the languages
// listed (all when empty), in the orientation (0 both), whose text or other party holds `text`.
struct KnownFailure {
    const char* screen;
    const char* languages;
    int orientation;
    const char* rule;
    const char* text;
    const char* reason;
};

// The mends shrink this table; a mended screen's entry goes with its mend. The owner named
// first in each reason mends it; "named:" marks a shrink under 70 % let stand, with its reason.
const KnownFailure kKnownFailures[] = {
    {"home", "de", 0, "shrunk", "",
     "named: the German 'Herausforderung' shrinks to end before the SOON ribbon, 64 % of the English word (26 px), and reads"},
    {"show-solution offer", "it ja es ru", 0, "shrunk", "",
     "named: the offer's title fits between the close button's edges, 67-70 % of the English one (25 px), and reads"},
    {"table with the first-launch tutorial offer", "ja", 0, "shrunk", "",
     "named: the Japanese 'No, I know' answer fits its button at 69 % of the English one and reads"},
};

bool matches(const KnownFailure& known, const std::string& screen, const std::string& code, int orientation,
             const kit::LayoutFault& fault) {
    if (screen != known.screen || fault.rule != known.rule ||
        (known.orientation != 0 && known.orientation != orientation) ||
        (fault.text + " " + fault.other).find(known.text) == std::string::npos)
        return false;
    if (known.languages[0] == '\0')
        return true;
    const std::string listed = std::string(" ") + known.languages + " ";
    return listed.find(" " + code + " ") != std::string::npos;
}

const KnownFailure* knownFailure(const std::string& screen, const std::string& code, int orientation,
                                 const kit::LayoutFault& fault) {
    for (const KnownFailure& known : kKnownFailures)
        if (matches(known, screen, code, orientation, fault))
            return &known;
    return nullptr;
}

// The texts of a table by key.
std::map<std::string, std::string> tableByKey(const std::string& code) {
    LanguageManager* table = LanguageManager::getInstance();
    table->setLanguageFile(code);
    std::map<std::string, std::string> texts;
    if (table->IsObject())
        for (auto it = table->MemberBegin(); it != table->MemberEnd(); ++it)
            if (it->value.IsString())
                texts[it->name.GetString()] = it->value.GetString();
    return texts;
}

// The English texts a screen in the language must not show: the English table's texts its own
// table gives otherwise, and the catalogue's English achievement texts; none that the
// language's table itself holds (a name both share, "OK").
std::set<std::string> englishOn(const std::string& code) {
    if (code == "en")
        return {};
    const std::map<std::string, std::string> english = tableByKey("en"), own = tableByKey(code);
    std::set<std::string> ownTexts;
    for (const auto& entry : own)
        ownTexts.insert(kit::trimmed(entry.second));
    std::set<std::string> foreign;
    auto add = [&](const std::string& shown) {
        const std::string t = kit::trimmed(shown);
        const bool words =
            std::any_of(t.begin(), t.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)); });
        if (words && ownTexts.count(t) == 0 && t.find('%') == std::string::npos)
            foreign.insert(t);
    };
    for (const auto& entry : english) {
        const auto translated = own.find(entry.first);
        if (translated != own.end() && translated->second != entry.second)
            add(entry.second);
    }
    for (int n = 1; n <= achievements::kCount; ++n) {
        add(achievements::entry(n).title);
        add(achievements::entry(n).description);
    }
    return foreign;
}

// The screens the side menu's entries open (the options menu's "Settings" and "Bookmarks" name
// the same two), by the cases that show them: the entry's caption key and the screen's layer tag
// (0 for the viewer of help pages, which has none: the screen drawn last). Each is titled as
// its entry says.
struct OpenedFromMenu {
    const char* screen;
    const char* captionKey;
    int screenTag;
};
const OpenedFromMenu kOpenedFromMenus[] = {
    {"about", "about_us", LayerTag::kAboutUs},
    {"tutorial", "how_to_play", LayerTag::kHowToPlay},
    {"tutorial option screen 1", "how_to_play", LayerTag::kHowToPlay},
    {"tutorial option screen 2", "how_to_play", LayerTag::kHowToPlay},
    {"help page", "faqs", 0},
    {"settings", "settings", LayerTag::kSetting},
    {"theme chooser", "settings", LayerTag::kSetting},
    {"deal-type question", "settings", LayerTag::kSetting},
    {"orientation question", "settings", LayerTag::kSetting},
    {"bookmarks", "bookmark", LayerTag::kBookmark},
    {"full bookmark list", "bookmark", LayerTag::kBookmark},
    {"empty bookmark list", "bookmark", LayerTag::kBookmark},
    {"start confirmation over the bookmarks", "bookmark", LayerTag::kBookmark},
    {"leaderboard", "leaderboard", LayerTag::kLeaderboard},
    {"permission", "leaderboard", LayerTag::kLeaderboard},
    {"leaderboard with long names and ranks", "leaderboard", LayerTag::kLeaderboard},
    {"leaderboard over the result", "leaderboard", LayerTag::kLeaderboard},
};

// The menu entries that open the case's screen, with their captions in the current language.
std::vector<kit::MenuEntry> openedFromMenus(const std::string& screen) {
    std::vector<kit::MenuEntry> entries;
    for (const OpenedFromMenu& opened : kOpenedFromMenus)
        if (screen == opened.screen)
            entries.push_back({text(opened.captionKey), opened.screenTag});
    return entries;
}

// KESTROW_DRAW_DIR=/some/folder draws every screen there in English, German and Japanese;
// LAYOUT_DUMP=<part of a case's name> prints the tree of each matching screen as it is read;
// LAYOUT_TALLY=<file> appends every fault found, known or not, one line each (tab-separated: language,
// orientation, screen and moment, rule, text, other party, the known failure's reason, detail).
//
// Every screen and popup, in every language and both orientations, read at more than one
// moment, reads cleanly on the window by the kit's rules (kit::kRuleNames).
class ScreensReadCleanlyTest : public ScreensInEveryLanguageTest, public ::testing::WithParamInterface<const char*> {
protected:
    // A failing case names its faults; the whole tree of the last screen would say little.
    void TearDown() override {
        LanguageManager::getInstance()->setLanguageFile("en");
        Common::CURRENT_ORIENTATION = 1;
        director()->reset();
        kit::ShellScreenTest::TearDown();
    }
    /// Runs a fresh scene with the case's screen in the language and orientation.
    void openIn(const char* code, int orientation, const ReadCase& read);
    /// The case read in English at each of its moments: the measure of a translation's shrink.
    std::vector<std::map<std::string, float>> englishSizes(int orientation, const ReadCase& read);
    /// Reads the case's screen at each moment and fails on every fault no known failure names.
    void readAtEachMoment(const char* code, int orientation, const ReadCase& read, kit::LayoutRules& rules);
    void record(const std::string& where, const char* code, int orientation, const std::string& name,
                const kit::LayoutFault& fault);
    /// The table as the build takes the tutorial's pictures of it, in each orientation.
    std::vector<kit::PicturedScreen> tablesAsPictured();
    /// The known failures that matched a fault of this language.
    std::set<const KnownFailure*> matched;
};

void ScreensReadCleanlyTest::openIn(const char* code, int orientation, const ReadCase& read) {
    LanguageManager::getInstance()->setLanguageFile(code);
    if (read.stretched)
        stretchData();
    kit::turnPhone(orientation, read.screen.design);
    runScene(engine::Scene::create());
    Common::CURRENT_ORIENTATION = orientation;
    if (java != nullptr) {
        java->answerInt("AppActivity.getGameModeValue", orientation);
        // The leaderboard's time as the desktop host's Java side writes it for the language.
        java->answerText("AppActivity.getLocalTimeStamp", kit::desktopLocalTime(code, kBoardTime));
    }
    read.screen.open(scene());
}

std::vector<kit::PicturedScreen> ScreensReadCleanlyTest::tablesAsPictured() {
    // Deal 164 on a first launch, the offer of the tutorial declined, in English on the host's
    // frame (resources/tutorial).
    LanguageManager::getInstance()->setLanguageFile("en");
    UserDataHandler* user = UserDataHandler::getInstance();
    const bool offered = user->getHasShownHowToPlayPopUp(),
               offeredFirst = GameManager::getInstance()->getHasShownHowToPlayPopUpFirstTime();
    user->setHasShownHowToPlayPopUp(true);
    GameManager::getInstance()->setHasShownHowToPlayPopUpFirstTime(true);
    std::vector<kit::PicturedScreen> tables;
    for (const int orientation : {1, 2}) {
        kit::turnPhone(orientation, kTableDesign);
        runScene(GamePlayScene::scene(HowToPlayLayer::kPictureDeal, false));
        advance(1.0);
        std::vector<std::string> pictures;
        for (int page = 1; page <= HowToPlayLayer::kPageCount; ++page)
            pictures.push_back((orientation == 2 ? "screen_landscape_" : "screen_") + std::to_string(page) + ".png");
        tables.push_back(kit::pictureOfScreen(scene(), pictures));
    }
    user->setHasShownHowToPlayPopUp(offered);
    GameManager::getInstance()->setHasShownHowToPlayPopUpFirstTime(offeredFirst);
    return tables;
}

std::vector<std::map<std::string, float>> ScreensReadCleanlyTest::englishSizes(int orientation, const ReadCase& read) {
    std::vector<std::map<std::string, float>> sizes;
    openIn("en", orientation, read);
    double now = 0;
    for (const double moment : read.moments) {
        advance(moment - now);
        now = moment;
        sizes.push_back(kit::textSizes(scene()));
    }
    return sizes;
}

void ScreensReadCleanlyTest::record(const std::string& where, const char* code, int orientation,
                                    const std::string& name, const kit::LayoutFault& fault) {
    const KnownFailure* known = knownFailure(name, code, orientation, fault);
    if (known == nullptr)
        ADD_FAILURE() << "LAYOUT " << where << ": " << kit::describe(fault);
    else
        matched.insert(known);
    auto oneLine = [](std::string shown) {
        std::replace(shown.begin(), shown.end(), '\n', ' ');
        std::replace(shown.begin(), shown.end(), '\t', ' ');
        return shown;
    };
    if (const char* tally = std::getenv("LAYOUT_TALLY"))
        if (FILE* out = std::fopen(tally, "a")) {
            std::fprintf(out, "%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\n", code, orientation == 2 ? "landscape" : "portrait",
                         where.c_str(), fault.rule.c_str(), oneLine(fault.text).c_str(), oneLine(fault.other).c_str(),
                         known != nullptr ? known->reason : "", oneLine(fault.detail).c_str());
            std::fclose(out);
        }
}

void ScreensReadCleanlyTest::readAtEachMoment(const char* code, int orientation, const ReadCase& read,
                                              kit::LayoutRules& rules) {
    const std::string name = read.screen.name;
    const std::vector<std::map<std::string, float>> reference =
        std::string(code) != "en" ? englishSizes(orientation, read) : std::vector<std::map<std::string, float>>();
    openIn(code, orientation, read);
    rules.words.openedFrom = openedFromMenus(name);
    double now = 0;
    for (std::size_t i = 0; i < read.moments.size(); ++i) {
        advance(read.moments[i] - now);
        now = read.moments[i];
        char at[32];
        std::snprintf(at, sizeof at, " at %.1f s", now);
        const std::string where = std::string(code) + (orientation == 2 ? " landscape " : " portrait ") + name + at;
        rules.referenceSizes = i < reference.size() ? reference[i] : std::map<std::string, float>();
        std::string picture = where;
        std::replace(picture.begin(), picture.end(), ' ', '-');
        picture.erase(std::remove_if(picture.begin(), picture.end(), [](char ch) { return ch == ',' || ch == '\''; }),
                      picture.end());
        kit::drawIfAsked(picture, code);
        if (const char* dumpOf = std::getenv("LAYOUT_DUMP"))
            if (where.find(dumpOf) != std::string::npos)
                std::printf("%s\n%s", where.c_str(), dump().c_str());
        for (const kit::LayoutFault& fault : kit::layoutFaults(scene(), rules))
            record(where, code, orientation, name, fault);
        // What a screen must show is judged once it is at rest, at its last moment.
        if (read.shows && i + 1 == read.moments.size())
            for (const kit::LayoutFault& fault : read.shows(scene()))
                record(where, code, orientation, name, fault);
    }
}

bool inBookmarkList(const engine::Node* node) {
    for (const engine::Node* n = node; n != nullptr; n = n->getParent())
        if (dynamic_cast<const BookmarkLayer*>(n) != nullptr)
            return true;
    return false;
}

// The rules every screen is held to. No screen of the game lays text on text, or text on a
// control not its own, on purpose: an exception, should a design ever do so, goes in
// rules.exceptions here with its reason.
kit::LayoutRules layoutRules(const char* code) {
    kit::LayoutRules rules;
    rules.foreignTexts = englishOn(code);
    rules.words.pictureNames = kit::pictureNamesInTheLanguage();
    rules.words.foreignWords = kit::englishMonthsOn(code);
    // The texts are looked up as each screen is read, in its language.
    rules.exceptions.push_back(
        {"the side menu's \"How to Play\" opens the tutorial, which is titled with its own name, as its second "
         "option screen's \"See the Tutorial Again\" calls it",
         [](const kit::LayoutFault& f, const engine::Label*, const engine::Node*) {
             return f.rule == "not its menu's name" && f.other == text("how_to_play") && f.text == text("tutorial");
         }});
    rules.exceptions.push_back({"the about screen has no title bar: the game's name heads it, with its maker under it",
                                [](const kit::LayoutFault& f, const engine::Label*, const engine::Node*) {
                                    return f.rule == "not its menu's name" && f.other == text("about_us");
                                }});
    rules.exceptions.push_back(
        {"a bookmark's date is the text stored as it was bookmarked (the Java side's or the game server's) and "
         "shown as stored, never rewritten: the stretched list's stored dates are English",
         [](const kit::LayoutFault& f, const engine::Label* label, const engine::Node*) {
             return f.rule == "not in the screen's language" && f.detail.find("English month") != std::string::npos &&
                    inBookmarkList(label);
         }});
    return rules;
}

TEST_P(ScreensReadCleanlyTest, EveryScreenReadsCleanlyInBothOrientations) {
    GameManager::getInstance()->m_crossPromotionalMsg = "";
    const char* code = GetParam();
    kit::LayoutRules rules = layoutRules(code);
    // The pictures' words are English: on a translated screen they may show none.
    if (std::string(code) != "en")
        rules.words.pictured = tablesAsPictured();
    // First as a first launch leaves the game, then with the data that stretches screens
    // (which stays stored once set).
    std::vector<ReadCase> firstLaunch;
    for (const ScreenCase& c : screens())
        firstLaunch.push_back({c, {1.5, 4.0}, false});
    for (const std::vector<ReadCase>& cases : {firstLaunch, hardDataScreens()})
        for (const int orientation : {1, 2})
            for (const ReadCase& read : cases)
                readAtEachMoment(code, orientation, read, rules);
    // A row that names this language and matched nothing is mended here: its owner drops it
    // (or the language from it).
    for (const KnownFailure& known : kKnownFailures) {
        const std::string listed = std::string(" ") + known.languages + " ";
        const bool names =
            known.languages[0] == '\0' || listed.find(std::string(" ") + code + " ") != std::string::npos;
        if (names && matched.count(&known) == 0)
            std::printf("KNOWN FAILURE MENDED in %s: %s / %s (%s)\n", code, known.screen, known.rule, known.reason);
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, ScreensReadCleanlyTest, ::testing::ValuesIn(kit::kLanguageCodes),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
                             return name;
                         });

// The box check above sees what is drawn: a character no font has counts as a box.
TEST_F(ScreensInEveryLanguageTest, AMissingGlyphIsCounted) {
    for (const char* code : {"th", "hi"}) {
        LanguageManager::getInstance()->setLanguageFile(code);
        engine::Label* shown = Common::getLabel(LanguageManager::getInstance()->getStringForKey("exit_txt"),
                                                LanguageManager::getInstance()->regularFontFile, 30, engine::Vec2(),
                                                engine::Color3B::WHITE);
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->getMissingGlyphCount(), 0) << code;
    }
    engine::Label* unknown = Common::getLabel("\xF3\xB0\x80\x80", LanguageManager::getInstance()->regularFontFile, 30,
                                              engine::Vec2(), engine::Color3B::WHITE);  // a private-use character
    ASSERT_NE(unknown, nullptr);
    EXPECT_GT(unknown->getMissingGlyphCount(), 0);
}

}  // namespace
