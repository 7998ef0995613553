/*
 * Calls the NativeCalls functions and compares what a recording Java side received with what was
 * expected, down to the order of calls and the text of each argument. One table of operations is
 * run under several conditions: normally, with the Java classes missing, without a Java VM, and
 * with a ledger that counts JNI local references. Other tests program answers or exceptions and
 * check the values that come back. Threads, developer mode and log lines have tests of their own.
 * The recording is shared by the whole process, so tests clear it before each step they want to
 * judge alone.
 */
#include "app/host/NativeCalls.h"

#include <cstdarg>
#include <dlfcn.h>
#include <functional>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "app/GameManager.h"
#include "app/ShellTestFixtures.h"
#include "app/UserDataHandler.h"
#include "engine/Jni.h"
#include "engine/Log.h"

namespace {

using kit::JavaCall;
using Calls = std::vector<JavaCall>;

// Builds on the fixture that resets the recording Java side, and adds a registered user, without
// whom logEventToDb sends nothing.
class NativeCallsTest : public shelltest::JavaBridgeTest {
protected:
    void SetUp() override {
        JavaBridgeTest::SetUp();
        // A skip in the base SetUp leaves only that function, so this one goes on and java may
        // still be null. The id is 31 because the event log needs one that is not negative.
        if (java)
            UserDataHandler::getInstance()->setUniqueId(31);
    }

    static bool threadIsAttached() {
        JNIEnv* env = nullptr;
        // GetEnv only asks and does not attach, so the question leaves the thread as it was. A
        // thread unknown to the VM gets an error code instead of JNI_OK.
        return engine::JniHelper::getJavaVM()->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) == JNI_OK;
    }
};

// Pairs a call with the one record it must leave on the Java side. Arguments are recorded as text,
// so changeDeviceOrientation(2) is expected as "2".
struct Operation {
    std::function<void()> call;
    JavaCall expected;
};

