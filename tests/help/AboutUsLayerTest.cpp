// The about screen with its links and the developer mode's hidden box, driven by
// touches, the input method and the back key on the virtual clock.
#include "help/AboutUsLayer.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "app/Common.h"
#include "app/CustomMenuItemImage.h"
#include "app/GameManager.h"
#include "app/LanguageManager.h"
#include "app/UserDataHandler.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/IMEDispatcher.h"
#include "engine/Label.h"
#include "engine/MenuItem.h"
#include "engine/Sprite.h"
#include "kit/ShellScreenFixture.h"

namespace {

// Six characters long, which the tests count on when they compare the first six typed or drawn
// characters.
constexpr const char* kCode = "k3str0";

class AboutUsLayerTest : public kit::ShellScreenTest {
protected:
    void SetUp() override {
        ShellScreenTest::SetUp();
        // The flag lives on a singleton and outlasts a test. It is cleared before and after each
        // one, so a test that switches the mode on does not decide what the next one sees.
        GameManager::getInstance()->m_isDeveloperModeOn = false;
        Common::IS_SOUND_ON = true;
    }
    void TearDown() override {
        GameManager::getInstance()->m_isDeveloperModeOn = false;
        ShellScreenTest::TearDown();
    }
    // Each call adds a new menu layer to the scene and points menu at it. An earlier one stays in
    // the scene until a test removes it.
    AboutUsLayer* open(const std::string& code = kCode) {
        menu = kit::CountingLayer::create();
        scene()->addChild(menu);
        // The menu's back key is off while the about screen lies over it. The closing screen has
        // to switch it on again, which the back key test checks.
        menu->setKeyBackEnable(false);
        AboutUsLayer* about = AboutUsLayer::create(code);
        menu->addChild(about);
        return about;
    }
    void touchLogo(AboutUsLayer* about, int times) {
        for (int i = 0; i < times; ++i)
            tapOn(about->getLogo());
    }
    void type(const std::string& keys) {
        // One insertion for each char, as separate key presses would send them. This suits plain
        // ASCII only: a character of several bytes would be torn apart.
        for (char c : keys)
            engine::IMEDispatcher::getInstance()->dispatchInsertText(std::string(1, c));
    }
    // Collects the first argument of every report of the mode, in the order of the calls. The
    // tests expect "1" for the right code and "2" for a wrong one. Without a Java side the list is
    // empty.
    std::vector<std::string> developerReports() const {
        std::vector<std::string> reports;
        if (java)
            for (const kit::JavaCall& call : java->calls())
                if (call.method == "AppActivity.setDeveloperModeStateToNative")
                    reports.push_back(call.args.at(0));
        return reports;
    }

