// Phones longer than 16:9 (20:9 is the common shape now): every screen is laid out for 16:9 at the
// longest, so on a longer frame it must show whole, its texts and controls on the part of the
// frame it is drawn on, and a tap on a control's window centre must reach that control.

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "app/Common.h"
#include "app/CustomMenuItemImage.h"
#include "app/GameApplication.h"
#include "app/GameManager.h"
#include "app/LanguageManager.h"
#include "app/LayerTag.h"
#include "app/ScreenRoutes.h"
#include "app/UserDataHandler.h"
#include "endgame/GameOverScene.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "kit/LayoutBoxes.h"
#include "kit/ReadableScreenFixture.h"
#include "kit/ScreenLayout.h"
#include "menus/HomeScene.h"
#include "menus/SettingLayer.h"
#include "menus/SideMenuLayer.h"
#include "table/GamePlayScene.h"

namespace {

struct Phone {
    const char* name;
    engine::Size frame;
    int orientation;  // 1 portrait, 2 landscape
};

// The 20:9 frames, and the 16:9 frames the screens are laid out for, which must not change.
const Phone kPhones[] = {
    {"20:9 portrait", {1080, 2400}, 1},
    {"20:9 landscape", {2400, 1080}, 2},
    {"16:9 portrait", {1080, 1920}, 1},
    {"16:9 landscape", {1920, 1080}, 2},
};

struct Screen {
    const char* name;
    bool table;  // laid out on the play screen's design size, else on the home screen's
    std::function<void(engine::Scene*)> open;
};

CustomLayerColor* home(engine::Scene* s) {
    return static_cast<CustomLayerColor*>(kit::takeLayer(HomeScene::scene(0), LayerTag::kHome, s));
}
SideMenuLayer* sideMenu(engine::Scene* s) { return kit::openOver(home(s), SideMenuLayer::create()); }

const Screen kScreens[] = {
    {"home", false, [](engine::Scene* s) { home(s); }},
    {"side menu", false, [](engine::Scene* s) { sideMenu(s); }},
    {"settings", false,
     [](engine::Scene* s) { kit::openOver(sideMenu(s), SettingLayer::create(LayerTag::kSideMenu, 0)); }},
    {"table with the first-launch tutorial question", true,
     [](engine::Scene*) {
         GameManager::getInstance()->setHasShownHowToPlayPopUpFirstTime(false);
         UserDataHandler::getInstance()->setHasShownHowToPlayPopUp(false);
         engine::Director::getInstance()->replaceScene(GamePlayScene::scene(164, false));
     }},
    {"result", true,
     [](engine::Scene* s) {
         kit::takeLayer(GameOverScene::scene(164, 5230, 312, 97, false, "", {}, true, false, true, false),
                        LayerTag::kGameOver, s);
     }},
};

// The part of the window the screen is drawn on, origin at its top-left corner as window boxes have it.
engine::Rect drawnPart() {
    const engine::Director* director = engine::Director::getInstance();
    const engine::Rect layout = director->getLayoutRect();
    const float frameHeight = director->getFrameSize().height;
    return engine::Rect(layout.origin.x, frameHeight - layout.getMaxY(), layout.size.width, layout.size.height);
}

class LongFrameScreensTest : public kit::ReadableScreenTest {
protected:
    void SetUp() override {
        ReadableScreenTest::SetUp();
        // Every sheet the launch loads: the side menu's and the result's pictures among them.
        if (GameApplication* game = app())
            game->loadPlistFiles();
    }