// Every operation with fixed arguments and what the Java side must receive: a wrong
// class, name or signature leaves the call unrecorded.
const Operation kOperations[] = {
    {NativeCalls::openCompanyWebsite, {"AppActivity.openCompanyWebsite", {}}},
    {NativeCalls::openMoreGamesPage, {"AppActivity.openMoreGamesPage", {}}},
    {NativeCalls::openRateUsLink, {"AppActivity.openRateUsLink", {}}},
    {NativeCalls::updateFCMId, {"AppActivity.updateFCMId", {}}},
    {NativeCalls::showConsentFormFromSideMenu, {"AppActivity.showConsentFromSideMenu", {}}},
    {NativeCalls::grantPermissionPopUp, {"AppActivity.grantPermissionPopUp", {}}},
    {NativeCalls::signInGoogle, {"AppActivity.signInGoogle", {}}},
    {NativeCalls::showGooglePlusBtn, {"AppActivity.showGPlus", {}}},
    {NativeCalls::hideGooglePlusBtn, {"AppActivity.hideGPlus", {}}},
    {NativeCalls::getCurrentSelectedLang, {"AppActivity.getCurrentSelectedLang", {}}},
    {NativeCalls::showAchievements, {"AppActivity.showAchievements", {}}},
    {NativeCalls::getFBUserBasicInfo, {"AppActivity.getFBUserBasicInfo", {}}},
    {NativeCalls::getFaceBookFriends, {"AppActivity.getFaceBookFriends", {}}},
    {NativeCalls::clickGPlus, {"AppActivity.clickGPlus", {}}},
    {NativeCalls::inviteFriendsOnFacebook, {"AppActivity.inviteFriendsOnFacebook", {}}},
    {NativeCalls::showPopupNotification, {"AppActivity.showPopupNotification", {}}},
    {NativeCalls::crossPromotionalPopUpClosed, {"AppActivity.crossPromotionalPopUpClosed", {}}},
    {NativeCalls::openCrossPromotionalUrl, {"AppActivity.openCrossPromotionalUrl", {}}},
    {NativeCalls::getInvitation, {"AppActivity.getInvitation", {}}},
    {[] { NativeCalls::getCurrDate(); }, {"AppActivity.getTodaysDate", {}}},
    {[] { NativeCalls::getDeviceId(); }, {"AppActivity.getDeviceId", {}}},
    {[] { NativeCalls::getAppVersion(); }, {"AppActivity.getAppVersion", {}}},
    {[] { NativeCalls::getUserCountryName(); }, {"AppActivity.getUserCountryName", {}}},
    {[] { NativeCalls::getOsVersion(); }, {"AppActivity.getOsVersion", {}}},
    {[] { NativeCalls::getTimeZone(); }, {"AppActivity.getTimeZone", {}}},
    {[] { NativeCalls::getDeviceName(); }, {"AppActivity.getDeviceName", {}}},
    {[] { NativeCalls::isRequestLocationInEeaOrUnknown(); }, {"AppActivity.isRequestLocationInEeaOrUnknown", {}}},
    {[] { NativeCalls::getGameModeValue(); }, {"AppActivity.getGameModeValue", {}}},
    {[] { NativeCalls::isAlreadyLoginToFaceBook(); }, {"AppActivity.isAlreadyLoginToFaceBook", {}}},
    {[] { NativeCalls::isInternetConnectionOn(); }, {"ConnectionDetector.isConnectingToInternet", {}}},
    {[] { NativeCalls::openContactUsPage("player_57"); }, {"AppActivity.openContactUsPage", {"player_57"}}},
    {[] { NativeCalls::changeDeviceOrientation(2); }, {"AppActivity.changeScreenOrientation", {"2"}}},
    {[] { NativeCalls::askForWriteImgPermission(6001, -1, "Share", "msg", ""); },
     {"AppActivity.askForWriteImgPermission", {"6001", "-1", "Share", "msg", ""}}},
    {[] { NativeCalls::askForReadImgPermission(6001, -1, "Share", "msg", "/w/shot.jpg"); },
     {"AppActivity.askForReadImgPermission", {"6001", "-1", "Share", "msg", "/w/shot.jpg"}}},
    {[] { NativeCalls::shareScreenShotOnFacebook(6029, -1, "title", "message", "/w/l.jpg"); },
     {"Share.shareGameLinkWithPhoneApps", {"6029", "-1", "title", "message", "/w/l.jpg", "message"}}},
    {[] { NativeCalls::shareGenericMsg("t", "m", "http://p", 3); },
     {"AppActivity.shareGenericMsg", {"t", "m", "http://p", "3"}}},
    {[] { NativeCalls::shareBookMarkedGame(164, 6006, "m", "p"); },
     {"AppActivity.shareBookMarkedGame", {"164", "6006", "m", "p"}}},
    {[] { NativeCalls::shareGameLinkOnFb("a", "b", "c", "d"); },
     {"AppActivity.shareGameLinkOnFb", {"a", "b", "c", "d"}}},
    {[] { NativeCalls::shareLinkAndImgUrlOnFacebook("a", "b", "c", "d", 9); },
     {"AppActivity.shareLinkAndImgUrlOnFacebook", {"a", "b", "c", "d", "9"}}},
    {[] { NativeCalls::copyTextIntoClipBoard("copy me", "copied"); },
     {"AppActivity.copyTextIntoClipBoard", {"copy me", "copied"}}},
    {[] { NativeCalls::getLocalTimeStamp("2026-12-25 10:00"); },
     {"AppActivity.getLocalTimeStamp", {"2026-12-25 10:00"}}},
    {[] { NativeCalls::getSha1Key("body"); }, {"AppActivity.getSHA1Key", {"body"}}},
    {[] { NativeCalls::showToastAnalytics("toast"); }, {"AppActivity.adToastAnalytics", {"toast"}}},
    {[] { NativeCalls::showCountryPopUp("m1", "m2", "OK"); }, {"AppActivity.showCountryPopUp", {"m1", "m2", "OK"}}},
    {[] { NativeCalls::logEventToDb("App Launch", 31); }, {"AppActivity.logEventToDb", {"App Launch", "31"}}},
    {[] { NativeCalls::incrementAchievement("ach", 5); }, {"AppActivity.incrementAchievement", {"ach", "5"}}},
    {[] { NativeCalls::sendFirebaseAnalytics("post_score", "{}"); },
     {"AppActivity.sendFirebaseAnalytics", {"post_score", "{}"}}},
    {[] { NativeCalls::getBackDateDiff("25/12/2026"); }, {"AppActivity.getBackDateDiff", {"25/12/2026"}}},
    {[] { NativeCalls::loginToFaceBook(6005); }, {"AppActivity.loginToFaceBook", {"6005"}}},
    {[] { NativeCalls::submitScoreOnGoogleLeaderboard(4200, "board"); },
     {"AppActivity.submitScoreOnLeaderBoard", {"4200", "board"}}},
    {[] { NativeCalls::setDeveloperModeStateToNative(3); }, {"AppActivity.setDeveloperModeStateToNative", {"3"}}},
    {[] { NativeCalls::sendRequestToServer("{\"m\":1}", "register", "https://h/home"); },
     {"RequestHandler.sendRequestToServer", {"{\"m\":1}", "register", "https://h/home"}}},
    {[] { NativeCalls::sendGoogleAnalyticsScreenName("HomeScene"); },
     {"AnalyticsHelper.sendGoogleAnalyticsScreenName", {"HomeScene"}}},
    {[] { NativeCalls::sendGoogleAnalyticsEvent(-1, "cat", "act", "lab"); },
     {"AnalyticsHelper.sendGoogleAnalyticsEvent", {"-1", "cat", "act", "lab"}}},
};

