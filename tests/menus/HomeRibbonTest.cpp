// The home screen's ribbon on the challenge button says "soon" in every language, whole
// and readable on the ribbon, with the challenge's word clear of it, in both orientations.
#include <gtest/gtest.h>
#include <string>

#include "app/Common.h"
#include "app/CustomMenuItemImage.h"
#include "app/LanguageManager.h"
#include "app/LayerTag.h"
#include "app/UserDataHandler.h"
#include "engine/Label.h"
#include "engine/Scale9Sprite.h"
#include "kit/LayoutBoxes.h"
#include "kit/ReadableScreenFixture.h"
#include "kit/ScreenLayout.h"
#include "menus/HomeScene.h"

namespace {

// Opens the home screen for every language code in both orientations and measures where the
// ribbon, its label and the challenge button's own label end up. Language and orientation are set
// before the scene is built, and two seconds then pass so that the boxes are taken from buttons at
// rest.
class HomeRibbonTest : public kit::ReadableScreenTest {};

TEST_F(HomeRibbonTest, TheRibbonSaysSoonInTheLanguageAndTheChallengeStaysClearOfIt) {
    // Set once, ahead of both loops: opening a home screen leaves this flag false, so each pass
    // takes the shorter later-visit path.
    Common::IS_SPLASH = false;
    for (const char* code : kit::kLanguageCodes) {
        LanguageManager::getInstance()->setLanguageFile(code);
        for (const int orientation : {1, 2}) {
            SCOPED_TRACE(std::string(code) + (orientation == 2 ? " landscape" : " portrait"));
            kit::turnPhone(orientation);
            runScene(HomeScene::scene(0));
            advance(2.0);  // past the buttons' slide in
            auto* home = dynamic_cast<HomeScene*>(findByTag(LayerTag::kHome));
            ASSERT_NE(home, nullptr);
            CustomMenuItemImage* challenge = home->getChallengeButton();
            ASSERT_NE(challenge, nullptr);
            auto* ribbon = kit::findByType<engine::Scale9Sprite>(challenge);
            ASSERT_NE(ribbon, nullptr);
            // The search starts at the ribbon, not at the button, because the button has a label
            // of its own that could be found instead.
            auto* soon = kit::findByType<engine::Label>(ribbon);
            ASSERT_NE(soon, nullptr);
            EXPECT_EQ(soon->getString(), LanguageManager::getInstance()->getStringForKey("soon"));
            EXPECT_TRUE(kit::inside(kit::textBox(soon), kit::worldBox(ribbon)))
                << kit::boxText(kit::textBox(soon)) << " leaves the ribbon " << kit::boxText(kit::worldBox(ribbon));
            EXPECT_GE(kit::textPixels(soon), 12) << soon->getString();
            EXPECT_TRUE(kit::inside(kit::worldBox(ribbon), kit::worldBox(challenge), 12))
                << "the ribbon " << kit::boxText(kit::worldBox(ribbon)) << " leaves its button";
            ASSERT_NE(challenge->getLabel(), nullptr);
            // The ribbon lies on the button, so only the button's word has to stay clear of it,
            // not the button itself.
            EXPECT_FALSE(kit::overlaps(kit::textBox(challenge->getLabel()), kit::worldBox(ribbon)))
                << "\"" << challenge->getLabel()->getString() << "\" runs under the ribbon";
            // Code and orientation both go into the name, so no two passes share one: a code of
            // "en" gives "home-en-portrait" and "home-en-landscape".
            kit::drawIfAsked(std::string("home-") + code + (orientation == 2 ? "-landscape" : "-portrait"), code);
        }
    }
}

}  // namespace
