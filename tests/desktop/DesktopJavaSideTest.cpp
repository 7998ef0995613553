// The desktop Java side, called the way the library calls it: through JNI, by
// class, name and signature, with the answers coming back through natives.
#include <algorithm>
#include <chrono>
#include <cstring>
#include <ctime>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

#include "HostJava.h"
#include "LoopbackServer.h"
#include "app/host/NativeCalls.h"
#include "engine/Jni.h"
#include "kit/HostilePictures.h"
#include "kit/LoopbackServer.h"

namespace {

using desktop::HostJava;

constexpr const char* kActivity = "com/velmora/kestrow/AppActivity";

// What the library's entry points would have received.
struct Received {
    // For the string entry points, first and second hold the arguments as text. Only onAction
    // fills number; onSurface stores its width and height as text in first and second.
    std::string name;
    std::string first;
    std::string second;
    int number = 0;
    std::thread::id thread;
};
// The natives append here in the order they are called, and there is no lock. That works as long
// as they run on the test's own thread, inside runPending, which is why each record keeps its
// thread for the tests to check.
std::vector<Received> g_received;

// A null reference gives an empty text, so a record does not tell null from an empty string. The
// characters belong to the VM until they are released, so they are copied first.
std::string text(JNIEnv* env, jstring value) {
    if (!value)
        return "";
    const char* chars = env->GetStringUTFChars(value, nullptr);
    std::string copy(chars);
    env->ReleaseStringUTFChars(value, chars);
    return copy;
}

void JNICALL onServerResponse(JNIEnv* env, jclass, jstring response, jstring callName) {
    g_received.push_back(
        {"getServerResponseString", text(env, response), text(env, callName), 0, std::this_thread::get_id()});
}
void JNICALL onLanguage(JNIEnv* env, jclass, jstring language) {
    g_received.push_back({"setLanguageFile", text(env, language), "", 0, std::this_thread::get_id()});
}
void JNICALL onAction(JNIEnv* env, jclass, jint code, jstring response) {
    g_received.push_back(
        {"callbackToCppWithActionAndResponse", text(env, response), "", code, std::this_thread::get_id()});
}
void JNICALL onNormalGame(JNIEnv*, jclass) {
    g_received.push_back({"continueWithNormalGame", "", "", 0, std::this_thread::get_id()});
}
void JNICALL onSurface(JNIEnv*, jclass, jint width, jint height) {
    g_received.push_back(
        {"nativeOnSurfaceChanged", std::to_string(width), std::to_string(height), 0, std::this_thread::get_id()});
}
void JNICALL onTimeout(JNIEnv*, jclass) {
    g_received.push_back({"serverIsNotResponseOnLimitedTime", "", "", 0, std::this_thread::get_id()});
}

// The tests share one VM, the natives registered in it and g_received. Answers from Java wait in a
// queue until a test calls runPending, so a typical test makes its call, runs the queue and then
// reads g_received.
class DesktopJavaSide : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The VM stays up after the suite has ended, so when the suite is repeated in the same
        // process both the creation and the registration below are skipped.
        if (HostJava::isCreated())
            return;
        desktop::JavaSettings settings;
        settings.classPath = KESTROW_DESKTOP_CLASSES;
        // Later tests count on these values: French shows in the dates and in the setLanguageFile
        // answer, and 2 is the game mode that SetUp puts back.
        settings.lang = "fr";
        settings.gameMode = 2;
        std::string error;
        ASSERT_TRUE(HostJava::create(settings, error)) << error;
        JNIEnv* env = HostJava::env();
        jclass activity = env->FindClass(kActivity);
        ASSERT_NE(nullptr, activity);
        // Stand-ins for the library's entry points, so a test sees what reaches them.
        const JNINativeMethod natives[] = {
            {const_cast<char*>("getServerResponseString"), const_cast<char*>("(Ljava/lang/String;Ljava/lang/String;)V"),
             reinterpret_cast<void*>(onServerResponse)},
            {const_cast<char*>("setLanguageFile"), const_cast<char*>("(Ljava/lang/String;)V"),
             reinterpret_cast<void*>(onLanguage)},
            {const_cast<char*>("callbackToCppWithActionAndResponse"), const_cast<char*>("(ILjava/lang/String;)V"),
             reinterpret_cast<void*>(onAction)},
            {const_cast<char*>("continueWithNormalGame"), const_cast<char*>("()V"),
             reinterpret_cast<void*>(onNormalGame)},
            {const_cast<char*>("serverIsNotResponseOnLimitedTime"), const_cast<char*>("()V"),
             reinterpret_cast<void*>(onTimeout)},
        };
        // The count must match the array above. The surface entry point is left out on purpose of
        // the last test, which first needs to see it unbound.
        ASSERT_EQ(JNI_OK, env->RegisterNatives(activity, natives, 5));
        env->DeleteLocalRef(activity);
    }

    void SetUp() override {
        // The queue is run before the records are cleared. In the other order, an answer left over
        // from the previous test would land in this test's records.
        HostJava::runPending();
        g_received.clear();
        // An empty server means offline. The properties outlive a test, so whatever the previous
        // one set is put back here; kestrow.lang is not among them, and a test that changes it
        // must restore it itself.
        setProperty("kestrow.server", "");
        setProperty("kestrow.gameMode", "2");
        setProperty("kestrow.requestDeadlineMillis", "");
    }

    static JNIEnv* env() { return HostJava::env(); }

    // Sets a system property of the VM; gives the value it had ("" for none).
    static std::string setProperty(const char* key, const std::string& value) {
        // The test thread is native and does not return into Java between calls, so local
        // references pile up in its frame unless they are deleted one by one. The same holds for
        // the helpers below.
        jclass system = env()->FindClass("java/lang/System");
        jmethodID set =
            env()->GetStaticMethodID(system, "setProperty", "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;");
        jstring jkey = env()->NewStringUTF(key);
        jstring jvalue = env()->NewStringUTF(value.c_str());
        jobject old = env()->CallStaticObjectMethod(system, set, jkey, jvalue);
        // System.setProperty returns the previous value, or null when the key had none.
        const std::string previous = old != nullptr ? text(env(), static_cast<jstring>(old)) : std::string();
        env()->DeleteLocalRef(old);
        env()->DeleteLocalRef(jkey);
        env()->DeleteLocalRef(jvalue);
        env()->DeleteLocalRef(system);
        return previous;
    }

    // Looks up a static method and hands the class back through cls. The caller owns that local
    // reference and deletes it, even when the method was not found.
    static jmethodID method(jclass& cls, const char* className, const char* name, const char* signature) {
        cls = env()->FindClass(className);
        if (!cls)
            return nullptr;
        jmethodID id = env()->GetStaticMethodID(cls, name, signature);
        // A failed lookup leaves a NoSuchMethodError pending, and most JNI calls are not allowed
        // while an exception is pending. Taking it here lets the caller carry on with the null id.
        HostJava::takeException(env());
        return id;
    }

    // Calls a static String method with one text argument. A method that is not there gives
    // "<missing>", which a test cannot mistake for an empty answer.
    static std::string callString(const char* name, const std::string& argument) {
        jclass cls = nullptr;
        jmethodID id = method(cls, kActivity, name, "(Ljava/lang/String;)Ljava/lang/String;");
        if (!id)
            return "<missing>";
        jstring jargument = env()->NewStringUTF(argument.c_str());
        auto result = static_cast<jstring>(env()->CallStaticObjectMethod(cls, id, jargument));
        std::string value = text(env(), result);
        env()->DeleteLocalRef(jargument);
        env()->DeleteLocalRef(cls);
        return value;
    }

    static std::string callString(const char* name) {
        jclass cls = nullptr;
        jmethodID id = method(cls, kActivity, name, "()Ljava/lang/String;");
        if (!id)
            return "<missing>";
        auto result = static_cast<jstring>(env()->CallStaticObjectMethod(cls, id));
        std::string value = text(env(), result);
        env()->DeleteLocalRef(cls);
        return value;
    }

    static int callIntOfString(const char* name, const std::string& argument) {
        jclass cls = nullptr;
        jmethodID id = method(cls, kActivity, name, "(Ljava/lang/String;)I");
        // Zero is a real answer of getBackDateDiff, so a missing method gives a number that no
        // test expects.
        if (!id)
            return -999;
        jstring jargument = env()->NewStringUTF(argument.c_str());
        const jint value = env()->CallStaticIntMethod(cls, id, jargument);
        env()->DeleteLocalRef(jargument);
        env()->DeleteLocalRef(cls);
        return value;
    }

    static bool callBool(const char* className, const char* name) {
        jclass cls = nullptr;
        jmethodID id = method(cls, className, name, "()Z");
        if (!id)
            return false;
        const bool value = env()->CallStaticBooleanMethod(cls, id) == JNI_TRUE;
        env()->DeleteLocalRef(cls);
        return value;
    }

    static void callVoid(const char* className, const char* name) {
        jclass cls = nullptr;
        jmethodID id = method(cls, className, name, "()V");
        // A failed ASSERT leaves only this helper; the test that called it goes on, with the
        // failure recorded.
        ASSERT_NE(nullptr, id) << name;
        env()->CallStaticVoidMethod(cls, id);
        env()->DeleteLocalRef(cls);
    }

    // The Java method takes the body, the call name and the endpoint, all three as strings. A
    // swapped pair would still fit the signature, so the order has to be kept by hand.
    static void sendRequest(const std::string& body, const std::string& callName, const std::string& endpoint) {
        jclass cls = nullptr;
        jmethodID id = method(cls, "com/velmora/kestrow/RequestHandler", "sendRequestToServer",
                              "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V");
        ASSERT_NE(nullptr, id);
        jstring a = env()->NewStringUTF(body.c_str());
        jstring b = env()->NewStringUTF(callName.c_str());
        jstring c = env()->NewStringUTF(endpoint.c_str());
        env()->CallStaticVoidMethod(cls, id, a, b, c);
        // An exception thrown inside the Java method stays pending after the call returns. It is
        // taken here, so it fails the test at the request that raised it.
        ASSERT_EQ("", HostJava::takeException(env()));
        env()->DeleteLocalRef(a);
        env()->DeleteLocalRef(b);
        env()->DeleteLocalRef(c);
        env()->DeleteLocalRef(cls);
    }

    // Waits for the Java side's workers to queue `count` answers (or a minute), running them here.
    static void deliverAnswers(size_t count = 1) {
        // The count is the total in g_received, not the number still to come: with one answer
        // already there, deliverAnswers(4) waits for three more. One runPending may deliver more
        // than was asked for, and running out of tries is no failure here, so callers check the
        // size themselves.
        for (int tries = 0; tries < 60 && g_received.size() < count; ++tries) {
            if (HostJava::awaitPending(1000))
                HostJava::runPending();
        }
    }
};