// Compares the whole list of calls, so an extra call fails as well as a missing one. The Share row
// expects its message twice, since shareScreenShotOnFacebook passes it again as the last argument.
TEST_F(NativeCallsTest, EveryOperationReachesItsJavaMethodWithItsArguments) {
    for (const Operation& op : kOperations) {
        SCOPED_TRACE(op.expected.method);
        // Without this the list would still hold the calls of earlier rows, and the comparison
        // with a single call would fail.
        java->clearCalls();
        op.call();
        EXPECT_EQ(java->calls(), Calls{op.expected});
    }
}

// Each programmed answer differs from the default for its type (empty text, false or 0), so a
// query that failed to reach Java cannot pass by accident.
TEST_F(NativeCallsTest, QueriesGiveTheJavaAnswers) {
    java->answerText("AppActivity.getTodaysDate", "25/12/2026");
    java->answerText("AppActivity.getDeviceId", "device-1");
    java->answerText("AppActivity.getAppVersion", "1.4.2");
    // The literal is split because a hex escape takes in as many hex digits as follow: written
    // together, the a would be read as part of \xb1. The two bytes are one UTF-8 letter, so the
    // query must carry text beyond ASCII unharmed.
    java->answerText("AppActivity.getUserCountryName", "Espa\xc3\xb1"
                                                       "a");
    java->answerText("AppActivity.getOsVersion", "14");
    java->answerText("AppActivity.getTimeZone", "Asia/Kolkata");
    java->answerText("AppActivity.getDeviceName", "Pixel");
    java->answerText("AppActivity.getLocalTimeStamp", "10:00 local");
    java->answerText("AppActivity.getSHA1Key", "da39a3ee");
    java->answerBool("AppActivity.isRequestLocationInEeaOrUnknown", true);
    java->answerBool("AppActivity.isAlreadyLoginToFaceBook", true);
    java->answerBool("ConnectionDetector.isConnectingToInternet", true);
    java->answerInt("AppActivity.getGameModeValue", 2);
    java->answerInt("AppActivity.incrementAchievement", 1);
    java->answerInt("AppActivity.unlockAchievement", 1);
    java->answerInt("AppActivity.getBackDateDiff", 12);

    EXPECT_EQ(NativeCalls::getCurrDate(), "25/12/2026");
    EXPECT_EQ(NativeCalls::getDeviceId(), "device-1");
    EXPECT_EQ(NativeCalls::getAppVersion(), "1.4.2");
    EXPECT_EQ(NativeCalls::getUserCountryName(), "Espa\xc3\xb1"
                                                 "a");
    EXPECT_EQ(NativeCalls::getOsVersion(), "14");
    EXPECT_EQ(NativeCalls::getTimeZone(), "Asia/Kolkata");
    EXPECT_EQ(NativeCalls::getDeviceName(), "Pixel");
    // Answers are programmed by class and method, so the argument has no effect on what comes
    // back.
    EXPECT_EQ(NativeCalls::getLocalTimeStamp("x"), "10:00 local");
    EXPECT_EQ(NativeCalls::getSha1Key("x"), "da39a3ee");
    EXPECT_TRUE(NativeCalls::isRequestLocationInEeaOrUnknown());
    EXPECT_TRUE(NativeCalls::isAlreadyLoginToFaceBook());
    EXPECT_TRUE(NativeCalls::isInternetConnectionOn());
    EXPECT_EQ(NativeCalls::getGameModeValue(), 2);
    EXPECT_EQ(NativeCalls::incrementAchievement("a", 1), 1);
    EXPECT_EQ(NativeCalls::unlockAchievement("a"), 1);
    EXPECT_EQ(NativeCalls::getBackDateDiff("d"), 12);
}

