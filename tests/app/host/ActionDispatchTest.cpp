// Action codes from the Java side, through the real dispatcher entry point, reach the
// base-layer children of the running scene once each.
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

#include "app/ActionCode.h"
#include "app/CustomLayerColor.h"
#include "kit/ShellScreenFixture.h"

namespace {

using Codes = std::vector<std::pair<int, std::string>>;

// Derives from CustomLayerColor so that the dispatcher takes it for a base layer, and keeps what
// it is sent in order of arrival.
class Screen : public CustomLayerColor {
public:
    static Screen* create() { return kit::createTransparentLayer<Screen>(); }
    void callbackToCppWithActionAndResponse(int code, std::string response) override {
        // Recorded before the removal below, so the code that removes a screen still counts as
        // received.
        received.emplace_back(code, std::move(response));
        if (removeOnCode == code)
            removeFromParent();
    }
    Codes received;
    // 0 matches none of the codes these tests send to a screen, so a screen stays unless told
    // otherwise.
    int removeOnCode = 0;
};

class ActionDispatchTest : public kit::ShellScreenTest {
protected:
    void send(int code, const std::string& text) {
        callFromJava("AppActivity.callbackToCppWithActionAndResponse", {code, text});
    }
};

TEST_F(ActionDispatchTest, EachCodeReachesEveryScreenOnceAndPopupsOnlyThroughTheirScreen) {
    java->answerBool("ConnectionDetector.isConnectingToInternet", false);
    Screen* first = Screen::create();
    Screen* second = Screen::create();
    Screen* popup = Screen::create();
    scene()->addChild(first);
    scene()->addChild(second);
    scene()->addChild(engine::Node::create());  // not a base layer: skipped
    // A child of first, not of the scene: the dispatcher must not go down to it, so its list stays
    // empty.
    first->addChild(popup);
    const std::string login = R"({"id":"1","name":"A","email":"a@b.c"})";
    send(ActionCode::kFacebookLoginSucceeded, login);
    send(ActionCode::kFacebookLoginFailed, "cancelled");
    send(ActionCode::kFacebookFriendsList, "1,2");
    send(ActionCode::kGameServiceSignedIn, "");
    // The numbers are written out instead of taken from ActionCode, so that a changed constant
    // fails here.
    const Codes expected = {{6003, login}, {6010, "cancelled"}, {6011, "1,2"}, {6014, ""}};
    EXPECT_EQ(first->received, expected);
    EXPECT_EQ(second->received, expected);
    EXPECT_TRUE(popup->received.empty());
}

TEST_F(ActionDispatchTest, AScreenRemovedDuringTheDeliveryLetsTheOthersReceiveIt) {
    Screen* first = Screen::create();
    Screen* second = Screen::create();
    scene()->addChild(first);
    scene()->addChild(second);
    // first leaves the scene's children while the dispatcher is going through them, and second
    // must still get its turn.
    first->removeOnCode = ActionCode::kCountryChosen;
    send(ActionCode::kCountryChosen, "IN");
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_EQ(second->received, (Codes{{6025, "IN"}}));
    send(ActionCode::kCountryChosen, "FR");
    // Still 1: IN was recorded before the removal, and FR came after it.
    EXPECT_EQ(first->received.size(), 1u);
}

TEST_F(ActionDispatchTest, WithoutAScreenTheCodeIsDropped) {
    // No scene has been started, so each entry point must cope without one and must not start one.
    send(ActionCode::kStatsFetched, "");
    send(ActionCode::kFacebookLoginFailed, "x");
    callFromJava("AppActivity.internetConnectionOnPhone");
    callFromJava("AppActivity.onInternetConnectionFailed");
    callFromJava("AppActivity.onSignInSucceded");
    callFromJava("AppActivity.sendAchievementList", {std::string("{}")});
    EXPECT_EQ(director()->getRunningScene(), nullptr);
}

}  // namespace
