// The prompts and information popups as their openers use them: the popup
// convention (opener paused, back key handed over and back), their tags, and the
// codes and Java calls they act on.
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "app/ActionCode.h"
#include "app/GameManager.h"
#include "app/LayerTag.h"
#include "app/UserDataHandler.h"
#include "help/AboutUsLayer.h"
#include "help/CrossPromotionalPopUp.h"
#include "help/FeedBackLayer.h"
#include "help/GameExitPopUp.h"
#include "help/GooglePlusPopUp.h"
#include "help/HowToPlayLayer.h"
#include "help/PopUpPanel.h"
#include "help/ReviewPopUp.h"
#include "kit/ShellScreenFixture.h"
#include "menus/SettingLayer.h"
#include "menus/SideMenuLayer.h"

namespace {

class PromptsTest : public kit::ShellScreenTest {
protected:
    kit::CountingLayer* opener() {
        if (m_opener == nullptr) {
            m_opener = kit::CountingLayer::create();
            scene()->addChild(m_opener);
        }
        return m_opener;
    }
    void open(InterimPopUp* popup) { PopUpPanel::open(opener(), popup, 10, true); }
    bool received(const std::string& method) const {
        if (java == nullptr)
            return false;
        for (const kit::JavaCall& call : java->calls())
            if (call.method == method)
                return true;
        return false;
    }