// What every query gives when the Java side cannot answer it.
void expectEveryDefault() {
    // Every failed query falls back by its return type: texts to empty, booleans to false,
    // integers to 0. The conditions differ, so each test sets up its own and then calls this.
    EXPECT_EQ(NativeCalls::getCurrDate(), "");
    EXPECT_EQ(NativeCalls::getDeviceId(), "");
    EXPECT_EQ(NativeCalls::getAppVersion(), "");
    EXPECT_EQ(NativeCalls::getUserCountryName(), "");
    EXPECT_EQ(NativeCalls::getOsVersion(), "");
    EXPECT_EQ(NativeCalls::getTimeZone(), "");
    EXPECT_EQ(NativeCalls::getDeviceName(), "");
    EXPECT_EQ(NativeCalls::getLocalTimeStamp("x"), "");
    EXPECT_EQ(NativeCalls::getSha1Key("x"), "");
    EXPECT_FALSE(NativeCalls::isRequestLocationInEeaOrUnknown());
    EXPECT_FALSE(NativeCalls::isAlreadyLoginToFaceBook());
    EXPECT_FALSE(NativeCalls::isInternetConnectionOn());
    EXPECT_EQ(NativeCalls::getGameModeValue(), 0);
    // These two also perform an action on the Java side; when it cannot be reached they report 0
    // like the plain queries.
    EXPECT_EQ(NativeCalls::incrementAchievement("a", 1), 0);
    EXPECT_EQ(NativeCalls::unlockAchievement("a"), 0);
    EXPECT_EQ(NativeCalls::getBackDateDiff("d"), 0);
}

TEST_F(NativeCallsTest, MissingClassesGiveDefaultsAndCallNothing) {
    // Between them these are all the classes named in the operation table, so no row has anywhere
    // to go.
    for (const char* cls : {"AppActivity", "RequestHandler", "AnalyticsHelper", "Share", "ConnectionDetector"})
        java->makeMissing(cls);
    // Answers other than the defaults are in place, so getting a default shows that the missing
    // class decided the result.
    java->answerText("AppActivity.getTodaysDate", "never");
    java->answerBool("ConnectionDetector.isConnectingToInternet", true);
    java->answerInt("AppActivity.getGameModeValue", 2);
    expectEveryDefault();
    // Most rows have no result to compare. They are run to see that they return normally and, by
    // the check below, record nothing.
    for (const Operation& op : kOperations)
        op.call();
    EXPECT_TRUE(java->calls().empty());
}

TEST_F(NativeCallsTest, WithoutAJavaVmEveryQueryGivesItsDefault) {
    // Kept for putting back: the VM pointer is shared by the process, and the fixture and later
    // tests need it.
    JavaVM* vm = engine::JniHelper::getJavaVM();
    engine::JniHelper::setJavaVM(nullptr);
    // The checks inside use EXPECT, which carries on after a failure, so the line that restores
    // the VM is still reached.
    expectEveryDefault();
    for (const Operation& op : kOperations)
        op.call();
    // Restored before the recording is read, so the Java side is looked at with the VM in place
    // again.
    engine::JniHelper::setJavaVM(vm);
    EXPECT_TRUE(java->calls().empty());
}

TEST_F(NativeCallsTest, JavaExceptionIsClearedAndGivesTheDefault) {
    // Covers a query that returns text and two calls without a result. The messages of the latter
    // two must also turn up in the log.
    java->throwFrom("AppActivity.getTodaysDate", "no calendar");
    java->throwFrom("AppActivity.submitScoreOnLeaderBoard", "no service");
    java->throwFrom("AppActivity.changeScreenOrientation", "locked");
    // Opened before the calls, so that what they log is captured.
    engine::LogCapture log;
    EXPECT_EQ(NativeCalls::getCurrDate(), "");
    NativeCalls::submitScoreOnGoogleLeaderboard(1, "board");
    NativeCalls::changeDeviceOrientation(1);
    EXPECT_TRUE(log.contains("no service"));
    EXPECT_TRUE(log.contains("locked"));
    // Nothing is left pending: the next call goes through.
    java->answerInt("AppActivity.getGameModeValue", 2);
    // JNI forbids most calls while an exception is pending, so an answer of 2 here shows that the
    // three before it were cleared.
    EXPECT_EQ(NativeCalls::getGameModeValue(), 2);
}

