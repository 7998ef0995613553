// The settings' on/off switches were pictures with "ON" and "OFF" painted in: their words
// are the language's now, written beside the thumb, whole and readable, in both orientations.
#include <gtest/gtest.h>
#include <string>

#include "app/LanguageManager.h"
#include "app/LayerTag.h"
#include "engine/ControlSwitch.h"
#include "engine/Label.h"
#include "kit/LayoutBoxes.h"
#include "kit/ReadableScreenFixture.h"
#include "kit/ScreenLayout.h"
#include "menus/SettingLayer.h"

namespace {

// Opens the settings in every language and both orientations and reads the two words of each
// switch from the node tree. A word must be the language's own string, lie inside its switch and
// measure at least 12 by kit::textPixels.
class SettingsSwitchWordsTest : public kit::ReadableScreenTest {};

TEST_F(SettingsSwitchWordsTest, EachSwitchSaysOnAndOffInTheLanguage) {
    for (const char* code : kit::kLanguageCodes) {
        for (const int orientation : {1, 2}) {
            SCOPED_TRACE(where(code, orientation));
            // The settings are put straight on the scene, with no home screen or side menu
            // beneath, so the search from scene() finds only their switches.
            openIn(code, orientation,
                   [](engine::Scene* s) { s->addChild(SettingLayer::create(LayerTag::kSideMenu, 0)); });
            LanguageManager* texts = LanguageManager::getInstance();
            const auto switches = kit::findAllByType<engine::ControlSwitch>(scene());
            // The list must not be empty, or the loop below would pass without looking at a single
            // switch.
            ASSERT_FALSE(switches.empty());
            for (engine::ControlSwitch* control : switches) {
                ASSERT_NE(control->getOnLabel(), nullptr);
                ASSERT_NE(control->getOffLabel(), nullptr);
                EXPECT_EQ(control->getOnLabel()->getString(), texts->getStringForKey("switch_on"));
                EXPECT_EQ(control->getOffLabel()->getString(), texts->getStringForKey("switch_off"));
                // Both words are measured whichever way the switch is set.
                for (engine::Label* word : {control->getOnLabel(), control->getOffLabel()}) {
                    EXPECT_TRUE(kit::inside(kit::textBox(word), kit::worldBox(control)))
                        << "\"" << word->getString() << "\" " << kit::boxText(kit::textBox(word))
                        << " leaves its switch " << kit::boxText(kit::worldBox(control));
                    EXPECT_GE(kit::textPixels(word), 12) << word->getString();
                }
            }
            // The name tells language and orientation apart, as in "settings-en-portrait".
            kit::drawIfAsked("settings-" + std::string(code) + (orientation == 2 ? "-landscape" : "-portrait"), code);
        }
    }
}

}  // namespace
