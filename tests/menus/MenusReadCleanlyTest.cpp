// The menus' screens read cleanly in every language and both orientations: no text on a
// header, under a close or apply button or a ribbon; no button cut by the screen's edge;
// no caption or suggestion shrunk past reading; a pressed row that stays legible; one
// dialog at a time over the theme chooser. Boxes are read from the node tree.
#include <functional>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

#include "app/Common.h"
#include "app/CustomLayerColor.h"
#include "app/CustomMenuItemImage.h"
#include "app/GameManager.h"
#include "app/GenericPopUpScreen.h"
#include "app/LanguageManager.h"
#include "app/LayerTag.h"
#include "app/UserDataHandler.h"
#include "engine/Button.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "kit/ReadableScreenFixture.h"
#include "kit/ScreenLayout.h"
#include "menus/CardManager.h"
#include "menus/CustomizeThemeLayer.h"
#include "menus/HomeScene.h"
#include "menus/NewGameStartLayer.h"
#include "menus/OptionLayer.h"
#include "menus/SettingLayer.h"
#include "menus/SideMenuLayer.h"
#include "table/GamePlayScene.h"

namespace {

// These tests open real menu screens and measure their boxes in world coordinates. The small
// opener functions put a screen on the test's scene and build on each other, so the settings bring
// the side menu and the home screen with them. everywhere() runs an opener and then a check for
// each language and orientation. The check finds its screen again through scene(), because the
// opener hands nothing back. Labels and buttons are looked up by their text in the current
// language, so text() has to be called inside the check, after openIn.
std::string text(const std::string& key) { return LanguageManager::getInstance()->getStringForKey(key); }

// The layer of a scene the game builds, moved onto the test's scene.
engine::Node* moveLayer(engine::Scene* from, int tag, engine::Scene* to) { return kit::takeLayer(from, tag, to); }

// HomeScene::scene(0) builds a whole scene; its layer tagged kHome is taken out and put on s. The
// cast gives null when the layer under that tag is not a HomeScene.
HomeScene* homeOn(engine::Scene* s) {
    return dynamic_cast<HomeScene*>(moveLayer(HomeScene::scene(0), LayerTag::kHome, s));
}
// Each call builds a new home screen to open the menu over, so a search from scene() also meets
// the home screen's nodes.
SideMenuLayer* sideMenuOn(engine::Scene* s) { return kit::openOver(homeOn(s), SideMenuLayer::create()); }
// Three layers end up stacked: home, side menu, settings. A check on the settings should search
// from the SettingLayer, not from the scene.
SettingLayer* settingsOn(engine::Scene* s) {
    return kit::openOver(sideMenuOn(s), SettingLayer::create(LayerTag::kSideMenu, 0));
}
// Deal 164 is fixed here because the options test looks for "#164" in the deal line. Change both
// together.
GamePlayScene* tableOn(engine::Scene* s) {
    return dynamic_cast<GamePlayScene*>(moveLayer(GamePlayScene::scene(164, false), LayerTag::kGamePlay, s));
}

// The whole string must match, so "random" does not find "random #164". Labels that are not shown
// on screen are passed over, and null comes back when none is left, which is why the callers
// assert on it.
engine::Label* shownLabel(engine::Node* root, const std::string& shown) {
    for (engine::Label* label : kit::findAllByType<engine::Label>(root))
        if (label->getString() == shown && kit::shownOnScreen(label))
            return label;
    return nullptr;
}

// Matches the caption only and, unlike shownLabel, does not ask whether the button is on screen.
// Buttons that carry only a picture have no label and are skipped.
CustomMenuItemImage* buttonSaying(engine::Node* root, const std::string& shown) {
    for (CustomMenuItemImage* button : kit::findAllByType<CustomMenuItemImage>(root))
        if (button->getLabel() != nullptr && button->getLabel()->getString() == shown)
            return button;
    return nullptr;
}

// How high the label's letters are drawn, in world points.
float drawnFontSize(const engine::Label* label) {
    // The label's own height leaves out the scales of the label and its parents, while the world
    // box includes them, so their ratio is the whole scale. A 40 point font in a label 50 high
    // that is drawn 25 high gives 40 * 25 / 50 = 20.
    const float own = label->getContentSize().height;
    // A label without height gives 0 instead of a division by zero, and 0 then fails a minimum
    // size check.
    return own > 0 ? label->getFontSize() * kit::worldBox(label).size.height / own : 0.0f;
}

class MenusReadCleanlyTest : public kit::ReadableScreenTest {
protected:
    // The base fixture may skip the test, and a skip only leaves the base's own SetUp. The check
    // after it keeps this one from going on to the game's singletons.
    void SetUp() override {
        kit::ReadableScreenTest::SetUp();
        if (IsSkipped())
            return;
        // Both values are set before a screen is opened, so that every screen in these tests is
        // built from the same state.
        GameManager::getInstance()->setHasShownEducateTheme(true);
        GameManager::getInstance()->m_crossPromotionalMsg = "";
    }