TEST_F(NativeCallsTest, EventLogIsSilentBeforeRegistration) {
    // -1 is the id of a user who has not registered, as in the default of the unique id setting.
    UserDataHandler::getInstance()->setUniqueId(-1);
    NativeCalls::logEventToDb("Game Started", -1);
    EXPECT_TRUE(java->calls().empty());
    UserDataHandler::getInstance()->setUniqueId(0);
    NativeCalls::logEventToDb("Game Started", 0);
    // 0 already counts as registered. The list was not cleared in between, so its single entry
    // also shows that the first event sent nothing.
    EXPECT_EQ(java->calls(), (Calls{{"AppActivity.logEventToDb", {"Game Started", "0"}}}));
}

TEST_F(NativeCallsTest, UnlockSendsItsAnalyticsEventFirstEvenWhenTheMethodIsMissing) {
    // The id goes into a small JSON text, and this event must come before the unlock itself.
    const JavaCall analytics{"AppActivity.sendFirebaseAnalytics",
                             {"unlock_achievement", R"({"achievement_id":"CgkI1"})"}};
    // 7 is neither the default 0 nor a plain success flag, so it shows that the Java result is
    // passed through unchanged.
    java->answerInt("AppActivity.unlockAchievement", 7);
    EXPECT_EQ(NativeCalls::unlockAchievement("CgkI1"), 7);
    EXPECT_EQ(java->calls(), (Calls{analytics, {"AppActivity.unlockAchievement", {"CgkI1"}}}));

    java->clearCalls();
    // Naming a method after the class hides that method alone; the rest of AppActivity still
    // answers, so the analytics event can be sent.
    java->makeMissing("AppActivity.unlockAchievement");
    EXPECT_EQ(NativeCalls::unlockAchievement("CgkI1"), 0);
    // The event has gone out by the time the method turns out to be missing, so it stays in the
    // record although the unlock gives 0.
    EXPECT_EQ(java->calls(), Calls{analytics});
}

