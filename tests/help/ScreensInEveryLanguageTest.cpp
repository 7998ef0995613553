// Every screen and popup the game can open, in every language it has a table for:
// each label shows a text of that language's table (or a number, a name or a deal
// text built around such texts), and no label is wider than the button or panel it
// stands on.
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <set>
#include <string>
#include <vector>

#include "app/ActionCode.h"
#include "app/Common.h"
#include "app/CustomLayerColor.h"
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
#include "kit/LayoutBoxes.h"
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
#include "table/GameHandler.h"
#include "table/GamePlayScene.h"
#include "table/ShowSolutionPopUp.h"

namespace {

const char* const kLanguageCodes[] = {"en",      "fr", "de", "it", "ja", "es", "ko",
                                      "zh-hans", "ru", "pt", "th", "in", "hi"};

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

bool shownOnScreen(const engine::Node* node) {
    for (const engine::Node* n = node; n != nullptr; n = n->getParent())
        if (!n->isVisible())
            return false;
    return true;
}

engine::Rect worldRect(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    const engine::Vec2 a = node->convertToWorldSpace(engine::Vec2(0, 0));
    const engine::Vec2 b = node->convertToWorldSpace(engine::Vec2(size.width, size.height));
    return engine::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
}

float worldWidth(const engine::Node* node) { return worldRect(node).size.width; }

// The button or panel a label stands on: the nearest button, picture or colour layer
// that holds the label's centre and is narrower than the window (a full-window layer
// is no panel, and a caption set beside its icon stands on what holds both).
const engine::Node* containerOf(const engine::Label* label, float windowWidth) {
    const engine::Rect own = worldRect(label);
    const engine::Vec2 centre(own.getMidX(), own.getMidY());
    for (const engine::Node* n = label->getParent(); n != nullptr; n = n->getParent()) {
        const bool button = dynamic_cast<const engine::MenuItem*>(n) || dynamic_cast<const engine::ui::Button*>(n);
        const bool panel = dynamic_cast<const engine::Sprite*>(n) || dynamic_cast<const engine::Scale9Sprite*>(n) ||
                           dynamic_cast<const engine::LayerColor*>(n);
        if (!button && !panel)
            continue;
        const engine::Rect rect = worldRect(n);
        if (rect.size.width > 1 && rect.size.width < windowWidth - 1 && rect.containsPoint(centre))
            return n;
    }
    return nullptr;
}

struct ScreenCase {
    const char* name;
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
            if (shown.empty() || !shownOnScreen(label) || label->getOpacity() == 0)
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

std::vector<ScreenCase> screens() {
    const engine::Size portrait(768, 1024);
    const engine::Size table(640, 1136);
    auto home = [](engine::Scene* s) {
        engine::Scene* h = HomeScene::scene(0);
        engine::Node* layer = h->getChildByTag(LayerTag::kHome);
        layer->retain();
        layer->removeFromParent();
        s->addChild(layer);
        layer->release();
        return static_cast<CustomLayerColor*>(layer);
    };
    auto sideMenu = [home](engine::Scene* s) { return kit::openOver(home(s), SideMenuLayer::create()); };
    auto tableScreen = [](engine::Scene* s) {
        engine::Scene* t = GamePlayScene::scene(164, false);
        engine::Node* layer = t->getChildByTag(LayerTag::kGamePlay);
        layer->retain();
        layer->removeFromParent();
        s->addChild(layer);
        layer->release();
        return static_cast<GamePlayScene*>(layer);
    };
    auto result = [](engine::Scene* s) {
        engine::Scene* r = GameOverScene::scene(164, 5230, 312, 97, false, "", {}, true, false, true, false);
        engine::Node* layer = r->getChildByTag(LayerTag::kGameOver);
        layer->retain();
        layer->removeFromParent();
        s->addChild(layer);
        layer->release();
        return static_cast<CustomLayerColor*>(layer);
    };
    auto tutorialAt = [](CustomLayerColor* opener, int openerTag, int option) {
        HowToPlayLayer* tutorial = kit::openOver(opener, HowToPlayLayer::create(openerTag, false), 1);
        if (option >= 1) {
            tutorial->getPageView()->setCurrentPageIndex(5);
            tutorial->loadOptionScreen1(nullptr);
        }
        if (option >= 2)
            tutorial->loadOptionScreen2(nullptr);
    };
    return {
        {"splash", portrait,
         [](engine::Scene* s) {
             if (SplashScene* splash = SplashScene::create())
                 s->addChild(splash);
         }},
        {"home", portrait, [home](engine::Scene* s) { home(s); }},
        {"side menu", portrait, [sideMenu](engine::Scene* s) { sideMenu(s); }},
        {"exit", portrait, [home](engine::Scene* s) { kit::openOver(home(s), GameExitPopUp::create(), 1); }},
        {"sign-in reminder", portrait,
         [home](engine::Scene* s) {
             kit::openOver(home(s), GooglePlusPopUp::create(
                                        LanguageManager::getInstance()->getStringForKey("g_plus_txt"), false));
         }},
        {"challenge notice", portrait,
         [home](engine::Scene* s) {
             kit::openOver(home(s), GooglePlusPopUp::create(
                                        LanguageManager::getInstance()->getStringForKey("challange_btn_click"), true));
         }},
        {"cross-promotion", portrait,
         [home](engine::Scene* s) { kit::openOver(home(s), CrossPromotionalPopUp::create()); }},
        {"new deal", portrait,
         [home](engine::Scene* s) {
             kit::openOver(home(s), NewGameStartLayer::create(false, 0, LayerTag::kHome, false, false, true, true));
         }},
        {"leaderboard", portrait,
         [home](engine::Scene* s) { kit::openOver(home(s), LeaderboardLayer::create(false, false)); }},
        {"permission", portrait,
         [home](engine::Scene* s) {
             kit::openOver(kit::openOver(home(s), LeaderboardLayer::create(false, false)),
                           GrantPermissionPopUp::create(), 50);
         }},
        {"statistics", portrait, [home](engine::Scene* s) { kit::openOver(home(s), StatsScene::create()); }},
        {"about", portrait,
         [sideMenu](engine::Scene* s) { kit::openOver(sideMenu(s), AboutUsLayer::create("abc123")); }},
        {"tutorial", portrait,
         [sideMenu, tutorialAt](engine::Scene* s) { tutorialAt(sideMenu(s), LayerTag::kSideMenu, 0); }},
        {"tutorial option screen 1", portrait,
         [sideMenu, tutorialAt](engine::Scene* s) { tutorialAt(sideMenu(s), LayerTag::kSideMenu, 1); }},
        {"tutorial option screen 2", portrait,
         [sideMenu, tutorialAt](engine::Scene* s) { tutorialAt(sideMenu(s), LayerTag::kSideMenu, 2); }},
        {"help page", portrait,
         [sideMenu](engine::Scene* s) {
             FAQLayer* viewer = FAQLayer::create();
             viewer->createComponents("faqs", FAQLayer::kFAQsPage);
             kit::openOver(sideMenu(s), viewer);
         }},
        {"settings", portrait,
         [sideMenu](engine::Scene* s) { kit::openOver(sideMenu(s), SettingLayer::create(LayerTag::kSideMenu, 0)); }},
        {"theme chooser", portrait,
         [sideMenu](engine::Scene* s) {
             kit::openOver(kit::openOver(sideMenu(s), SettingLayer::create(LayerTag::kSideMenu, 0)),
                           CustomizeThemeLayer::create());
         }},
        {"bookmarks", portrait,
         [sideMenu](engine::Scene* s) { kit::openOver(sideMenu(s), BookmarkLayer::create(LayerTag::kSideMenu)); }},
        {"result", portrait, [result](engine::Scene* s) { result(s); }},
        {"review", portrait, [result](engine::Scene* s) { kit::openOver(result(s), ReviewPopUp::create()); }},
        {"feedback", portrait, [result](engine::Scene* s) { kit::openOver(result(s), FeedBackLayer::create(true)); }},
        {"achievement unlocked", portrait,
         [result](engine::Scene* s) { kit::openOver(result(s), NewAchievementUnlockLayer::create({"1"}, true)); }},
        {"solution replay", portrait,
         [](engine::Scene* s) {
             engine::Scene* r = SolutionScene::scene(164, "", false);
             engine::Node* layer = r->getChildByTag(LayerTag::kSolution);
             if (layer == nullptr)
                 return;
             layer->retain();
             layer->removeFromParent();
             s->addChild(layer);
             layer->release();
         }},
        {"table with the first-launch tutorial offer", table,
         [tableScreen](engine::Scene* s) {
             GameManager::getInstance()->setHasShownHowToPlayPopUpFirstTime(false);
             UserDataHandler::getInstance()->setHasShownHowToPlayPopUp(false);
             tableScreen(s);
         }},
        {"options menu", table,
         [tableScreen](engine::Scene* s) {
             GamePlayScene* play = tableScreen(s);
             kit::openOver(play, OptionLayer::create(play, true));
         }},
        {"tutorial over the table", table,
         [tableScreen, tutorialAt](engine::Scene* s) { tutorialAt(tableScreen(s), LayerTag::kGamePlay, 0); }},
        {"show-solution offer", table,
         [tableScreen](engine::Scene* s) { kit::openOver(tableScreen(s), ShowSolutionPopUp::create()); }},
        {"hint coach mark", table,
         [tableScreen](engine::Scene* s) {
             kit::openOver(tableScreen(s),
                           EducateLayer::create(LanguageManager::getInstance()->getStringForKey("educate_txt_hint_1"),
                                                engine::Vec2(100, 100), 255),
                           100);
         }},
    };
}

TEST_F(ScreensInEveryLanguageTest, EveryLabelShowsItsLanguagesTextAndFitsItsButtonOrPanelInBothOrientations) {
    GameManager::getInstance()->m_crossPromotionalMsg = "";
    const std::vector<std::string> names = {UserDataHandler::getInstance()->getUserName(), "Kestrow",
                                            AboutUsLayer::privacyPolicyAddress()};
    for (const char* code : kLanguageCodes) {
        LanguageManager::getInstance()->setLanguageFile(code);
        std::vector<std::string> texts = tableTexts();
        // The achievements' titles and descriptions are the game's fixed English texts in every
        // language; they count as table texts, longest first with the others.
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

const char* const kStretchedBoard =
    R"({"status":true,"response":{"rank":2147483647,"time":"2026-12-25 10:00","leaderboard":[)"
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

struct HardCase {
    ScreenCase screen;
    double seconds;         ///< how long the screen runs before it is read
    bool stretched = true;  ///< with the stretching data (else as a first launch leaves it)
};

std::vector<HardCase> hardDataScreens() {
    const engine::Size portrait(768, 1024);
    const engine::Size table(640, 1136);
    auto moveInto = [](engine::Scene* from, int tag, engine::Scene* s) {
        engine::Node* layer = from != nullptr ? from->getChildByTag(tag) : nullptr;
        if (layer == nullptr)
            return static_cast<CustomLayerColor*>(nullptr);
        layer->retain();
        layer->removeFromParent();
        s->addChild(layer);
        layer->release();
        return static_cast<CustomLayerColor*>(layer);
    };
    auto home = [moveInto](engine::Scene* s) { return moveInto(HomeScene::scene(0), LayerTag::kHome, s); };
    auto sideMenu = [home](engine::Scene* s) { return kit::openOver(home(s), SideMenuLayer::create()); };
    auto tableScreen = [moveInto](engine::Scene* s) {
        return static_cast<GamePlayScene*>(moveInto(GamePlayScene::scene(999999, false), LayerTag::kGamePlay, s));
    };
    // A win: the result screen runs as its own scene, as the play screen hands over to it.
    auto won = [](const std::vector<std::string>& ids, bool bests) {
        UserDataHandler::getInstance()->setUserGlobalRank(2147483647);
        engine::Scene* shown =
            GameOverScene::scene(999999, 123456, 35999, 1234, true, "", ids, bests, bests, bests, bests);
        engine::Director::getInstance()->replaceScene(shown);
        auto* result =
            shown != nullptr ? dynamic_cast<GameOverScene*>(shown->getChildByTag(LayerTag::kGameOver)) : nullptr;
        // A rank gained since the last win.
        if (result != nullptr)
            result->callbackToCppWithActionAndResponse(ActionCode::kGlobalRank, "1234567");
        return result;
    };
    // Every new best and every achievement: every prompt follows.
    auto win = [won](engine::Scene*) { return won(everyAchievement(), true); };
    // A plain win that gains rank: the leaderboard's coach mark follows.
    auto rankGain = [won](engine::Scene*) { won({}, false); };
    auto replay = [moveInto](engine::Scene* s) {
        return dynamic_cast<SolutionScene*>(moveInto(SolutionScene::scene(999999, "", true), LayerTag::kSolution, s));
    };
    auto board = [](CustomLayerColor* opener) {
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
    };
    return {
        {{"home, stretched", portrait, [home](engine::Scene* s) { home(s); }}, 1.5},
        {{"side menu, stretched", portrait, [sideMenu](engine::Scene* s) { sideMenu(s); }}, 1.5},
        {{"side menu in each theme, a row pressed", portrait,
          [home](engine::Scene* s) {
              // The three themes' menus side by side in one tree would overlap: each is read
              // on its own home screen, the last one shown; the grey theme's is the one that
              // has been unreadable.
              for (const int theme : {1, 3, 2}) {
                  Common::CURRENT_THEME = theme;
                  s->removeAllChildren();
                  SideMenuLayer* menu = kit::openOver(home(s), SideMenuLayer::create());
                  if (menu == nullptr)
                      continue;
                  // The settings row, at the top of the list.
                  if (engine::LayerColor* row = menu->getRow(12))
                      menu->showSelectedIcon(12, row->getChildByTag(12), row->getChildByName("text"), false);
              }
              Common::CURRENT_THEME = 1;
          }},
         1.5},
        {{"statistics with figures", portrait,
          [home](engine::Scene* s) { kit::openOver(home(s), StatsScene::create()); }},
         1.5},
        {{"leaderboard with long names and ranks", portrait, [home, board](engine::Scene* s) { board(home(s)); }}, 1.5},
        {{"full bookmark list", portrait,
          [sideMenu](engine::Scene* s) { kit::openOver(sideMenu(s), BookmarkLayer::create(LayerTag::kSideMenu)); }},
         1.5},
        {{"start confirmation over the bookmarks", portrait,
          [sideMenu](engine::Scene* s) {
              kit::openOver(kit::openOver(sideMenu(s), BookmarkLayer::create(LayerTag::kSideMenu)),
                            NewGameStartLayer::create(false, 0, LayerTag::kBookmark, false, false, false, true), 20);
          }},
         1.5},
        {{"random-deal offer", portrait,
          [home](engine::Scene* s) {
              NewGameStartLayer* dialog = kit::openOver(
                  home(s), NewGameStartLayer::create(false, 0, LayerTag::kHome, false, false, true, true));
              if (dialog != nullptr)
                  dialog->showRandomDealText();
          }},
         1.5},
        {{"deal-type question", portrait,
          [sideMenu](engine::Scene* s) {
              kit::openOver(
                  kit::openOver(sideMenu(s), SettingLayer::create(LayerTag::kSideMenu, 0)),
                  NewGameStartLayer::create(true, LayerTag::kSideMenu, LayerTag::kSetting, false, true, false, true),
                  20);
          }},
         1.5},
        {{"restart question", table,
          [tableScreen](engine::Scene* s) {
              kit::openOver(tableScreen(s),
                            NewGameStartLayer::create(false, 0, LayerTag::kOption, false, false, false, false));
          }},
         1.5},
        {{"random start confirmation", table,
          [tableScreen](engine::Scene* s) {
              kit::openOver(tableScreen(s),
                            NewGameStartLayer::create(false, 0, LayerTag::kOption, false, true, false, true));
          }},
         1.5},
        // The player's own deal number typed in: the entry shows it once, with its cursor.
        {{"new-deal number entry with digits typed", table,
          [tableScreen](engine::Scene* s) {
              NewGameStartLayer* dialog = kit::openOver(
                  tableScreen(s), NewGameStartLayer::create(false, 0, LayerTag::kOption, false, false, false, true));
              if (dialog != nullptr && dialog->getTextField() != nullptr) {
                  dialog->getTextField()->attachWithIME();
                  engine::IMEDispatcher::getInstance()->dispatchInsertText("1234567");
              }
          }},
         1.5},
        {{"card-style apply toast", table,
          [tableScreen](engine::Scene* s) {
              tableScreen(s);
              CardManager::getInstance()->showPopUpAfterDownloadingCards(1);
          }},
         1.0},
        {{"result after a win, at rest", portrait, [win](engine::Scene* s) { win(s); }}, 3.0},
        {{"result after a win, its prompts and coach marks", portrait, [win](engine::Scene* s) { win(s); }}, 9.0},
        {{"result's coach mark after a rank gain", portrait, rankGain}, 5.5},
        {{"achievements with long descriptions", portrait,
          [](engine::Scene* s) {
              kit::openOver(static_cast<engine::Node*>(s),
                            NewAchievementUnlockLayer::create(everyAchievement(), false));
          }},
         2.0},
        // As the result screen's leaderboard button opens it: over a plain win, no achievements
        // screen sliding in.
        {{"leaderboard over the result", portrait, [won, board](engine::Scene*) { board(won({}, false)); }}, 4.0},
        {{"replay's dialog after its end", portrait,
          [replay](engine::Scene* s) {
              if (SolutionScene* r = replay(s))
                  r->ShowPopup(true);
          }},
         1.5},
        {{"replay's dialog after a stop", portrait,
          [replay](engine::Scene* s) {
              if (SolutionScene* r = replay(s))
                  r->ShowPopup(false);
          }},
         1.5},
    };
}

// KESTROW_DRAW_DIR=/some/folder draws every screen there in English, German and Japanese;
// LAYOUT_DUMP=<part of a case's name> prints the tree of each matching screen as it is read.
//
// Every screen and popup, in every language and both orientations, reads cleanly on the
// window: no shown text leaves the window, lies on another text or under a control that is
// not its own, is cut by its box, drawn too small or too faint.
class ScreensReadCleanlyTest : public ScreensInEveryLanguageTest, public ::testing::WithParamInterface<const char*> {
protected:
    // A failing case names its faults; the whole tree of the last screen would say little.
    void TearDown() override {
        LanguageManager::getInstance()->setLanguageFile("en");
        Common::CURRENT_ORIENTATION = 1;
        director()->reset();
        kit::ShellScreenTest::TearDown();
    }
    /// Runs a fresh scene with the case's screen in the language and orientation, as long as the case says.
    void openIn(const char* code, int orientation, const HardCase& hard);
};

void ScreensReadCleanlyTest::openIn(const char* code, int orientation, const HardCase& hard) {
    LanguageManager::getInstance()->setLanguageFile(code);
    if (hard.stretched)
        stretchData();
    Common::CURRENT_ORIENTATION = orientation;
    if (orientation == 2)
        director()->setFrameSize(1024, 768);
    else
        director()->setFrameSize(640, 1136);
    const engine::Size design = orientation == 2 ? engine::Size(1024, 768) : hard.screen.design;
    director()->setDesignResolutionSize(design.width, design.height, engine::ResolutionPolicy::NO_BORDER);
    runScene(engine::Scene::create());
    Common::CURRENT_ORIENTATION = orientation;
    if (java != nullptr)
        java->answerInt("AppActivity.getGameModeValue", orientation);
    hard.screen.open(scene());
    advance(hard.seconds);
}

// The rules every screen is held to. No screen of the game lays text on text, or text on a
// control not its own, on purpose: an exception, should a design ever do so, goes in
// rules.exceptions here with its reason.
kit::LayoutRules layoutRules() {
    kit::LayoutRules rules;
    return rules;
}

TEST_P(ScreensReadCleanlyTest, EveryScreenReadsCleanlyInBothOrientations) {
    GameManager::getInstance()->m_crossPromotionalMsg = "";
    const char* code = GetParam();
    kit::LayoutRules rules = layoutRules();
    // First as a first launch leaves the game, then with the data that stretches screens
    // (which stays stored once set).
    for (const bool stretched : {false, true}) {
        std::vector<HardCase> cases;
        if (stretched)
            cases = hardDataScreens();
        else
            for (const ScreenCase& c : screens())
                cases.push_back({c, 1.5, false});
        for (const int orientation : {1, 2}) {
            for (const HardCase& hard : cases) {
                const ScreenCase& c = hard.screen;
                const std::string where =
                    std::string(code) + (orientation == 2 ? " landscape " : " portrait ") + c.name;
                // The English screen is the measure of a translation's shrink.
                rules.referenceSizes.clear();
                if (std::string(code) != "en") {
                    openIn("en", orientation, hard);
                    rules.referenceSizes = kit::textSizes(scene());
                }
                openIn(code, orientation, hard);
                std::string picture = where;
                std::replace(picture.begin(), picture.end(), ' ', '-');
                picture.erase(
                    std::remove_if(picture.begin(), picture.end(), [](char ch) { return ch == ',' || ch == '\''; }),
                    picture.end());
                kit::drawIfAsked(picture, code);
                if (const char* dumpOf = std::getenv("LAYOUT_DUMP"))
                    if (where.find(dumpOf) != std::string::npos)
                        std::printf("%s\n%s", where.c_str(), dump().c_str());
                for (const kit::LayoutFault& fault : kit::layoutFaults(scene(), rules))
                    ADD_FAILURE() << "LAYOUT " << where << ": " << kit::describe(fault);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, ScreensReadCleanlyTest, ::testing::ValuesIn(kLanguageCodes),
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