    /// Sets the phone's frame and the screen's design size the way the game does, then builds the screen.
    void open(const Phone& phone, const Screen& screen) {
        Common::CURRENT_ORIENTATION = phone.orientation;
        director()->setFrameSize(phone.frame.width, phone.frame.height);
        if (screen.table)
            setPlayScreenDesignSize();
        else
            setHomeScreenDesignSize();
        runScene(engine::Scene::create());
        screen.open(scene());
        advance(4.0);  // past the scene switch and every pop-in and slide, the result's counting up included
    }
};

TEST_F(LongFrameScreensTest, EveryTextAndControlLiesWholeOnTheDrawnPartOfTheWindow) {
    for (const char* code : {"en", "de", "ja", "th", "ru"}) {
        LanguageManager::getInstance()->setLanguageFile(code);
        for (const Phone& phone : kPhones) {
            for (const Screen& screen : kScreens) {
                const std::string where = std::string(code) + " " + phone.name + " " + screen.name;
                SCOPED_TRACE(where);
                open(phone, screen);
                const engine::Rect drawn = drawnPart();
                std::size_t texts = 0;
                for (const kit::ShownText& text : kit::shownTexts(scene())) {
                    ++texts;
                    EXPECT_TRUE(kit::inside(text.whole, drawn))
                        << "\"" << text.text << "\" at " << kit::boxText(text.whole) << " off " << kit::boxText(drawn);
                }
                for (const kit::ShownControl& control : kit::shownControls(scene())) {
                    EXPECT_TRUE(kit::inside(control.box, drawn))
                        << kit::typeName(control.node) << " at " << kit::boxText(control.box) << " off "
                        << kit::boxText(drawn);
                }
                EXPECT_GT(texts, 0u);
                for (const kit::LayoutFault& fault : kit::layoutFaults(scene(), kit::LayoutRules()))
                    if (fault.rule == "cut" || fault.rule == "off the window" || fault.rule == "lost off the window" ||
                        fault.rule == "control off the window")
                        ADD_FAILURE() << kit::describe(fault);
            }
        }
    }
}

TEST_F(LongFrameScreensTest, AControlsWindowCentreLandsOnTheControl) {
    for (const Phone& phone : kPhones) {
        for (const Screen& screen : kScreens) {
            SCOPED_TRACE(std::string(phone.name) + " " + screen.name);
            open(phone, screen);
            for (const kit::ShownControl& control : kit::shownControls(scene())) {
                const engine::Vec2 centre(control.box.getMidX(), control.box.getMidY());
                const engine::Vec2 world = director()->convertFrameToWorld(centre);
                EXPECT_TRUE(kit::worldBox(control.node).containsPoint(world))
                    << kit::typeName(control.node) << " at " << kit::boxText(control.box);
            }
        }
    }
}

TEST_F(LongFrameScreensTest, ATapOnTheHomeMenuButtonsWindowCentreOpensTheSideMenu) {
    for (const Phone& phone : kPhones) {
        SCOPED_TRACE(phone.name);
        open(phone, kScreens[0]);
        auto* homeLayer = dynamic_cast<HomeScene*>(findByTag(LayerTag::kHome));
        ASSERT_NE(homeLayer, nullptr);
        ASSERT_NE(homeLayer->getSideMenuButton(), nullptr);
        const engine::Rect box = homeLayer->getSideMenuButton()->getWindowBox();
        // The window pixel goes through the same mapping a host's touch does.
        tap(director()->convertFrameToWorld(engine::Vec2(box.getMidX(), box.getMidY())));
        advance(1.0);
        EXPECT_NE(findByType<SideMenuLayer>(), nullptr);
    }
}

}  // namespace

TEST_F(LongFrameScreensTest, TurningA20To9PhoneRebuildsTheScreenWholeOnItsNewShape) {
    GameApplication* game = app();
    if (game == nullptr)
        GTEST_SKIP() << "no application object";
    const struct {
        const char* name;
        int tag;
        int orientation;
        engine::Size frame;
    } turns[] = {
        {"home to landscape", LayerTag::kHome, 2, {2400, 1080}},
        {"home to portrait", LayerTag::kHome, 1, {1080, 2400}},
        {"table to landscape", LayerTag::kGamePlay, 2, {2400, 1080}},
        {"table to portrait", LayerTag::kGamePlay, 1, {1080, 2400}},
    };
    for (const auto& turn : turns) {
        SCOPED_TRACE(turn.name);
        // The phone was held the other way, its screen laid out by the game's own routes.
        open({"before the turn", {turn.frame.height, turn.frame.width}, 3 - turn.orientation}, kScreens[0]);
        Common::CURRENT_LAYER_TAG = turn.tag;
        Common::CURRENT_ORIENTATION = turn.orientation;
        Common::IS_ORIENTATION_CHANGED = true;
        game->onScreenSizeChanged(static_cast<int>(turn.frame.width), static_cast<int>(turn.frame.height));
        advance(1.5);
        ASSERT_NE(findByTag(turn.tag), nullptr);
        const engine::Rect drawn = drawnPart();
        EXPECT_NEAR(std::max(drawn.size.width, drawn.size.height) / std::min(drawn.size.width, drawn.size.height),
                    16.0f / 9.0f, 0.01f);
        for (const kit::ShownControl& control : kit::shownControls(scene()))
            EXPECT_TRUE(kit::inside(control.box, drawn))
                << kit::typeName(control.node) << " at " << kit::boxText(control.box) << " off " << kit::boxText(drawn);
    }
}