TEST_F(NativeCallsTest, DeveloperModeShowsAnalyticsAsToastsFirst) {
    // The toast for an event joins category, action, value and label, in that order, with a
    // separator after each. The value comes first in the call but third in the text: 1, LOGIN
    // SUCCESSFUL, SideMenuLayer and an empty label give "LOGIN SUCCESSFUL : SideMenuLayer : 1 :  :
    // ". A screen name is shown as it is.
    const struct {
        std::function<void()> call;
        std::string toast;
        JavaCall analytics;
    } cases[] = {
        {[] { NativeCalls::sendGoogleAnalyticsEvent(1, "LOGIN SUCCESSFUL", "SideMenuLayer", ""); },
         "LOGIN SUCCESSFUL : SideMenuLayer : 1 :  : ",
         {"AnalyticsHelper.sendGoogleAnalyticsEvent", {"1", "LOGIN SUCCESSFUL", "SideMenuLayer", ""}}},
        {[] { NativeCalls::sendGoogleAnalyticsEvent(0, "SHARE", "Generic", "StatsScreen"); },
         "SHARE : Generic : 0 : StatsScreen : ",
         {"AnalyticsHelper.sendGoogleAnalyticsEvent", {"0", "SHARE", "Generic", "StatsScreen"}}},
        {[] { NativeCalls::sendGoogleAnalyticsScreenName("GamePlayScene"); },
         "GamePlayScene",
         {"AnalyticsHelper.sendGoogleAnalyticsScreenName", {"GamePlayScene"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.toast);
        // Set in each round, because the previous round left the mode on.
        GameManager::getInstance()->m_isDeveloperModeOn = false;
        java->clearCalls();
        c.call();
        EXPECT_EQ(java->calls(), Calls{c.analytics});

        GameManager::getInstance()->m_isDeveloperModeOn = true;
        java->clearCalls();
        c.call();
        // The same call now leaves two records, with the toast ahead of the analytics call.
        EXPECT_EQ(java->calls(), (Calls{{"AppActivity.adToastAnalytics", {c.toast}}, c.analytics}));
    }
    // The toast shows even when the analytics class is missing; named events show none.
    java->makeMissing("AnalyticsHelper");
    // Developer mode is still on from the last round of the loop, which the toast for the screen
    // name depends on.
    java->clearCalls();
    NativeCalls::sendGoogleAnalyticsScreenName("StatsScene");
    NativeCalls::sendFirebaseAnalytics("post_score", "{}");
    NativeCalls::logEventToDb("Game Completed", 31);
    // Three calls leave three records: the screen name gives just its toast, as its analytics
    // class is missing, and the other two give their own call without a toast.
    EXPECT_EQ(java->methodsCalled(),
              (std::vector<std::string>{"AppActivity.adToastAnalytics", "AppActivity.sendFirebaseAnalytics",
                                        "AppActivity.logEventToDb"}));
}

// Runs each call on a new thread that the VM does not know. The call has to attach the thread to
// reach Java and detach it again before it returns.
TEST_F(NativeCallsTest, VmAccessCallsAttachAnUnknownThreadOnlyForTheCall) {
    const std::function<void()> calls[] = {
        [] { NativeCalls::changeDeviceOrientation(2); },
        [] { NativeCalls::submitScoreOnGoogleLeaderboard(900, "board"); },
    };
    for (const auto& call : calls) {
        // Both start as true, the failing value, so a worker that did not get to set them cannot
        // pass.
        bool attachedBefore = true;
        bool attachedAfter = true;
        std::thread worker([&] {
            attachedBefore = threadIsAttached();
            call();
            attachedAfter = threadIsAttached();
        });
        // Joined before the flags are read, which makes reading them here free of a race. It also
        // fixes the order of the two records checked after the loop.
        worker.join();
        EXPECT_FALSE(attachedBefore);
        EXPECT_FALSE(attachedAfter);
    }
    EXPECT_EQ(java->calls(), (Calls{{"AppActivity.changeScreenOrientation", {"2"}},
                                    {"AppActivity.submitScoreOnLeaderBoard", {"900", "board"}}}));

    // A thread that was attached already stays attached.
    bool stillAttached = false;
    // The thread attaches itself first, so the attachment belongs to it and NativeCalls must not
    // end it.
    std::thread owner([&] {
        JNIEnv* env = nullptr;
        // A failed ASSERT returns from this lambda only, not from the test; stillAttached then
        // keeps its false and the check below fails.
        ASSERT_EQ(engine::JniHelper::getJavaVM()->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr), JNI_OK);
        NativeCalls::changeDeviceOrientation(1);
        stillAttached = threadIsAttached();
        // A thread that attached itself must detach before it ends.
        engine::JniHelper::getJavaVM()->DetachCurrentThread();
    });
    owner.join();
    EXPECT_TRUE(stillAttached);
    // The records of the two workers are still in the list, so only the last one is compared.
    EXPECT_EQ(java->calls().back(), (JavaCall{"AppActivity.changeScreenOrientation", {"1"}}));
}

TEST_F(NativeCallsTest, LogsTheLinesTheirCallersLookFor) {
    // Must exist before the calls, whose lines are looked up below.
    engine::LogCapture log;
    NativeCalls::getCurrentSelectedLang();
    NativeCalls::copyTextIntoClipBoard("KESTROW-164", "copied");
    NativeCalls::sendFirebaseAnalytics("select_content", "{\"a\":\"b\"}");
    NativeCalls::submitScoreOnGoogleLeaderboard(10, "board");
    EXPECT_TRUE(log.contains("calling getCurrentSelectedLang"));
    EXPECT_TRUE(log.contains("copyTextIntoClipBoard KESTROW-164"));
    // The line ends in a space after the JSON, and the search text includes it.
    EXPECT_TRUE(log.contains("called NativeCalls sendFirebaseAnalytics event = select_content, json = {\"a\":\"b\"} "));
    EXPECT_TRUE(log.contains("Calling for submit score from common"));
}

}  // namespace

