// The captions of the screens' buttons and the titles of their dialogs, in every language and
// both orientations: each caption's letters stand in the middle of its button's face, whatever
// the text, its script (its marks above and below aside) or the button's scale, at a readable size; each dialog's title
// keeps clear of its close button and is drawn no smaller than the body it heads.
#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "app/CustomLayerColor.h"
#include "app/CustomMenuItemImage.h"
#include "app/LanguageManager.h"
#include "app/LayerTag.h"
#include "endgame/GameOverScene.h"
#include "endgame/SolutionScene.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/PageView.h"
#include "engine/Scene.h"
#include "help/GameExitPopUp.h"
#include "help/HowToPlayLayer.h"
#include "kit/LayoutBoxes.h"
#include "kit/ReadableScreenFixture.h"
#include "menus/CustomizeThemeLayer.h"
#include "menus/HomeScene.h"
#include "menus/NewGameStartLayer.h"
#include "menus/SettingLayer.h"
#include "menus/SideMenuLayer.h"
#include "table/GamePlayScene.h"

namespace {

// The screen's own layer, taken from the scene it was made in onto the test's scene.
CustomLayerColor* moveInto(engine::Scene* from, int tag, engine::Scene* to) {
    return static_cast<CustomLayerColor*>(kit::takeLayer(from, tag, to));
}

CustomLayerColor* home(engine::Scene* s) { return moveInto(HomeScene::scene(0), LayerTag::kHome, s); }
CustomLayerColor* table(engine::Scene* s) { return moveInto(GamePlayScene::scene(164, false), LayerTag::kGamePlay, s); }

struct CaptionScreen {
    const char* name;
    engine::Size design;  ///< the portrait design the screen is laid out on
    std::function<void(engine::Scene*)> open;
    double settle = 0;  ///< seconds more than the usual 1.5 before its buttons are all in
};

std::vector<CaptionScreen> captionScreens() {
    const engine::Size portrait(768, 1024);
    const engine::Size tableDesign(640, 1136);
    return {
        {"home", portrait, [](engine::Scene* s) { home(s); }},
        {"side menu", portrait, [](engine::Scene* s) { kit::openOver(home(s), SideMenuLayer::create()); }},
        {"exit", portrait, [](engine::Scene* s) { kit::openOver(home(s), GameExitPopUp::create(), 1); }},
        {"new deal", portrait,
         [](engine::Scene* s) {
             kit::openOver(home(s), NewGameStartLayer::create(false, 0, LayerTag::kHome, false, false, true, true));
         }},
        {"deal-type question", portrait,
         [](engine::Scene* s) {
             CustomLayerColor* menu = kit::openOver(home(s), SideMenuLayer::create());
             kit::openOver(
                 kit::openOver(menu, SettingLayer::create(LayerTag::kSideMenu, 0)),
                 NewGameStartLayer::create(true, LayerTag::kSideMenu, LayerTag::kSetting, false, true, false, true),
                 20);
         }},
        {"theme chooser", portrait,
         [](engine::Scene* s) {
             CustomLayerColor* menu = kit::openOver(home(s), SideMenuLayer::create());
             kit::openOver(kit::openOver(menu, SettingLayer::create(LayerTag::kSideMenu, 0)),
                           CustomizeThemeLayer::create());
         }},
        {"tutorial's option screen", portrait,
         [](engine::Scene* s) {
             CustomLayerColor* menu = kit::openOver(home(s), SideMenuLayer::create());
             HowToPlayLayer* tutorial = kit::openOver(menu, HowToPlayLayer::create(LayerTag::kSideMenu, false), 1);
             tutorial->getPageView()->setCurrentPageIndex(5);
             tutorial->loadOptionScreen1(nullptr);
         }},
        // The result screen runs as its own scene, as the play screen hands over to it.
        {"result", portrait,
         [](engine::Scene*) {
             engine::Director::getInstance()->replaceScene(
                 GameOverScene::scene(164, 5230, 312, 97, false, "", {}, true, false, true, false));
         },
         2.5},
        {"table with its auto-complete button", tableDesign,
         [](engine::Scene* s) {
             CustomLayerColor* play = table(s);
             // The button as the table shows it once every card may go home.
             const std::string caption = LanguageManager::getInstance()->getStringForKey("auto_complete");
             for (CustomMenuItemImage* button : kit::findAllByType<CustomMenuItemImage>(play))
                 if (button->getLabel() != nullptr && button->getLabel()->getString() == caption)
                     button->setVisible(true);
         }},
        {"restart question", tableDesign,
         [](engine::Scene* s) {
             kit::openOver(table(s),
                           NewGameStartLayer::create(false, 0, LayerTag::kOption, false, false, false, false));
         }},
        {"replay's dialog", portrait,
         [](engine::Scene* s) {
             if (auto* replay = dynamic_cast<SolutionScene*>(
                     moveInto(SolutionScene::scene(164, "", true), LayerTag::kSolution, s)))
                 replay->ShowPopup(false);
         }},
    };
}

// The caption's ink centre and its line box, against its button, on the window.
struct CaptionPlace {
    float offCentre = 0;  ///< pixels the ink's middle stands above (+) or below (-) the face's
    float linesOff = 0;   ///< the same for the middle of its lines
    float height = 0;     ///< the button's height, in pixels
    float line = 0;       ///< the caption's line box, in pixels
    bool onFace = false;  ///< whether the ink lies on the button at all
};

CaptionPlace placeOf(const CustomMenuItemImage* button) {
    const engine::Label* label = button->getLabel();
    const engine::Rect ink = label->getInkRect();
    CaptionPlace place;
    // Through the world into the button's own space, which a turn or a scale of the button leaves alone.
    const engine::Vec2 low =
        button->convertToNodeSpace(label->convertToWorldSpace(engine::Vec2(ink.getMidX(), ink.getMinY())));
    const engine::Vec2 high =
        button->convertToNodeSpace(label->convertToWorldSpace(engine::Vec2(ink.getMidX(), ink.getMaxY())));
    const engine::Size size = button->getContentSize();
    place.onFace = low.y >= 0 && high.y <= size.height && low.x >= 0 && low.x <= size.width;
    const engine::AffineTransform t = button->getNodeToWorldTransform();
    const float pixels = std::sqrt(t.c * t.c + t.d * t.d) * engine::Director::getInstance()->getScaleY();
    place.offCentre = ((low.y + high.y) / 2 - size.height / 2) * pixels;
    const engine::Rect laidOut = label->getTextRect();
    place.linesOff = (button->convertToNodeSpace(label->convertToWorldSpace(engine::Vec2(0, laidOut.getMidY()))).y -
                      size.height / 2) *
                     pixels;
    place.height = size.height * pixels;
    const engine::AffineTransform l = label->getNodeToWorldTransform();
    const float lines = static_cast<float>(std::max(1, label->getStringNumLines()));
    place.line = label->getTextRect().size.height / lines * std::sqrt(l.c * l.c + l.d * l.d) *
                 engine::Director::getInstance()->getScaleY();
    return place;
}

class ButtonCaptionsTest : public kit::ReadableScreenTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(ButtonCaptionsTest, EveryCaptionStandsInTheMiddleOfItsButtonAtAReadableSize) {
    const char* code = GetParam();
    for (const CaptionScreen& screen : captionScreens()) {
        for (const int orientation : {1, 2}) {
            const std::string where = std::string(screen.name) + ", " + ReadableScreenTest::where(code, orientation);
            SCOPED_TRACE(where);
            openIn(code, orientation, screen.open, screen.design);
            advance(screen.settle);
            engine::Node* shown = engine::Director::getInstance()->getRunningScene();
            int captions = 0;
            for (CustomMenuItemImage* button : kit::findAllByType<CustomMenuItemImage>(shown)) {
                if (button->getLabel() == nullptr || button->getLabel()->getString().empty() ||
                    !kit::shownOnScreen(button))
                    continue;
                const CaptionPlace place = placeOf(button);
                // A caption written under or beside its button (the settings' switches) is not on its face.
                if (!place.onFace)
                    continue;
                ++captions;
                const std::string text = button->getLabel()->getString();
                // Centred by its letters' ink; a script whose marks stand above or below its
                // letters (Thai, Devanagari) by its lines, within a twentieth of the height.
                EXPECT_TRUE(std::fabs(place.offCentre) <= 2.0f || std::fabs(place.linesOff) <= 0.05f * place.height)
                    << "\"" << text << "\" stands " << place.offCentre << " pixels off its button's middle, its lines "
                    << place.linesOff;
                EXPECT_GE(place.line, 18.0f) << "\"" << text << "\" has a line " << place.line << " pixels high";
            }
            EXPECT_GT(captions, 0) << "no caption read";
            kit::drawIfAsked("captions-" + std::string(screen.name) + "-" + code +
                                 (orientation == 2 ? "-landscape" : "-portrait"),
                             code);
        }
    }
}

// A dialog's title, its body and its close button, as a face of a dialog shows them.
struct DialogFace {
    const char* name;
    engine::Size design;
    std::function<void(engine::Scene*)> open;
    /// The title, the body (null when the face shows none) and the close button, once open.
    std::function<void(engine::Node*, engine::Label*&, engine::Label*&, engine::Node*&)> parts;
};

void newDealParts(engine::Node* root, engine::Label*& title, engine::Label*& body, engine::Node*& close) {
    NewGameStartLayer* dialog = kit::findByType<NewGameStartLayer>(root);
    ASSERT_NE(dialog, nullptr);
    title = dialog->getTitleLabel();
    body = kit::shownOnScreen(dialog->getMessageLabel()) ? dialog->getMessageLabel() : nullptr;
    close = dialog->getCloseButton();
}

void replayParts(engine::Node* root, engine::Label*& title, engine::Label*& body, engine::Node*& close) {
    SolutionScene* replay = kit::findByType<SolutionScene>(root);
    ASSERT_NE(replay, nullptr);
    ASSERT_NE(replay->getPopupSprite(), nullptr);
    title = dynamic_cast<engine::Label*>(kit::findByName(replay->getPopupSprite(), "dialog_title"));
    body = dynamic_cast<engine::Label*>(kit::findByName(replay->getPopupSprite(), "dialog_message"));
    close = kit::findByName(replay->getPopupSprite(), "close");
}

std::vector<DialogFace> dialogFaces() {
    const engine::Size portrait(768, 1024);
    const engine::Size tableDesign(640, 1136);
    auto newDeal = [](bool onTable, bool askMode, int openerTag, bool randomDeal, bool entryTitle, bool newDealMode) {
        return [=](engine::Scene* s) {
            CustomLayerColor* opener = onTable ? table(s) : home(s);
            kit::openOver(opener, NewGameStartLayer::create(askMode, LayerTag::kSideMenu, openerTag, false, randomDeal,
                                                            entryTitle, newDealMode));
        };
    };
    auto replay = [](bool ended) {
        return [ended](engine::Scene* s) {
            if (auto* shown =
                    dynamic_cast<SolutionScene*>(moveInto(SolutionScene::scene(164, "", true), LayerTag::kSolution, s)))
                shown->ShowPopup(ended);
        };
    };
    return {
        {"restart question", tableDesign, newDeal(true, false, LayerTag::kOption, false, false, false), newDealParts},
        {"number entry", portrait, newDeal(false, false, LayerTag::kHome, false, false, true), newDealParts},
        {"number entry titled", portrait, newDeal(false, false, LayerTag::kHome, false, true, true), newDealParts},
        {"random start confirmation", tableDesign, newDeal(true, false, LayerTag::kOption, true, false, true),
         newDealParts},
        {"start confirmation over the bookmarks", portrait,
         newDeal(false, false, LayerTag::kBookmark, false, false, true), newDealParts},
        {"deal-type question", portrait, newDeal(false, true, LayerTag::kSetting, true, false, true), newDealParts},
        {"replay's dialog after its end", portrait, replay(true), replayParts},
        {"replay's dialog after a stop", portrait, replay(false), replayParts},
    };
}

// The height the label's letters are drawn at on the window, in pixels.
float drawnSize(const engine::Label* label) {
    const engine::AffineTransform t = label->getNodeToWorldTransform();
    return label->getFontSize() * std::sqrt(t.c * t.c + t.d * t.d) * engine::Director::getInstance()->getScaleY();
}

class DialogTitlesTest : public kit::ReadableScreenTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(DialogTitlesTest, ATitleKeepsClearOfTheCloseButtonAndIsNoSmallerThanItsBody) {
    const char* code = GetParam();
    for (const DialogFace& face : dialogFaces()) {
        for (const int orientation : {1, 2}) {
            SCOPED_TRACE(std::string(face.name) + ", " + ReadableScreenTest::where(code, orientation));
            openIn(code, orientation, face.open, face.design);
            engine::Label* title = nullptr;
            engine::Label* body = nullptr;
            engine::Node* close = nullptr;
            face.parts(scene(), title, body, close);
            ASSERT_NE(title, nullptr);
            ASSERT_NE(close, nullptr);
            // Window boxes, y down: the title ends well short of the button, or stands under it.
            const engine::Rect words = title->getWindowBox();
            const engine::Rect button = close->getWindowBox();
            EXPECT_TRUE(words.getMaxX() + 8 <= button.getMinX() || words.getMinY() >= button.getMaxY())
                << "\"" << title->getString() << "\" " << kit::boxText(words) << " reaches the close button "
                << kit::boxText(button);
            EXPECT_GE(drawnSize(title), 13.0f) << "\"" << title->getString() << "\"";
            if (body != nullptr) {
                EXPECT_GE(drawnSize(title) + 0.01f, drawnSize(body))
                    << "\"" << title->getString() << "\" is drawn at " << drawnSize(title) << " pixels, its body at "
                    << drawnSize(body);
                EXPECT_FALSE(kit::overlaps(words, body->getWindowBox()))
                    << "\"" << title->getString() << "\" " << kit::boxText(words) << " meets its body "
                    << kit::boxText(body->getWindowBox());
            }
            kit::drawIfAsked("titles-" + std::string(face.name) + "-" + code +
                                 (orientation == 2 ? "-landscape" : "-portrait"),
                             code);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, DialogTitlesTest, ::testing::ValuesIn(kit::kLanguageCodes),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
                             return name;
                         });

INSTANTIATE_TEST_SUITE_P(Languages, ButtonCaptionsTest, ::testing::ValuesIn(kit::kLanguageCodes),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
                             return name;
                         });

}  // namespace