    kit::CountingLayer* m_opener = nullptr;
};

TEST_F(PromptsTest, EveryPopUpClosesByBackKeyTouchOutsideOrItsCloseButtonAndHandsTheOpenerBack) {
    using Make = InterimPopUp* (*)();
    const std::pair<const char*, Make> popups[] = {
        {"about", [] { return static_cast<InterimPopUp*>(AboutUsLayer::create()); }},
        {"exit", [] { return static_cast<InterimPopUp*>(GameExitPopUp::create()); }},
        {"feedback", [] { return static_cast<InterimPopUp*>(FeedBackLayer::create(true)); }},
        {"review", [] { return static_cast<InterimPopUp*>(ReviewPopUp::create()); }},
        {"tutorial", [] { return static_cast<InterimPopUp*>(HowToPlayLayer::create(5000, false)); }},
    };
    for (const auto& [name, make] : popups) {
        for (int way = 0; way < 3; ++way) {
            InterimPopUp* popup = make();
            ASSERT_NE(popup, nullptr) << name;
            engine::RefPtr<InterimPopUp> held(popup);
            open(popup);
            EXPECT_FALSE(opener()->isKeyBackEnabled()) << name;
            const int touchesBefore = opener()->touches;
            const int backsBefore = opener()->backs;
            if (way == 0)
                pressBack();
            else if (way == 1)
                tap(engine::Vec2(5, 5));  // outside the centred panel
            else
                popup->closePopUp();
            EXPECT_EQ(popup->getParent(), nullptr) << name << " way " << way;
            EXPECT_TRUE(opener()->isKeyBackEnabled()) << name << " way " << way;
            EXPECT_EQ(opener()->touches, touchesBefore) << name << ": the popup claims the touch";
            EXPECT_EQ(opener()->backs, backsBefore) << name << ": the back key was the popup's";
        }
    }
}

TEST_F(PromptsTest, PopUpsCarryTheirTags) {
    const std::pair<CustomLayerColor*, int> popups[] = {
        {HowToPlayLayer::create(5000, false), 5011},
        {ReviewPopUp::create(), 5016},
        {GooglePlusPopUp::create("g_plus_txt", false), 5014},
        {GameExitPopUp::create(), 5007},
        {AboutUsLayer::create(), 5013},
        {SettingLayer::create(5000, 0), 5006},
        {SideMenuLayer::create(), 5004},
    };
    for (const auto& [popup, tag] : popups) {
        ASSERT_NE(popup, nullptr) << tag;
        EXPECT_EQ(popup->getTag(), tag);
    }
}

TEST_F(PromptsTest, FirstTutorialReportsItsBeginningAndItsEnd) {
    if (java == nullptr)
        GTEST_SKIP() << "no Java VM";
    java->clearCalls();
    HowToPlayLayer* tutorial = HowToPlayLayer::create(5000, true);
    open(tutorial);
    const std::vector<kit::JavaCall> begun = java->calls();
    ASSERT_GE(begun.size(), 2u);
    EXPECT_EQ(begun[0], (kit::JavaCall{"AnalyticsHelper.sendGoogleAnalyticsEvent", {"1", "TUTORIAL", "Begin", ""}}));
    EXPECT_EQ(begun[1].method, "AppActivity.sendFirebaseAnalytics");
    EXPECT_EQ(begun[1].args.front(), "TUTORIAL_BEGIN");
    java->clearCalls();
    pressBack();
    const std::vector<kit::JavaCall> ended = java->calls();
    ASSERT_GE(ended.size(), 2u);
    EXPECT_EQ(ended[0], (kit::JavaCall{"AnalyticsHelper.sendGoogleAnalyticsEvent", {"1", "TUTORIAL", "Complete", ""}}));
    EXPECT_EQ(ended[1].args.front(), "TUTORIAL_COMPLETE");

    java->clearCalls();
    open(HowToPlayLayer::create(5000, false));
    pressBack();
    EXPECT_FALSE(received("AnalyticsHelper.sendGoogleAnalyticsEvent"));
}

TEST_F(PromptsTest, SignInPromptStoresTheSignInAndGoesOnlyOnItsCode) {
    GooglePlusPopUp* prompt = GooglePlusPopUp::create("g_plus_txt", false);
    engine::RefPtr<GooglePlusPopUp> held(prompt);
    open(prompt);
    prompt->callbackToCppWithActionAndResponse(ActionCode::kStatsFetched, "");
    EXPECT_EQ(prompt->getParent(), opener());
    EXPECT_FALSE(UserDataHandler::getInstance()->getIsGooglePlusDone());
    prompt->callbackToCppWithActionAndResponse(ActionCode::kGameServiceSignedIn, "");
    EXPECT_EQ(prompt->getParent(), nullptr);
    EXPECT_TRUE(UserDataHandler::getInstance()->getIsGooglePlusDone());
    EXPECT_TRUE(GameManager::getInstance()->getHasGooglePlusDone());
}

TEST_F(PromptsTest, ReviewStepThanksThenOpensTheRatingPageAndGoes) {
    ReviewPopUp* review = ReviewPopUp::create();
    engine::RefPtr<ReviewPopUp> held(review);
    open(review);
    if (java != nullptr)
        java->clearCalls();
    review->callbackToCppWithActionAndResponse(ActionCode::kReviewStepDone, "");
    advance(1.4);
    EXPECT_EQ(review->getParent(), opener());
    EXPECT_FALSE(received("AppActivity.openRateUsLink"));
    advance(0.2);
    EXPECT_EQ(review->getParent(), nullptr);
    if (java != nullptr) {
        EXPECT_TRUE(received("AppActivity.openRateUsLink"));
    }
}

TEST_F(PromptsTest, CrossPromotionAnswersReachTheJavaSide) {
    if (java == nullptr)
        GTEST_SKIP() << "no Java VM";
    GameManager::getInstance()->m_crossPromotionalMsg = "Try our other game";
    const std::pair<bool, const char*> answers[] = {{true, "AppActivity.openCrossPromotionalUrl"},
                                                    {false, "AppActivity.crossPromotionalPopUpClosed"}};
    for (const auto& [yes, method] : answers) {
        CrossPromotionalPopUp* popup = CrossPromotionalPopUp::create();
        open(popup);
        EXPECT_NE(findByText("Try our other game"), nullptr);
        java->clearCalls();
        if (yes)
            popup->clickOnYes(nullptr);
        else
            popup->clickOnNo(nullptr);
        EXPECT_TRUE(received(method)) << method;
        EXPECT_TRUE(opener()->isKeyBackEnabled());
        advanceFrames(1);
    }
}

TEST_F(PromptsTest, SideMenuHandsCodesToItsSettingsOrLeaderboardBeforeActingItself) {
    SideMenuLayer* menu = SideMenuLayer::create();
    scene()->addChild(menu);
    UserDataHandler::getInstance()->setUserName("Robin");
    menu->callbackToCppWithActionAndResponse(ActionCode::kFacebookSyncedWithServer, "");
    EXPECT_EQ(menu->getShownName(), "Robin");
    menu->callbackToCppWithActionAndResponse(ActionCode::kFacebookLoginSucceeded, "{\"id\":\"12\",\"name\":\"Sam\"}");
    EXPECT_EQ(menu->getShownName(), "Sam");
    menu->callbackToCppWithActionAndResponse(ActionCode::kFacebookLoginSucceeded, "{\"name\": 5}");  // no name: kept
    EXPECT_EQ(menu->getShownName(), "Sam");

    menu->openOverMenu(SettingLayer::create(LayerTag::kSideMenu, 0));
    UserDataHandler::getInstance()->setUserName("Kim");
    menu->callbackToCppWithActionAndResponse(ActionCode::kFacebookSyncedWithServer, "");
    EXPECT_EQ(menu->getShownName(), "Sam");  // the settings screen took it
    // The sign-in is stored whoever takes the code.
    menu->callbackToCppWithActionAndResponse(ActionCode::kGameServiceSignedIn, "");
    EXPECT_TRUE(UserDataHandler::getInstance()->getIsGooglePlusDone());
}

}  // namespace