namespace {

// Counts the local references the game library takes from this thread's environment
// and gives back. The engine thread never returns to Java, so a reference the bridge
// forgets to delete lives as long as the app. The table of JNI functions is swapped
// for one that keeps the books, then put back. Only references asked for from inside
// the game library count: native methods of the Java runtime that run meanwhile use
// the same table, and their references go when their own frames end.
class LocalReferenceLedger {
public:
    // The members are set in the order they are declared, so table_ starts as a full copy of the
    // original and functions that are not replaced go on working. The hooks are plain functions
    // without an object, so they find the ledger through active_, which is set before any of them
    // can run.
    explicit LocalReferenceLedger(JNIEnv* env) : env_(env), original_(env->functions), table_(*env->functions) {
        active_ = this;
        // These are the functions through which a new local reference is counted. The variadic
        // call methods of the C++ JNIEnv go through the V entries, so they need no hook of their
        // own.
        table_.FindClass = findClass;
        table_.GetObjectClass = getObjectClass;
        table_.NewStringUTF = newStringUtf;
        table_.NewString = newString;
        table_.NewLocalRef = newLocalRef;
        table_.ExceptionOccurred = exceptionOccurred;
        table_.CallStaticObjectMethodA = callStaticObjectA;
        table_.CallStaticObjectMethodV = callStaticObjectV;
        table_.CallObjectMethodA = callObjectA;
        table_.CallObjectMethodV = callObjectV;
        table_.DeleteLocalRef = deleteLocalRef;
        // Comes last, once the table is complete. From here on, calls through this thread's
        // environment use the copy.
        env_->functions = &table_;
    }
    ~LocalReferenceLedger() {
        // The original table goes back before active_ is cleared, because a hook that ran in
        // between would use a null pointer.
        env_->functions = original_;
        active_ = nullptr;
    }
    // The environment holds the address of this object's table_, and a copy would restore the
    // original table a second time, so the ledger must stay a single object.
    LocalReferenceLedger(const LocalReferenceLedger&) = delete;
    LocalReferenceLedger& operator=(const LocalReferenceLedger&) = delete;

    /// References the game library was handed and has not deleted since the ledger opened.
    std::size_t outstanding() const { return held_.size(); }

private:
    // Asks the dynamic loader which loaded file the address belongs to and looks for the library's
    // name in its path. An address that cannot be placed, or a file without a name, counts as not
    // being the game.
    static bool fromGameLibrary(void* caller) {
        Dl_info info{};
        return dladdr(caller, &info) != 0 && info.dli_fname != nullptr &&
               std::string(info.dli_fname).find("libkestrow") != std::string::npos;
    }
    // Books a new reference and hands it on with its type kept. Null is left out: it means that
    // the call failed or had nothing to give, and there is nothing to delete. The caller's address
    // comes in as an argument because the return address has to be taken in the hook; taken here
    // it could point into the hook itself.
    template <typename Ref>
    static Ref made(void* caller, Ref ref) {
        if (ref != nullptr && fromGameLibrary(caller))
            active_->held_.insert(ref);
        return ref;
    }
    // The functions that do the real work. Going through env_->functions instead would enter the
    // hook again without end.
    static const JNINativeInterface_* was() { return active_->original_; }