    /// Runs the check for every language in both orientations.
    void everywhere(const std::function<void(engine::Scene*)>& open,
                    const std::function<void(const std::string&)>& check,
                    engine::Size portraitDesign = engine::Size(768, 1024)) {
        for (const std::string code : kit::kLanguageCodes) {
            // 1 is portrait and 2 is landscape.
            for (const int orientation : {1, 2}) {
                const std::string place = where(code, orientation);
                // A failed ASSERT in open or check leaves only that lambda, so the loops go on to
                // the next place. The trace tells which language and orientation a failure belongs
                // to.
                SCOPED_TRACE(place);
                openIn(code, orientation, open, portraitDesign);
                check(place);
            }
        }
    }
};

// Rectangles that must stay apart on one screen, each pair named.
struct Apart {
    // A bare pointer, not a copy: the callers pass string literals, which outlive the list of
    // pairs.
    const char* what;
    engine::Rect a;
    engine::Rect b;
};

// An overlap up to one point deep still counts as apart, so rounding at touching edges does not
// fail. EXPECT rather than ASSERT lets one run report each pair that meets.
void expectApart(const std::string& where, const std::vector<Apart>& pairs) {
    for (const Apart& pair : pairs)
        EXPECT_LE(kit::overlapDepth(pair.a, pair.b), 1.0f)
            << where << ": " << pair.what << " " << kit::boxText(pair.a) << " meets " << kit::boxText(pair.b);
}

// Measures both deal type buttons and, separately, their captions against the header, then the
// captions against each other.
TEST_F(MenusReadCleanlyTest, SettingsDealTypeButtonsAndCaptionsStandClearOfThePreferencesHeader) {
    everywhere([](engine::Scene* s) { settingsOn(s); },
               [this](const std::string& where) {
                   // The side menu under the settings has rows of the same words in some languages.
                   auto* settings = kit::findByType<SettingLayer>(scene());
                   ASSERT_NE(settings, nullptr);
                   engine::Label* heading = shownLabel(settings, text("pref"));
                   CustomMenuItemImage* random = buttonSaying(settings, text("random"));
                   CustomMenuItemImage* numbered = buttonSaying(settings, text("numbered"));
                   ASSERT_NE(heading, nullptr);
                   ASSERT_NE(random, nullptr);
                   ASSERT_NE(numbered, nullptr);
                   // The heading's parent is taken as the header, so the buttons must clear the
                   // whole strip and not only its words.
                   const engine::Rect header = kit::worldBox(heading->getParent());
                   // A caption can reach past its button's box, so a button that clears the header
                   // does not prove that its caption does.
                   const engine::Rect randomCaption = kit::textBox(random->getLabel());
                   const engine::Rect numberedCaption = kit::textBox(numbered->getLabel());
                   expectApart(where, {{"the random button and the header", kit::worldBox(random), header},
                                       {"the numbered button and the header", kit::worldBox(numbered), header},
                                       {"\"random\" and the header", randomCaption, header},
                                       {"\"numbered\" and the header", numberedCaption, header},
                                       {"the two captions", randomCaption, numberedCaption}});
                   // A caption may take the room beside its button; it is not shrunk past reading.
                   for (CustomMenuItemImage* button : {random, numbered})
                       EXPECT_GE(button->getLabel()->getScale(), 0.75f)
                           << where << ": \"" << button->getLabel()->getString() << "\"";
               });
}

TEST_F(MenusReadCleanlyTest, TheRandomDealOfferStandsClearOfTheCloseButton) {
    everywhere(
        [](engine::Scene* s) {
            // The dialog is opened over the home screen, and a failed open stops the lambda before
            // the null pointer is used.
            NewGameStartLayer* dialog = kit::openOver(
                homeOn(s), NewGameStartLayer::create(false, 0, LayerTag::kHome, false, false, true, true));
            ASSERT_NE(dialog, nullptr);
            // The offer is looked up as a label shown on screen, so the dialog has to be switched
            // to it before the check runs.
            dialog->showRandomDealText();
        },
        [this](const std::string& where) {
            auto* dialog = kit::findByType<NewGameStartLayer>(scene());
            ASSERT_NE(dialog, nullptr);
            engine::Label* offer = shownLabel(scene(), text("random_deal_txt"));
            ASSERT_NE(offer, nullptr);
            const engine::Rect box = kit::textBox(offer);
            expectApart(where, {{"the offer and the close button", box, kit::worldBox(dialog->getCloseButton())},
                                {"the offer and the start button", box, kit::worldBox(dialog->getYesButton())}});
            // Clearing the two buttons is not enough, since the text could still run out of the
            // dialog. One point past the panel is allowed.
            EXPECT_LE(kit::overhang(box, kit::worldBox(dialog->getPanel())), 1.0f) << where << kit::boxText(box);
        });
}

TEST_F(MenusReadCleanlyTest, TheCardStyleToastsTextStandsClearOfItsApplyButton) {
    everywhere(
        [](engine::Scene* s) {
            s->addChild(kit::CountingLayer::create());
            // The call names no parent for the toast, so the check below searches the whole scene
            // for its text and button.
            CardManager::getInstance()->showPopUpAfterDownloadingCards(1);
        },
        [this](const std::string& where) {
            engine::Label* message = shownLabel(scene(), text("card_dwnload_toast"));
            CustomMenuItemImage* apply = buttonSaying(scene(), text("apply"));
            ASSERT_NE(message, nullptr);
            ASSERT_NE(apply, nullptr);
            const engine::Rect box = kit::textBox(message);
            expectApart(where, {{"the toast's text and its apply button", box, kit::worldBox(apply)}});
            EXPECT_LE(kit::overhang(box, kit::worldBox(message->getParent())), 1.0f) << where << kit::boxText(box);
            // One point of overhang is allowed against the toast's own box above, but none against
            // the edge of the screen.
            EXPECT_LE(kit::overhang(box, kit::visibleArea()), 0.0f) << where << kit::boxText(box);
        });
}

TEST_F(MenusReadCleanlyTest, HomeChallengeStandsClearOfItsRibbonAndTheMenuButtonsAreWhole) {
    everywhere([](engine::Scene* s) { homeOn(s); },
               [this](const std::string& where) {
                   auto* home = kit::findByType<HomeScene>(scene());
                   ASSERT_NE(home, nullptr);
                   CustomMenuItemImage* challenge = home->getChallengeButton();
                   ASSERT_NE(challenge, nullptr);
                   // The ribbon is recognised only by being a sprite child at local z-order 2, and
                   // the last match wins. Moving it to another z-order in the home screen makes
                   // the assert after the loop fail.
                   const engine::Node* ribbon = nullptr;
                   for (const engine::Node* child : challenge->getChildren())
                       if (child->getLocalZOrder() == 2 && dynamic_cast<const engine::Sprite*>(child) != nullptr)
                           ribbon = child;
                   ASSERT_NE(ribbon, nullptr);
                   expectApart(where, {{"\"challenge\" and the SOON ribbon", kit::textBox(challenge->getLabel()),
                                        kit::worldBox(ribbon)}});
                   const engine::Rect menuButton = kit::worldBox(home->getSideMenuButton());
                   EXPECT_EQ(kit::overhang(menuButton, kit::visibleArea()), 0.0f) << where << kit::boxText(menuButton);
                   // The side menu's close arrow, once it has slid in.
                   SideMenuLayer* side = kit::openOver(home, SideMenuLayer::create());
                   // In the side menu's own tests the slide is over after 0.35 seconds. Measured
                   // earlier, the arrow could still be partly off the screen.
                   advance(1.0);
                   const engine::Rect close = kit::worldBox(side->getCloseButton());
                   EXPECT_EQ(kit::overhang(close, kit::visibleArea()), 0.0f) << where << kit::boxText(close);
               });
}

// Presses one row in each of three themes and compares its colours with the panel's. Colours are
// measured here, not places, so English in portrait serves for all.
TEST_F(MenusReadCleanlyTest, APressedSideMenuRowStaysLegibleInEveryTheme) {
    for (const int theme : {1, 2, 3}) {
        SCOPED_TRACE(theme);
        // Assigned before openIn, so the menu is created with the theme already changed.
        Common::CURRENT_THEME = theme;
        openIn("en", 1, [](engine::Scene* s) { sideMenuOn(s); });
        auto* side = kit::findByType<SideMenuLayer>(scene());
        ASSERT_NE(side, nullptr);
        // Row 12 is the settings row. A row's icon carries the same tag as the row itself, and its
        // caption is the child named "text".
        engine::LayerColor* row = side->getRow(12);
        ASSERT_NE(row, nullptr);
        engine::Node* label = row->getChildByName("text");
        engine::Node* icon = row->getChildByTag(12);
        ASSERT_NE(label, nullptr);
        ASSERT_NE(icon, nullptr);
        touchDown(kit::worldCentre(row));
        // Without this, a touch that missed the row would leave the colours of an unpressed row to
        // be measured.
        ASSERT_TRUE(side->isTapPending());
        const engine::Color3B panel = side->getPanel()->getColor();
        // The rows' text is large (over 24 points): 3 to 1 is the least contrast that reads.
        EXPECT_GE(kit::contrast(label->getColor(), panel), 3.0f) << "text " << int(label->getColor().r);
        EXPECT_GE(kit::contrast(icon->getColor(), panel), 3.0f) << "icon " << int(icon->getColor().r);
        EXPECT_NE(label->getColor(), engine::Color3B::WHITE) << "a pressed row looks pressed";
        // A release here would run the row and open the settings. The cancel ends the touch
        // without that, before the next theme opens a new screen.
        touchCancel(kit::worldCentre(row));
    }
}

// Redraws the suggestion box until all five suggestions have come up, and measures each one the
// first time it appears.
TEST_F(MenusReadCleanlyTest, EverySideMenuSuggestionIsWrittenLargeEnoughAndInsideItsBox) {
    everywhere([](engine::Scene* s) { sideMenuOn(s); },
               [this](const std::string& where) {
                   auto* side = kit::findByType<SideMenuLayer>(scene());
                   ASSERT_NE(side, nullptr);
                   // Before any sign-in every one of the five suggestions can be drawn.
                   std::set<int> seen;
                   // The draw is random, so the loop has a limit. If the five came up equally
                   // often, the chance that one is still unseen after 300 draws would be below
                   // 10^-28.
                   for (int draw = 0; draw < 300 && seen.size() < 5; ++draw) {
                       ASSERT_FALSE(side->getEmphasisMenu()->getChildren().empty());
                       // Read again on every turn, because a redraw replaces the box with a new
                       // one.
                       auto* box = dynamic_cast<CustomMenuItemImage*>(side->getEmphasisMenu()->getChildren().front());
                       ASSERT_NE(box, nullptr);
                       ASSERT_NE(box->getLabel(), nullptr);
                       // insert() reports true only for a tag not seen before, so repeats are not
                       // measured again.
                       if (seen.insert(box->getTag()).second) {
                           // For a box 100 points high the text is written at 18 points, and the
                           // least size accepted is 0.75 * 18 = 13.5.
                           const engine::Rect button = kit::worldBox(box);
                           // Written at 0.18 of the box's height; a long text wraps before it
                           // shrinks, and never below three quarters of that.
                           EXPECT_GE(drawnFontSize(box->getLabel()), 0.75f * 0.18f * button.size.height)
                               << where << ": \"" << box->getLabel()->getString() << "\"";
                           const engine::Rect words = kit::textBox(box->getLabel());
                           EXPECT_LE(kit::overhang(words, button), 1.0f) << where << kit::boxText(words);
                       }
                       // Redrawn at the end of the turn, so that the box the menu opened with is
                       // measured too.
                       side->reDrawEmphasisComponents();
                   }
                   // A suggestion that never came up would have been measured by nobody, and the
                   // loop alone would not show it.
                   EXPECT_EQ(seen.size(), 5u) << where;
               });
}

TEST_F(MenusReadCleanlyTest, TheOptionsMenuStandsOffTheEdgesAndClearOfTheDealLine) {
    // The size given as the last argument replaces the default portrait design of 768 by 1024 with
    // a narrower, taller one of 640 by 1136.
    everywhere(
        [](engine::Scene* s) {
            GamePlayScene* play = tableOn(s);
            ASSERT_NE(play, nullptr);
            kit::openOver(play, OptionLayer::create(play, true));
        },
        [this](const std::string& where) {
            auto* menu = kit::findByType<OptionLayer>(scene());
            ASSERT_NE(menu, nullptr);
            const engine::Rect panel = kit::worldBox(menu->getMenuPanel());
            const engine::Rect visible = kit::visibleArea();
            EXPECT_EQ(kit::overhang(panel, visible), 0.0f) << where << kit::boxText(panel);
            // The 4 point margin is asked for at the left and bottom edges only. For the other two
            // it is enough that the panel does not leave the screen.
            EXPECT_GE(panel.getMinX() - visible.getMinX(), 4.0f) << where << kit::boxText(panel);
            EXPECT_GE(panel.getMinY() - visible.getMinY(), 4.0f) << where << kit::boxText(panel);
            // The deal line is the word for a random deal plus the number that tableOn opened the
            // table with.
            engine::Label* deal = shownLabel(scene(), text("random") + " #164");
            ASSERT_NE(deal, nullptr);
            expectApart(where, {{"the menu and the deal line", panel, kit::textBox(deal)}});
        },
        engine::Size(640, 1136));
}

// Takes the chooser's two headings in turn and compares each with the frame of the chosen theme
// and with the buttons on the panel.
TEST_F(MenusReadCleanlyTest, TheBackgroundHeadingStandsClearOfTheThemeTiles) {
    everywhere([](engine::Scene* s) { kit::openOver(settingsOn(s), CustomizeThemeLayer::create()); },
               [this](const std::string& where) {
                   auto* chooser = kit::findByType<CustomizeThemeLayer>(scene());
                   ASSERT_NE(chooser, nullptr);
                   for (const char* key : {"background", "face_card"}) {
                       engine::Label* heading = shownLabel(chooser, text(key));
                       ASSERT_NE(heading, nullptr) << key;
                       const engine::Rect words = kit::textBox(heading);
                       std::vector<Apart> pairs = {
                           {"the heading and the chosen theme's frame", words, kit::worldBox(chooser->getThemeMark())}};
                       // The buttons are collected from the panel instead of being named, so one
                       // added later is measured as well.
                       for (CustomMenuItemImage* button : kit::findAllByType<CustomMenuItemImage>(chooser->getPanel()))
                           pairs.push_back({"the heading and a button", words, kit::worldBox(button)});
                       expectApart(where + " " + key, pairs);
                   }
               });
}

// Raises the question over the chooser, checks its layout and that the chooser is out of sight,
// then closes it and expects the chooser back.
TEST_F(MenusReadCleanlyTest, TheNewCardStyleQuestionStandsAloneWithItsTextInsideItsPanel) {
    everywhere(
        [](engine::Scene* s) {
            CustomizeThemeLayer* chooser = kit::openOver(settingsOn(s), CustomizeThemeLayer::create());
            ASSERT_NE(chooser, nullptr);
            chooser->showPopUp(1);
        },
        [this](const std::string& where) {
            auto* chooser = kit::findByType<CustomizeThemeLayer>(scene());
            auto* question = kit::findByType<GenericPopUpScreen>(scene());
            ASSERT_NE(chooser, nullptr);
            ASSERT_NE(question, nullptr);
            engine::Label* message = question->getPrimaryDescription();
            ASSERT_NE(message, nullptr);
            const engine::Rect panel = kit::worldBox(question->getBackground());
            const engine::Rect words = kit::textBox(message);
            // The margin grows with the panel: at 500 points wide, the text must stay 20 points
            // from either side.
            const float margin = 0.04f * panel.size.width;
            EXPECT_GE(words.getMinX() - panel.getMinX(), margin) << where << kit::boxText(words);
            EXPECT_GE(panel.getMaxX() - words.getMaxX(), margin) << where << kit::boxText(words);
            ASSERT_NE(question->getTitle(), nullptr);
            ASSERT_NE(question->getCrossButton(), nullptr);
            expectApart(where, {{"the question's title and its close button", kit::textBox(question->getTitle()),
                                 kit::worldBox(question->getCrossButton())}});
            // One dialog at a time: the chooser, with its own close button, waits under the question.
            int closeButtons = 0;
            // The chooser's close button is known by having neither a caption nor a tag. It may
            // stay in the tree under the question, as only buttons shown on screen are counted.
            for (CustomMenuItemImage* button : kit::findAllByType<CustomMenuItemImage>(chooser->getPanel()))
                if (button->getLabel() == nullptr && button->getTag() == engine::Node::INVALID_TAG &&
                    kit::shownOnScreen(button))
                    ++closeButtons;
            EXPECT_EQ(closeButtons, 0) << where << ": the chooser's close button shows under the question";
            // The question's cross is answered by the chooser, so its handler is called directly.
            // Half a second then passes before the chooser's panel must be visible again.
            chooser->onCrossButtonClicked(question);
            advance(0.5);
            EXPECT_TRUE(kit::shownOnScreen(chooser->getPanel())) << where << ": the chooser comes back";
        });
}

}  // namespace