// JNI finds a method only by its exact name and signature, and a mismatch shows up at run time,
// not when the C++ is compiled. A changed argument or return type on the Java side therefore fails
// its row here.
TEST_F(DesktopJavaSide, EveryMethodTheLibraryCallsExistsWithItsSignature) {
    struct Row {
        const char* cls;
        const char* name;
        const char* signature;
    };
    const char* const A = kActivity;
    const Row rows[] = {
        {A, "openCompanyWebsite", "()V"},
        {A, "openMoreGamesPage", "()V"},
        {A, "openRateUsLink", "()V"},
        {A, "updateFCMId", "()V"},
        {A, "showConsentFromSideMenu", "()V"},
        {A, "grantPermissionPopUp", "()V"},
        {A, "signInGoogle", "()V"},
        {A, "showGPlus", "()V"},
        {A, "hideGPlus", "()V"},
        {A, "getCurrentSelectedLang", "()V"},
        {A, "showAchievements", "()V"},
        {A, "getFBUserBasicInfo", "()V"},
        {A, "getFaceBookFriends", "()V"},
        {A, "clickGPlus", "()V"},
        {A, "inviteFriendsOnFacebook", "()V"},
        {A, "showPopupNotification", "()V"},
        {A, "crossPromotionalPopUpClosed", "()V"},
        {A, "openCrossPromotionalUrl", "()V"},
        {A, "getInvitation", "()V"},
        {A, "getTodaysDate", "()Ljava/lang/String;"},
        {A, "getDeviceId", "()Ljava/lang/String;"},
        {A, "getAppVersion", "()Ljava/lang/String;"},
        {A, "getUserCountryName", "()Ljava/lang/String;"},
        {A, "getOsVersion", "()Ljava/lang/String;"},
        {A, "getTimeZone", "()Ljava/lang/String;"},
        {A, "getDeviceName", "()Ljava/lang/String;"},
        {A, "isRequestLocationInEeaOrUnknown", "()Z"},
        {A, "getGameModeValue", "()I"},
        {A, "isAlreadyLoginToFaceBook", "()Z"},
        {"com/velmora/kestrow/ConnectionDetector", "isConnectingToInternet", "()Z"},
        {A, "openContactUsPage", "(Ljava/lang/String;)V"},
        {A, "changeScreenOrientation", "(I)V"},
        {A, "askForWriteImgPermission", "(IILjava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"},
        {A, "askForReadImgPermission", "(IILjava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"},
        {"com/velmora/kestrow/Share", "shareGameLinkWithPhoneApps",
         "(IILjava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"},
        {A, "shareGenericMsg", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V"},
        {A, "shareBookMarkedGame", "(IILjava/lang/String;Ljava/lang/String;)V"},
        {A, "shareGameLinkOnFb", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"},
        {A, "shareLinkAndImgUrlOnFacebook",
         "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V"},
        {A, "copyTextIntoClipBoard", "(Ljava/lang/String;Ljava/lang/String;)V"},
        {A, "getLocalTimeStamp", "(Ljava/lang/String;)Ljava/lang/String;"},
        {A, "getSHA1Key", "(Ljava/lang/String;)Ljava/lang/String;"},
        {A, "adToastAnalytics", "(Ljava/lang/String;)V"},
        {A, "showCountryPopUp", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"},
        {A, "logEventToDb", "(Ljava/lang/String;I)V"},
        {A, "incrementAchievement", "(Ljava/lang/String;I)I"},
        {A, "unlockAchievement", "(Ljava/lang/String;)I"},
        {A, "sendFirebaseAnalytics", "(Ljava/lang/String;Ljava/lang/String;)V"},
        {A, "getBackDateDiff", "(Ljava/lang/String;)I"},
        {A, "loginToFaceBook", "(I)V"},
        {A, "submitScoreOnLeaderBoard", "(ILjava/lang/String;)V"},
        {A, "setDeveloperModeStateToNative", "(I)V"},
        {"com/velmora/kestrow/RequestHandler", "sendRequestToServer",
         "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"},
        {"com/velmora/kestrow/AnalyticsHelper", "sendGoogleAnalyticsScreenName", "(Ljava/lang/String;)V"},
        {"com/velmora/kestrow/AnalyticsHelper", "sendGoogleAnalyticsEvent",
         "(ILjava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"},
    };
    // The rows are checked with EXPECT, so one run reports all the methods that do not match and
    // not just the first.
    for (const Row& row : rows) {
        jclass cls = nullptr;
        EXPECT_NE(nullptr, method(cls, row.cls, row.name, row.signature))
            << row.cls << "." << row.name << row.signature;
        if (cls)
            env()->DeleteLocalRef(cls);
    }
}

TEST_F(DesktopJavaSide, Sha1KeyIsTheLowerCaseHexDigestOfTheText) {
    // The published SHA-1 digests of "abc" and of the empty text. The comparison is exact, so
    // upper-case digits would fail it.
    EXPECT_EQ("a9993e364706816aba3e25717850c26c9cd0d89d", callString("getSHA1Key", "abc"));
    EXPECT_EQ("da39a3ee5e6b4b0d3255bfef95601890afd80709", callString("getSHA1Key", ""));
}

TEST_F(DesktopJavaSide, BackDateDiffCountsTheDaysSinceATodaysDateText) {
    const std::string today = callString("getTodaysDate");
    ASSERT_FALSE(today.empty());
    EXPECT_EQ(0, callIntOfString("getBackDateDiff", today));

    std::tm date{};
    // The text is read as year, month and day, the order in which strftime writes the earlier date
    // below.
    ASSERT_EQ(3, std::sscanf(today.c_str(), "%d-%d-%d", &date.tm_year, &date.tm_mon, &date.tm_mday)) << today;
    // struct tm counts years from 1900 and months from 0, so 2026-03-14 becomes 126, 2 and 14.
    date.tm_year -= 1900;
    date.tm_mon -= 1;
    date.tm_mday -= 40;  // crosses a month boundary on any day
    // Noon keeps the day right when a clock change lies between the two dates: an hour more or
    // less still falls on the same day.
    date.tm_hour = 12;
    // mktime brings the out-of-range day back into the calendar. For 2026-03-14 the day is 14 - 40
    // = -26 of March, which becomes 2 February.
    std::mktime(&date);
    char earlier[16];
    std::strftime(earlier, sizeof earlier, "%Y-%m-%d", &date);
    EXPECT_EQ(40, callIntOfString("getBackDateDiff", earlier)) << earlier;

    // Not a date at all, or one with month 13 and day 40: the answer is 0, the same as for today.
    for (const char* bad : {"", "yesterday", "2026-13-40"})
        EXPECT_EQ(0, callIntOfString("getBackDateDiff", bad)) << bad;
}

TEST_F(DesktopJavaSide, ServerTimesAreShownInLocalFormAndUnknownFormsAsSent) {
    struct Case {
        const char* server;
        const char* contains;  // the local form shows at least this
    };
    // The first three rows are the same moment in three forms: 1773500966 is 2026-03-14 15:09:26
    // in UTC, and the third adds three zeros. The numeric rows ask only for the year. Text in no
    // known form comes back unchanged.
    const Case cases[] = {
        {"2026-03-14 15:09:26", "mars 2026"},  // in French, the language this VM reports
        {"1773500966", "2026"},                // seconds since the epoch
        {"1773500966000", "2026"},             // milliseconds
        {"yesterday noon", "yesterday noon"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_NE(std::string::npos, callString("getLocalTimeStamp", c.server).find(c.contains)) << c.server;
    }
}

// The leaderboard's time is written in the language the Java side reported to the game,
// its month too: no English month in another language. Noon UTC is the 14th in any zone.
TEST_F(DesktopJavaSide, ServerTimesAreWrittenInTheReportedLanguage) {
    // The expected pieces leave out the day and the clock time and pin down the month's name or
    // number, the order and the separators. The Thai row expects 2026, the Gregorian year, not the
    // Buddhist one.
    struct Case {
        const char* language;
        const char* contains;
    } cases[] = {
        {"en", "Mar 2026"},        {"de", ".03.2026"},
        {"fr", "mars 2026"},       {"ru", "мар. 2026"},
        {"ja", "2026/03/"},        {"th", "มี.ค. 2026"},
        {"hi", "मार्च 2026"},       {"ko", "2026. 3."},
        {"zh-hans", "2026年3月"},  {"es", "mar 2026"},
        {"pt", "de mar. de 2026"}, {"sv", "Mar 2026"},  // no table: the game shows English, and so does its date
    };
    // The reported language is kept and put back at the end, because SetUp does not reset it and
    // other tests expect French.
    const std::string reported = setProperty("kestrow.lang", "en");
    for (const Case& c : cases) {
        // The property is changed in the running VM, so the Java side has to look at it on each
        // call; a language remembered from the first row would fail the later ones.
        setProperty("kestrow.lang", c.language);
        const std::string shown = callString("getLocalTimeStamp", "2026-03-14 12:00:00");
        EXPECT_NE(std::string::npos, shown.find(c.contains)) << c.language << ": " << shown;
        // English is expected to show "Mar ", and so is Swedish, which falls back to it. The
        // search minds case, so the Spanish "mar 2026" does not match.
        if (std::string(c.language) != "en" && std::string(c.language) != "sv") {
            EXPECT_EQ(std::string::npos, shown.find("Mar ")) << c.language << ": " << shown;
        }
    }
    setProperty("kestrow.lang", reported);
}

TEST_F(DesktopJavaSide, GameModeAndConnectivityFollowTheRunsSettings) {
    jclass cls = nullptr;
    jmethodID mode = method(cls, kActivity, "getGameModeValue", "()I");
    ASSERT_NE(nullptr, mode);
    // The mode comes from the property SetUp has just set. The same method id then gives 5 after
    // the change, so the value is read on each call and not kept from the start of the VM.
    EXPECT_EQ(2, env()->CallStaticIntMethod(cls, mode));
    setProperty("kestrow.gameMode", "5");
    EXPECT_EQ(5, env()->CallStaticIntMethod(cls, mode));
    env()->DeleteLocalRef(cls);

    EXPECT_FALSE(callBool("com/velmora/kestrow/ConnectionDetector", "isConnectingToInternet"));
    // Being connected follows from the setting alone: no server is started for this address and no
    // request is sent to it.
    setProperty("kestrow.server", "http://127.0.0.1:9");
    EXPECT_TRUE(callBool("com/velmora/kestrow/ConnectionDetector", "isConnectingToInternet"));
    EXPECT_FALSE(callBool(kActivity, "isAlreadyLoginToFaceBook"));
}

TEST_F(DesktopJavaSide, AnswersReachTheEntryPointsOnlyBetweenFramesOnTheEngineThread) {
    // Four calls follow, each of which puts one answer in the queue: the language, the invitation,
    // the write permission and the login.
    callVoid(kActivity, "getCurrentSelectedLang");
    callVoid(kActivity, "getInvitation");
    jclass cls = nullptr;
    jmethodID ask = method(cls, kActivity, "askForWriteImgPermission",
                           "(IILjava/lang/String;Ljava/lang/String;Ljava/lang/String;)V");
    ASSERT_NE(nullptr, ask);
    jstring empty = env()->NewStringUTF("");
    // The first number is the request's code. It comes back as text in the answer below, while the
    // answer's own number says how the request ended.
    env()->CallStaticVoidMethod(cls, ask, 6001, -1, empty, empty, empty);
    jmethodID login = method(cls, kActivity, "loginToFaceBook", "(I)V");
    env()->CallStaticVoidMethod(cls, login, 6005);
    env()->DeleteLocalRef(empty);
    env()->DeleteLocalRef(cls);

    EXPECT_TRUE(g_received.empty()) << "nothing is answered inside the call";
    // runPending returns how many queued answers it ran, and they run in the order of the calls,
    // so the records can be read by index.
    EXPECT_EQ(4, HostJava::runPending());
    ASSERT_EQ(4u, g_received.size());
    EXPECT_EQ("setLanguageFile", g_received[0].name);
    EXPECT_EQ("fr", g_received[0].first);
    EXPECT_EQ("continueWithNormalGame", g_received[1].name);
    EXPECT_EQ(6000, g_received[2].number) << "the desktop may always write";
    EXPECT_EQ("6001", g_received[2].first) << "the granted code comes back as text";
    EXPECT_EQ(6010, g_received[3].number) << "no social network: the login fails";
    // The natives run on the thread that called runPending, which here is the test's thread.
    for (const Received& r : g_received)
        EXPECT_EQ(std::this_thread::get_id(), r.thread) << r.name;
}

TEST_F(DesktopJavaSide, AnalyticsAndSharingAreWrittenToTheLog) {
    std::vector<std::string> lines;
    // The sink holds a reference to the local lines, so it must be taken out before the test
    // returns.
    HostJava::setLogSink([&lines](const std::string& line) { lines.push_back(line); });
    jclass cls = nullptr;
    jmethodID event = method(cls, "com/velmora/kestrow/AnalyticsHelper", "sendGoogleAnalyticsEvent",
                             "(ILjava/lang/String;Ljava/lang/String;Ljava/lang/String;)V");
    ASSERT_NE(nullptr, event);
    jstring category = env()->NewStringUTF("SHARE");
    jstring action = env()->NewStringUTF("Generic");
    jstring label = env()->NewStringUTF("StatsScreen");
    // The leading 0 is the int of the signature; the three texts appear in the log line in the
    // order they are passed, joined by slashes.
    env()->CallStaticVoidMethod(cls, event, 0, category, action, label);
    // The class reference is let go before the next lookup, because method overwrites cls.
    env()->DeleteLocalRef(cls);
    jmethodID firebase = method(cls, kActivity, "sendFirebaseAnalytics", "(Ljava/lang/String;Ljava/lang/String;)V");
    jstring open = env()->NewStringUTF("app_open");
    env()->CallStaticVoidMethod(cls, firebase, open, label);
    env()->DeleteLocalRef(cls);
    for (jstring s : {category, action, label, open})
        env()->DeleteLocalRef(s);
    HostJava::setLogSink(nullptr);

    ASSERT_EQ(2u, lines.size());
    EXPECT_NE(std::string::npos, lines[0].find("SHARE / Generic / StatsScreen")) << lines[0];
    EXPECT_NE(std::string::npos, lines[1].find("app_open")) << lines[1];
}

TEST_F(DesktopJavaSide, RequestIsPostedToTheGivenServerAndItsReplyComesBackUnderItsCallName) {
    desktoptest::LoopbackServer server(200, "{\"status\":true}");
    // The server property replaces the scheme, host and port of the endpoint, and only the path is
    // kept. The added slash checks the join: the request must ask for /KestrowService/HomeServlet,
    // not for a path with two slashes.
    setProperty("kestrow.server", server.base() + "/");
    sendRequest("{\"m\":\"d\",\"json\":\"x\"}", "register", "http://shipped.example:8080/KestrowService/HomeServlet");
    EXPECT_TRUE(g_received.empty()) << "the exchange never runs inside the call";
    deliverAnswers();
    ASSERT_EQ(1u, g_received.size());
    EXPECT_EQ("getServerResponseString", g_received[0].name);
    EXPECT_EQ("{\"status\":true}", g_received[0].first);
    EXPECT_EQ("register", g_received[0].second);
    // The exchange itself runs on a worker, yet the reply is handed over on the thread that runs
    // the queue.
    EXPECT_EQ(std::this_thread::get_id(), g_received[0].thread);
    const auto requests = server.requests();
    ASSERT_EQ(1u, requests.size());
    EXPECT_EQ(0u, requests[0].find("POST /KestrowService/HomeServlet HTTP/1.1")) << requests[0];
    // The blank line ends the headers, so the search finds the JSON only if it is the start of the
    // body, unchanged.
    EXPECT_NE(std::string::npos, requests[0].find("\r\n\r\n{\"m\":\"d\",\"json\":\"x\"}")) << requests[0];
}

TEST_F(DesktopJavaSide, FailedExchangeDeliversAnEmptyReplyUnderItsCallName) {
    desktoptest::LoopbackServer failing(500, "oops");
    desktoptest::LoopbackServer working(200, "{\"status\":true}");
    // A port nobody listens on: the connection is refused.
    int refusedPort = 0;
    {
        // This server lives just long enough to be given a free port. At the end of the block it
        // is gone, and the number is left as a port that refuses connections.
        desktoptest::LoopbackServer gone(200, "");
        refusedPort = std::stoi(gone.base().substr(gone.base().rfind(':') + 1));
    }
    setProperty("kestrow.server", failing.base());
    sendRequest("{}", "get_leaderboard", "/KestrowService/LeaderboardServler");
    // The property changes while the previous request may still be on its way. Each request must
    // therefore take its server at the time of the call, or it would go to the wrong one of the
    // three.
    setProperty("kestrow.server", "http://127.0.0.1:" + std::to_string(refusedPort));
    sendRequest("{}", "register", "/KestrowService/HomeServlet");
    setProperty("kestrow.server", working.base());
    sendRequest("{}", "fetch_game_stats", "/KestrowService/StatsServlet");
    // The requests go out side by side; each answer comes under its own call name.
    deliverAnswers(3);
    ASSERT_EQ(3u, g_received.size());
    const char* const names[] = {"get_leaderboard", "register", "fetch_game_stats"};
    // A status of 500 and a refused connection look alike to the library: both give an empty text,
    // and the "oops" of the error page does not get through.
    const char* const texts[] = {"", "", "{\"status\":true}"};
    for (size_t i = 0; i < 3; ++i) {
        // The three exchanges may end in any order, so each answer is looked up by its call name
        // and not by its position.
        const auto answer =
            std::find_if(g_received.begin(), g_received.end(), [&](const Received& r) { return r.second == names[i]; });
        ASSERT_NE(g_received.end(), answer) << names[i];
        EXPECT_EQ("getServerResponseString", answer->name);
        EXPECT_EQ(texts[i], answer->first) << names[i];
    }
    // An empty answer alone could also mean that nothing was sent, so the failing server is asked
    // what it received.
    const auto asked = failing.requests();
    ASSERT_EQ(1u, asked.size()) << "the failing server was asked";
    EXPECT_EQ(0u, asked[0].find("POST /KestrowService/LeaderboardServler")) << asked[0];

    g_received.clear();
    // The same offline state that SetUp gives every test.
    setProperty("kestrow.server", "");
    sendRequest("{}", "register", "/KestrowService/HomeServlet");
    HostJava::runPending();
    EXPECT_TRUE(g_received.empty()) << "offline: nothing is sent or answered";
}

TEST_F(DesktopJavaSide, AReplyThatNeverEndsIsCutAtItsDeadlineAndHoldsUpNoOtherRequest) {
    // The slow endpoint sends a byte every half second for ever: no single read
    // ever waits long, only the exchange as a whole does.
    kit::LoopbackServer server("tests/desktop/trickling_server.py");
    // A port of 0 means the server script did not come up, and the rest of the test would have
    // nothing to talk to.
    ASSERT_NE(0, server.port());
    setProperty("kestrow.server", server.url(""));
    // The limit covers the whole exchange. A limit on each single read would never end this one,
    // since a byte comes every half second.
    setProperty("kestrow.requestDeadlineMillis", "3000");
    // The clock starts before the first request, so the times below take in the whole wait.
    const auto start = std::chrono::steady_clock::now();
    const auto secondsSinceStart = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    // Of the three requests, only register can be answered at once: this one runs into its
    // deadline, and the last one waits behind it for its name.
    sendRequest("{}", "get_leaderboard", "/KestrowService/SlowServlet");
    sendRequest("{}", "register", "/KestrowService/HomeServlet");
    // The same name as the slow one: its answer waits for the slow one's, which the
    // library takes to be the older.
    sendRequest("{}", "get_leaderboard", "/KestrowService/LeaderboardServler");

    deliverAnswers(1);
    ASSERT_EQ(1u, g_received.size()) << "a later request is answered while the slow one is out";
    EXPECT_EQ("register", g_received[0].second);
    EXPECT_EQ("{\"status\":true}", g_received[0].first);
    // Under the deadline of 3 seconds, so register cannot have waited for the slow request to be
    // cut off.
    EXPECT_LT(secondsSinceStart(), 3.0);
    EXPECT_FALSE(HostJava::awaitRequests(0)) << "the slow one is still out";

    // Four in all: the register reply already there, the timeout notice, the empty reply of the
    // slow request and the held-back reply of the fast one.
    deliverAnswers(4);
    ASSERT_EQ(4u, g_received.size());
    // The lower bound shows that the slow request was given its full time, with a tenth of a
    // second allowed for timing; the upper one shows that it was ended at all.
    EXPECT_GE(secondsSinceStart(), 2.9);
    EXPECT_LT(secondsSinceStart(), 20.0);
    EXPECT_EQ("serverIsNotResponseOnLimitedTime", g_received[1].name);
    // The timed-out request is no longer out: an empty reply says so under its name,
    // and then the fast one of the same name comes.
    EXPECT_EQ("getServerResponseString", g_received[2].name);
    EXPECT_EQ("get_leaderboard", g_received[2].second);
    EXPECT_EQ("", g_received[2].first);
    EXPECT_EQ("get_leaderboard", g_received[3].second);
    EXPECT_EQ("{\"status\":true}", g_received[3].first);
    EXPECT_TRUE(HostJava::awaitRequests(1000)) << "nothing is out any more";
}

// A reply of 3,000 MB, announced or not, or one that trickles, is a failed request:
// the Java side stops reading at its limit (or its deadline), the VM holds no more
// than that, no OutOfMemoryError comes, an empty reply goes back under the call name
// and the next request is answered.
TEST_F(DesktopJavaSide, AFloodedOrTricklingReplyFailsInBoundedMemoryAndTheNextRequestIsAnswered) {
    kit::LoopbackServer server("tests/desktop/trickling_server.py");
    ASSERT_NE(0, server.port());
    setProperty("kestrow.server", server.url(""));
    setProperty("kestrow.requestDeadlineMillis", "2000");
    // The bounds are set around the deadline of 2 seconds. The announced flood must fail in 1.5,
    // so before the deadline, by its stated length or by the size limit. The other two may run up
    // to the deadline and get half a second or a second and a half on top.
    const struct {
        const char* path;
        double seconds;
    } cases[] = {
        {"/KestrowService/flood-announced", 1.5},
        {"/KestrowService/flood", 2.5},
        {"/KestrowService/SlowServlet", 3.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        g_received.clear();
        // The measurement starts anew for each case, before its request goes out, so the rise
        // belongs to this reply alone.
        kit::PeakMemory peak;
        const auto start = std::chrono::steady_clock::now();
        sendRequest("{}", "get_bookmark_game", c.path);
        deliverAnswers(1);
        // A request cut off at its deadline brings the timeout notice before its empty reply. With
        // only the notice there, the size is 1 and the loop asks for a total of 2. It ends when
        // the last record is a reply, or after 10 seconds.
        while (!g_received.empty() && g_received.back().name != "getServerResponseString" &&
               std::chrono::steady_clock::now() - start < std::chrono::seconds(10))
            deliverAnswers(g_received.size() + 1);
        EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), c.seconds);
        ASSERT_FALSE(g_received.empty());
        EXPECT_EQ("getServerResponseString", g_received.back().name);
        EXPECT_EQ("get_bookmark_game", g_received.back().second);
        EXPECT_EQ("", g_received.back().first) << "the road of a failed request";
        // 64 MB is far below the 3,000 MB on offer, so the reply cannot have been collected first
        // and thrown away afterwards.
        EXPECT_LT(peak.riseBytes(), 64ll * 1024 * 1024);
        EXPECT_TRUE(HostJava::awaitRequests(3000)) << "nothing is out any more";

        // The records start empty again, so that the single answer expected next can only be the
        // one to register.
        g_received.clear();
        sendRequest("{}", "register", "/KestrowService/HomeServlet");
        deliverAnswers(1);
        ASSERT_EQ(1u, g_received.size());
        EXPECT_EQ("{\"status\":true}", g_received[0].first) << "the next request is answered";
    }
}

TEST_F(DesktopJavaSide, LibrarysOwnBridgeTalksToTheDesktopSide) {
    // The library's own bridge against this Java side, as in the host process.
    engine::JniHelper::setJavaVM(HostJava::vm());
    int turnedTo = 0;
    // The handler writes to a local variable of this test and is taken out again at the end,
    // before that variable goes away.
    HostJava::setOrientationHandler([&turnedTo](int orientation) { turnedTo = orientation; });

    EXPECT_EQ("a9993e364706816aba3e25717850c26c9cd0d89d", NativeCalls::getSha1Key("abc"));
    // The date text goes from one call straight into the other, so the two have to agree on its
    // form; today is 0 days ago.
    EXPECT_EQ(0, NativeCalls::getBackDateDiff(NativeCalls::getCurrDate()));
    EXPECT_EQ(2, NativeCalls::getGameModeValue());
    // SetUp leaves the server property empty, which the Java side reports as offline.
    EXPECT_FALSE(NativeCalls::isInternetConnectionOn());
    EXPECT_FALSE(NativeCalls::getDeviceId().empty());
    EXPECT_EQ(NativeCalls::getDeviceId(), NativeCalls::getDeviceId()) << "the same device from call to call";
    EXPECT_FALSE(NativeCalls::getAppVersion().empty());
    NativeCalls::changeDeviceOrientation(2);
    NativeCalls::getCurrentSelectedLang();
    // The language answer is queued, so it reaches g_received only here.
    HostJava::runPending();

    EXPECT_EQ(2, turnedTo);
    ASSERT_EQ(1u, g_received.size());
    EXPECT_EQ("setLanguageFile", g_received[0].name);
    HostJava::setOrientationHandler(nullptr);
    // The bridge is left without a VM, so the tests that follow do not start with one set by this
    // test.
    engine::JniHelper::setJavaVM(nullptr);
}

TEST_F(DesktopJavaSide, SurfaceSizeGoesThroughTheRendererClassToTheEntryPoint) {
    // The false answer needs the entry point to be unbound, so this check comes before the
    // registration.
    EXPECT_FALSE(HostJava::reportSurfaceSize(800, 600)) << "no entry point bound yet";
    jclass renderer = env()->FindClass("com/velmora/engine/EngineRenderer");
    ASSERT_NE(nullptr, renderer);
    // This native belongs to the renderer class and not to the activity, and its signature takes
    // the width and the height as two ints.
    const JNINativeMethod native{const_cast<char*>("nativeOnSurfaceChanged"), const_cast<char*>("(II)V"),
                                 reinterpret_cast<void*>(onSurface)};
    ASSERT_EQ(JNI_OK, env()->RegisterNatives(renderer, &native, 1));
    EXPECT_TRUE(HostJava::reportSurfaceSize(800, 600));
    // Unbinding puts the class back as it was, so the first check of this test holds again when it
    // is repeated in the same VM.
    env()->UnregisterNatives(renderer);
    env()->DeleteLocalRef(renderer);
    ASSERT_EQ(1u, g_received.size());
    // The width comes first. Two different numbers are used so that a swapped pair would be
    // noticed.
    EXPECT_EQ("800", g_received[0].first);
    EXPECT_EQ("600", g_received[0].second);
}

}  // namespace