    static jclass findClass(JNIEnv* e, const char* name) {
        // The return address lies in the code that called the hook, which tells the game library
        // from the Java runtime. The remaining hooks that create references follow the same
        // pattern.
        return made(__builtin_return_address(0), was()->FindClass(e, name));
    }
    static jclass getObjectClass(JNIEnv* e, jobject o) {
        return made(__builtin_return_address(0), was()->GetObjectClass(e, o));
    }
    static jstring newStringUtf(JNIEnv* e, const char* text) {
        return made(__builtin_return_address(0), was()->NewStringUTF(e, text));
    }
    static jstring newString(JNIEnv* e, const jchar* units, jsize n) {
        return made(__builtin_return_address(0), was()->NewString(e, units, n));
    }
    static jobject newLocalRef(JNIEnv* e, jobject o) {
        return made(__builtin_return_address(0), was()->NewLocalRef(e, o));
    }
    static jthrowable exceptionOccurred(JNIEnv* e) {
        // ExceptionOccurred gives a new local reference to the pending exception, so code that
        // only wants to know whether there is one still has to delete it.
        return made(__builtin_return_address(0), was()->ExceptionOccurred(e));
    }
    static jobject callStaticObjectA(JNIEnv* e, jclass c, jmethodID m, const jvalue* v) {
        return made(__builtin_return_address(0), was()->CallStaticObjectMethodA(e, c, m, v));
    }
    static jobject callStaticObjectV(JNIEnv* e, jclass c, jmethodID m, va_list v) {
        // The argument list is passed on unread, as a va_list can be gone through only once.
        return made(__builtin_return_address(0), was()->CallStaticObjectMethodV(e, c, m, v));
    }
    static jobject callObjectA(JNIEnv* e, jobject o, jmethodID m, const jvalue* v) {
        return made(__builtin_return_address(0), was()->CallObjectMethodA(e, o, m, v));
    }
    static jobject callObjectV(JNIEnv* e, jobject o, jmethodID m, va_list v) {
        return made(__builtin_return_address(0), was()->CallObjectMethodV(e, o, m, v));
    }
    static void deleteLocalRef(JNIEnv* e, jobject o) {
        // Removes one entry through its iterator; erasing by value would drop all equal handles at
        // once. A reference that was never booked is just passed on. The entry goes before the
        // real delete, after which the VM may use the same handle for a new reference.
        const auto found = active_->held_.find(o);
        if (found != active_->held_.end())
            active_->held_.erase(found);
        was()->DeleteLocalRef(e, o);
    }

    // The ledger that the hooks write to. There is one pointer for the process, so two ledgers
    // must not be open at the same time.
    static LocalReferenceLedger* active_;
    JNIEnv* env_;
    // The table found at the start, which is left unchanged.
    const JNINativeInterface_* original_;
    // Lives inside the ledger and is what the environment points to while the ledger is open.
    JNINativeInterface_ table_;
    // A multiset, so that a handle booked twice has to be deleted twice before the count is back
    // to 0.
    std::multiset<jobject> held_;
};

// Null while no ledger is open; the hooks are not installed then.
LocalReferenceLedger* LocalReferenceLedger::active_ = nullptr;

TEST_F(NativeCallsTest, EveryOperationDeletesTheLocalReferencesItMakes) {
    // Texts come back and go out, so both directions make references.
    java->answerText("AppActivity.getDeviceId", "device-7");
    // getSha1Key takes a text and returns one, so this single row makes references in both
    // directions.
    java->answerText("AppActivity.getSHA1Key", "abc");
    for (const Operation& op : kOperations) {
        SCOPED_TRACE(op.expected.method);
        java->clearCalls();
        {
            // One ledger for each row, so a leftover reference is reported under the operation
            // that made it. A call that makes a class reference and a string must have deleted
            // both for the count to be 0.
            LocalReferenceLedger ledger(engine::JniHelper::getEnv());
            op.call();
            // Checked while the ledger is open, as closing it throws the books away.
            EXPECT_EQ(ledger.outstanding(), 0u);
        }
        // An operation that gave up early would also leave nothing behind, so the call must be
        // seen to have arrived.
        EXPECT_EQ(java->calls(), Calls{op.expected});
    }
    // A Java exception and a missing class take the error paths, which must clean up too.
    java->makeMissing("ConnectionDetector");
    // The line above hides a whole class, this one a single method. Here the class is still found,
    // so its reference exists when the lookup of the method fails.
    java->makeMissing("AppActivity.getDeviceName");
    java->throwFrom("AppActivity.getTodaysDate", "no calendar");
    java->throwFrom("AppActivity.openContactUsPage", "no mail");
    // One case for each way to fail. In the last, the argument's Java string has been made before
    // the exception arrives, so it has to be deleted on the error path too.
    const std::pair<const char*, std::function<void()>> failures[] = {
        {"missing class", [] { NativeCalls::isInternetConnectionOn(); }},
        {"missing method", [] { NativeCalls::getDeviceName(); }},
        {"text query throws", [] { NativeCalls::getCurrDate(); }},
        {"call with a text throws", [] { NativeCalls::openContactUsPage("player_57"); }},
    };
    for (const auto& failure : failures) {
        SCOPED_TRACE(failure.first);
        LocalReferenceLedger ledger(engine::JniHelper::getEnv());
        failure.second();
        // No record of calls is compared here, since these calls fail on purpose; what counts is
        // that nothing is left over.
        EXPECT_EQ(ledger.outstanding(), 0u);
    }
}

}  // namespace