    kit::CountingLayer* menu = nullptr;
};

TEST_F(AboutUsLayerTest, NineLogoTouchesShowNothingTheTenthShowsTheBoxAndATapOnItBringsTheKeyboard) {
    AboutUsLayer* about = open();
    touchLogo(about, 9);
    EXPECT_FALSE(about->getPasswordBox()->isVisible());
    touchLogo(about, 1);
    EXPECT_TRUE(about->getPasswordBox()->isVisible());
    tapOn(about->getPasswordBox());
    EXPECT_TRUE(about->getPasswordField()->isAttachedWithIME());
    tap(engine::Vec2(5, 5));
    EXPECT_FALSE(about->getPasswordField()->isAttachedWithIME()) << "a touch elsewhere puts it away";
}

TEST_F(AboutUsLayerTest, WithoutABuildCodeTheBoxNeverShows) {
    AboutUsLayer* about = open("");
    // Two touches more than the ten that bring up the box when there is a code.
    touchLogo(about, 12);
    EXPECT_FALSE(about->getPasswordBox()->isVisible());
}

TEST_F(AboutUsLayerTest, TheRightCodeWithEnterSwitchesTheModeOnForGoodAndTheTypedTextIsMasked) {
    if (java)
        java->clearCalls();
    AboutUsLayer* about = open();
    touchLogo(about, 10);
    tapOn(about->getPasswordBox());
    type(kCode);
    EXPECT_EQ(about->getPasswordField()->getString(), kCode);
    // The field keeps the real text, and only what its renderer draws is masked, one star for each
    // character. Comparing just the first six leaves room for something behind them, such as a
    // cursor.
    const std::string shown = about->getPasswordField()->getRenderer()->getString();
    EXPECT_EQ(shown.find(kCode), std::string::npos) << shown;
    EXPECT_EQ(shown.substr(0, 6), "******");
    type("\n");
    EXPECT_FALSE(about->getPasswordBox()->isVisible());
    EXPECT_FALSE(about->getPasswordField()->isAttachedWithIME());
    EXPECT_TRUE(GameManager::getInstance()->m_isDeveloperModeOn);
    EXPECT_TRUE(UserDataHandler::getInstance()->getDeveloperModeIsOn());
    if (java) {
        EXPECT_EQ(developerReports(), std::vector<std::string>{"1"});
    }

    // Later touches, here or on a later opening, only report 3: no box.
    touchLogo(about, 10);
    AboutUsLayer* again = open();
    touchLogo(again, 10);
    EXPECT_FALSE(again->getPasswordBox()->isVisible());
    if (java) {
        // One report of the switch-on, ten from the touches on the first screen and ten from the
        // second: 21. The ten touches that brought up the box reported nothing.
        EXPECT_EQ(developerReports().size(), 21u);
    }
}

// The host's "type k3str0\n", or a keyboard that commits the word and the return key together.
TEST_F(AboutUsLayerTest, TheCodeAndEnterInOneInsertionAreComparedAndLeaveNoLineFeedInTheBox) {
    struct Case {
        std::string inserted;
        bool on;
    };
    const Case cases[] = {{std::string(kCode) + "\n", true}, {"k3str9\n", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.inserted);
        GameManager::getInstance()->m_isDeveloperModeOn = false;
        AboutUsLayer* about = open();
        touchLogo(about, 10);
        tapOn(about->getPasswordBox());
        engine::IMEDispatcher::getInstance()->dispatchInsertText(c.inserted);
        EXPECT_EQ(about->getPasswordField()->getString().find('\n'), std::string::npos);
        // Both codes have six characters, so the cut takes off exactly the line feed. The text
        // stays in the field whether it was right or wrong.
        EXPECT_EQ(about->getPasswordField()->getString(), c.inserted.substr(0, 6));
        EXPECT_FALSE(about->getPasswordField()->isAttachedWithIME());
        EXPECT_EQ(GameManager::getInstance()->m_isDeveloperModeOn, c.on);
        EXPECT_EQ(about->getPasswordBox()->isVisible(), !c.on);
        // The about screen goes with its menu, so the next row's touches meet only the screen it
        // opens itself.
        menu->removeFromParent();
    }
}

TEST_F(AboutUsLayerTest, WrongCodesReportTwoUntilFiveInARowThenNothingForThirtySeconds) {
    KIT_REQUIRE_JAVA_SIDE();
    java->clearCalls();
    AboutUsLayer* about = open();
    touchLogo(about, 10);
    // The near misses come first: "K3STR0" differs from the code only in its capitals, and
    // "k3str00" has one character too many. The comparison therefore has to be exact in case and
    // length.
    const std::vector<std::string> wrong = {"K3STR0", "k3str00", "abc", "x", "y"};
    for (const std::string& typed : wrong) {
        tapOn(about->getPasswordBox());
        // A wrong code stays in the field after Enter. Without this, the next try would be added
        // to it: "k3str00" and then "abc" would be compared as one word.
        about->getPasswordField()->setString("");
        type(typed + "\n");
        EXPECT_TRUE(about->getPasswordBox()->isVisible()) << "a wrong code leaves the box";
        EXPECT_FALSE(about->getPasswordField()->isAttachedWithIME());
    }
    EXPECT_EQ(developerReports(), std::vector<std::string>(5, "2"));
    tapOn(about->getPasswordBox());
    about->getPasswordField()->setString("");
    type(std::string(kCode) + "\n");
    EXPECT_FALSE(GameManager::getInstance()->m_isDeveloperModeOn) << "locked out";
    // Still the five reports from before: during the lockout even the right code is neither
    // accepted nor reported.
    EXPECT_EQ(developerReports().size(), 5u);
    // Half a second past the thirty, so the check does not stand right on the limit.
    advance(30.5);
    tapOn(about->getPasswordBox());
    about->getPasswordField()->setString("");
    type(std::string(kCode) + "\n");
    EXPECT_TRUE(GameManager::getInstance()->m_isDeveloperModeOn);
    EXPECT_EQ(developerReports().back(), "1");
}

TEST_F(AboutUsLayerTest, TheTenthTypedCharacterIsRefusedAndDeletingIsAllowed) {
    AboutUsLayer* about = open();
    touchLogo(about, 10);
    tapOn(about->getPasswordBox());
    // Nine characters fit, so "j" is the one refused. The backspace afterwards shows that a full
    // field can still be shortened.
    type("abcdefghij");
    EXPECT_EQ(about->getPasswordField()->getString(), "abcdefghi");
    engine::IMEDispatcher::getInstance()->dispatchDeleteBackward();
    EXPECT_EQ(about->getPasswordField()->getString(), "abcdefgh");
    EXPECT_EQ(about->getPasswordField()->getRenderer()->getString().substr(0, 8), "********");
}

TEST_F(AboutUsLayerTest, LinksOpenTheirPagesAndTheBackKeyClosesWithTheKeyboardAway) {
    std::vector<std::string> opened;
    director()->setOpenURLHandler([&opened](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    AboutUsLayer* about = open();
    // The back key takes the screen off the menu, which could free it. This reference keeps it
    // alive, so that its parent can still be asked for afterwards.
    engine::RefPtr<AboutUsLayer> held(about);
    auto* audio = engine::AudioEngine::getInstance();
    // Counted before the link is used, so that an equal count afterwards proves it played no
    // sound.
    const size_t sounds = audio->effectFiles().size();
    // The privacy link: the build's address, no sound, not disabled.
    std::vector<engine::MenuItemLabel*> links = kit::findAllByType<engine::MenuItemLabel>(about);
    ASSERT_EQ(links.size(), 1u);
    links[0]->activate();
    EXPECT_EQ(opened, std::vector<std::string>{AboutUsLayer::privacyPolicyAddress()});
    EXPECT_EQ(audio->effectFiles().size(), sounds);
    EXPECT_TRUE(links[0]->isEnabled());
    if (java) {
        java->clearCalls();
        // Under the logo: the contact button, and the company button above it.
        std::vector<CustomMenuItemImage*> below;
        for (CustomMenuItemImage* item : kit::findAllByType<CustomMenuItemImage>(about))
            if (item->getPositionY() < about->getLogo()->getPositionY())
                below.push_back(item);
        ASSERT_EQ(below.size(), 2u);
        // The search's order says nothing about which button is which, so the lower one on the
        // screen is taken as the contact button.
        CustomMenuItemImage* contact = below[0]->getPositionY() < below[1]->getPositionY() ? below[0] : below[1];
        CustomMenuItemImage* company = contact == below[0] ? below[1] : below[0];
        contact->activate();
        EXPECT_FALSE(contact->isEnabled());
        contact->activate();  // within the half second: nothing
        advance(0.6);
        EXPECT_TRUE(contact->isEnabled());
        company->activate();
        // The contact page stands in the list once although its button was activated twice: the
        // second time fell into the half second in which it is disabled.
        EXPECT_EQ(java->methodsCalled(),
                  (std::vector<std::string>{"AppActivity.openContactUsPage", "AppActivity.openCompanyWebsite"}));
    }
    touchLogo(about, 10);
    tapOn(about->getPasswordBox());
    ASSERT_TRUE(about->getPasswordField()->isAttachedWithIME());
    pressBack();
    EXPECT_EQ(about->getParent(), nullptr);
    EXPECT_FALSE(engine::IMEDispatcher::getInstance()->isKeyboardShown());
    EXPECT_TRUE(menu->isKeyBackEnabled());
    // The handler refers to the local list of opened addresses, so it is taken off the director
    // before that list goes.
    director()->setOpenURLHandler(nullptr);
}

TEST_F(AboutUsLayerTest, LandscapePutsTheTextsRightOfTheLogo) {
    // 2 is landscape and 1 portrait. The value is set before the screen is opened, because the
    // layout is made for it, and put back at the end since other tests share it.
    Common::CURRENT_ORIENTATION = 2;
    AboutUsLayer* about = open();
    engine::Node* maker = kit::findByText(about, LanguageManager::getInstance()->getStringForKey("velmora"));
    ASSERT_NE(maker, nullptr);
    EXPECT_GT(maker->getPositionX(), about->getLogo()->getPositionX());
    Common::CURRENT_ORIENTATION = 1;
}

}  // namespace
