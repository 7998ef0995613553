// The exit confirmation's two answers in every language and both orientations: the same
// size, level with each other, inside the screen, their words on their own buttons.
#include <gtest/gtest.h>
#include <string>

#include "app/CustomLayerColor.h"
#include "app/CustomMenuItemImage.h"
#include "app/LanguageManager.h"
#include "app/LayerTag.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "help/GameExitPopUp.h"
#include "kit/ReadableScreenFixture.h"
#include "menus/HomeScene.h"

namespace {

// Opens the home screen with the exit confirmation on top, once for each language code in each of
// the orientations 1 and 2, and measures the two answer buttons. A button is found by the words it
// shows, looked up in the language table at the moment of the search, so the language has to be
// set before. Size and level are compared on rectangles worked out from the button's own
// properties, while the checks against the screen and the label use the kit's world boxes.
CustomMenuItemImage* buttonSaying(engine::Node* root, const std::string& key) {
    const std::string shown = LanguageManager::getInstance()->getStringForKey(key);
    for (CustomMenuItemImage* button : kit::findAllByType<CustomMenuItemImage>(root))
        if (button->getLabel() != nullptr && button->getLabel()->getString() == shown)
            return button;
    return nullptr;
}

// The button's rectangle in its parent's space as it stands at rest: the back button's
// attention wiggle turns it now and then, which says nothing of its size or place.
engine::Rect atRest(const CustomMenuItemImage* button) {
    const engine::Size size(button->getContentSize().width * button->getScaleX(),
                            button->getContentSize().height * button->getScaleY());
    // The position marks the anchor point, so the corner lies back from it by the anchor's share
    // of the scaled size. A button 200 wide at scale 0.5 with anchor 0.5 and x 300 is 100 wide and
    // starts at 250.
    const engine::Vec2 corner = button->getPosition() - engine::Vec2(button->getAnchorPoint().x * size.width,
                                                                     button->getAnchorPoint().y * size.height);
    return engine::Rect(corner, size);
}

using ExitConfirmationLayoutTest = kit::ReadableScreenTest;

TEST_F(ExitConfirmationLayoutTest, TheTwoAnswersAreOfOneSizeAndLevel) {
    for (const std::string code : kit::kLanguageCodes) {
        for (const int orientation : {1, 2}) {
            const std::string where = ExitConfirmationLayoutTest::where(code, orientation);
            SCOPED_TRACE(where);
            openIn(code, orientation, [](engine::Scene* s) {
                engine::Node* home = HomeScene::scene(0)->getChildByTag(LayerTag::kHome);
                // Inside a lambda a failed ASSERT leaves only the lambda and the test body runs
                // on, so the two buttons get null checks of their own below.
                ASSERT_NE(home, nullptr);
                // Leaving the old scene drops that parent's reference, so this one keeps the layer
                // alive until the new scene holds it; the release below balances it.
                home->retain();
                home->removeFromParent();
                s->addChild(home);
                home->release();
                // With its back key off, the home layer does not answer a back press meant for the
                // confirmation above it.
                static_cast<CustomLayerColor*>(home)->setKeyBackEnable(false);
                home->addChild(GameExitPopUp::create(), 1);
            });
            CustomMenuItemImage* exit = buttonSaying(scene(), "exit");
            CustomMenuItemImage* back = buttonSaying(scene(), "back_to_game");
            ASSERT_NE(exit, nullptr);
            ASSERT_NE(back, nullptr);
            const engine::Rect leave = atRest(exit);
            const engine::Rect stay = atRest(back);
            EXPECT_NEAR(leave.size.width, stay.size.width, 1.0f) << where;
            EXPECT_NEAR(leave.size.height, stay.size.height, 1.0f) << where;
            EXPECT_NEAR(leave.getMidY(), stay.getMidY(), 1.0f) << where << ": the answers are not level";
            EXPECT_LE(kit::overlapDepth(leave, stay), 0.0f) << where;
            for (CustomMenuItemImage* button : {exit, back}) {
                EXPECT_EQ(kit::overhang(kit::worldBox(button), kit::visibleArea()), 0.0f) << where;
                // The words may stick out of their button by up to one unit, while the button
                // itself gets no such allowance against the screen.
                EXPECT_LE(kit::overhang(kit::textBox(button->getLabel()), kit::worldBox(button)), 1.0f) << where;
            }
        }
    }
}

}  // namespace
