/*
 * Drives the JNI helper against a Java side that records the calls reaching it and returns
 * programmed answers. A test programs answers, exceptions or missing methods, calls through
 * JniHelper, then compares the recorded calls and the captured log. The fixture resets that shared
 * Java side before and after, so records and answers do not leak between tests. Later tests cover
 * threads: who attaches them, who detaches them and what remains afterwards. The last one takes
 * the VM away and puts it back, without using the fixture.
 */
#include "engine/Jni.h"

#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

#include "engine/Log.h"
#include "kit/JavaSide.h"

namespace {

using engine::JniHelper;
using kit::JavaCall;

// JNI wants the slashed path, while the Java side's records and answers use just the last part, as
// in "AppActivity.getTodaysDate".
constexpr const char* kActivity = "com/velmora/kestrow/AppActivity";

class JniTest : public ::testing::Test {
protected:
    void SetUp() override {
        KIT_REQUIRE_JAVA_SIDE();
        java = kit::JavaSide::get();
        java->reset();
    }
    // googletest calls this even when SetUp stopped early, and then java is still null.
    void TearDown() override {
        if (java != nullptr)
            java->reset();
    }

    kit::JavaSide* java = nullptr;
};

// Comparing with the harness's own VM also rules out a pointer that is merely non-null.
TEST_F(JniTest, LibraryLoadedByJavaHandsTheVmToTheGame) {
    // The kit never sets the VM itself: only JNI_OnLoad in the linked copy can have.
    EXPECT_EQ(JniHelper::getJavaVM(), java->vm());
}

TEST_F(JniTest, ResultsOfEveryKindComeBack) {
    // Answers are keyed by class and method and must be in place before the call that fetches
    // them.
    java->answerInt("AppActivity.getGameModeValue", 2);
    java->answerBool("AppActivity.isAlreadyLoginToFaceBook", true);
    java->answerText("AppActivity.getTodaysDate", "2026-12-25");

    JniHelper::callStaticVoidMethod(kActivity, "openCompanyWebsite", "()V");
    EXPECT_EQ(JniHelper::callStaticIntMethod(kActivity, "getGameModeValue", "()I"), 2);
    EXPECT_TRUE(JniHelper::callStaticBooleanMethod(kActivity, "isAlreadyLoginToFaceBook", "()Z"));
    EXPECT_EQ(JniHelper::callStaticStringMethod(kActivity, "getTodaysDate", "()Ljava/lang/String;"), "2026-12-25");
    // The arguments must agree with the signature in number, order and kind: three strings, then
    // an int. A literal and a std::string both become Java strings, and the empty one must arrive
    // as a string, not vanish.
    JniHelper::callStaticVoidMethod(kActivity, "shareGenericMsg",
                                    "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V", "title",
                                    std::string("message"), "", -1);
    JniHelper::callStaticVoidMethod("com/velmora/kestrow/Share", "shareGameLinkWithPhoneApps",
                                    "(IILjava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
                                    6029, -1, "t", "m", "/p.jpg", "m");

    // The record holds the arguments as text, so -1 reads "-1". Void calls are listed too, and
    // comparing whole vectors checks the order and that nothing extra was called.
    std::vector<JavaCall> expected = {
        {"AppActivity.openCompanyWebsite", {}},
        {"AppActivity.getGameModeValue", {}},
        {"AppActivity.isAlreadyLoginToFaceBook", {}},
        {"AppActivity.getTodaysDate", {}},
        {"AppActivity.shareGenericMsg", {"title", "message", "", "-1"}},
        {"Share.shareGameLinkWithPhoneApps", {"6029", "-1", "t", "m", "/p.jpg", "m"}},
    };
    EXPECT_EQ(java->calls(), expected);
}

TEST_F(JniTest, UnprogrammedAnswersAreTheJavaDefaultsAndNullReadsEmpty) {
    EXPECT_EQ(JniHelper::callStaticIntMethod(kActivity, "getGameModeValue", "()I"), 0);
    EXPECT_FALSE(
        JniHelper::callStaticBooleanMethod("com/velmora/kestrow/ConnectionDetector", "isConnectingToInternet", "()Z"));
    // The stand-in returns null for a text nobody programmed.
    EXPECT_EQ(JniHelper::callStaticStringMethod(kActivity, "getSHA1Key", "(Ljava/lang/String;)Ljava/lang/String;", "x"),
              "");
    // All three calls did reach Java, so the defaults above came back as results and not from
    // failed lookups.
    EXPECT_EQ(java->calls().size(), 3u);
}

TEST_F(JniTest, TextsCrossInUtf8BothWays) {
    // The samples cover UTF-8 sequences of one to four bytes. The last needs its explicit length,
    // 3 + 1 + 6 = 10, because building from the literal alone would stop at the zero. JNI's own
    // UTF functions use a modified form that encodes zero and four-byte characters differently, so
    // these samples tell the two forms apart.
    const std::string texts[] = {
        "plain",
        "",
        "Jos\xC3\xA9 \xE0\xA4\xB9\xE0\xA4\xBF\xE0\xA4\x82",            // Latin and Devanagari
        "\xE5\xA4\xA7\xE5\xAE\xB6 \xF0\x9F\x83\x8F \xF0\x9F\x98\x80",  // CJK, a playing card, an emoji
        std::string("nul\0inside", 10),
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        // Clears the previous round's record, so that calls()[0] below belongs to this text.
        java->reset();
        // The added "!" makes the answer differ from the argument, so handing the argument back
        // would not pass.
        java->answerText("AppActivity.getSHA1Key", text + "!");
        EXPECT_EQ(
            JniHelper::callStaticStringMethod(kActivity, "getSHA1Key", "(Ljava/lang/String;)Ljava/lang/String;", text),
            text + "!");
        ASSERT_EQ(java->calls().size(), 1u);
        EXPECT_EQ(java->calls()[0].args, std::vector<std::string>{text});
    }

    // Characters outside the basic plane are one surrogate pair in Java, as Java itself makes them.
    JNIEnv* env = JniHelper::getEnv();
    // The four bytes are U+1F0CF. Less 0x10000 that is 0xF0CF: its upper bits, 0x3C, give 0xD83C
    // and its low ten bits, 0xCF, give 0xDCCF.
    jstring card = JniHelper::newString(env, "\xF0\x9F\x83\x8F");
    ASSERT_EQ(env->GetStringLength(card), 2);
    const jchar* units = env->GetStringChars(card, nullptr);
    EXPECT_EQ(units[0], 0xD83C);
    EXPECT_EQ(units[1], 0xDCCF);
    // The characters are borrowed from the VM and must be given back before the reference to their
    // string is dropped.
    env->ReleaseStringChars(card, units);
    env->DeleteLocalRef(card);

    // Bytes that are not UTF-8 become replacement characters instead of breaking the string.
    jstring broken = JniHelper::newString(env, "a\xFF"
                                               "b\xC3");
    // 0xFF is not valid anywhere in UTF-8, and 0xC3 opens a two-byte sequence that the end cuts
    // off; each becomes U+FFFD, the bytes EF BF BD. The literals are split because a following b
    // would be read as another hex digit of the escape.
    EXPECT_EQ(JniHelper::jstring2string(env, broken), "a\xEF\xBF\xBD"
                                                      "b\xEF\xBF\xBD");
    env->DeleteLocalRef(broken);
    EXPECT_EQ(JniHelper::jstring2string(env, nullptr), "");
}

TEST_F(JniTest, MissingMethodsYieldDefaultsWithOneLogLineAndCallNothing) {
    java->makeMissing("AppActivity.getGameModeValue");
    java->makeMissing("ConnectionDetector");
    // Hidden methods get answers as well, so a 0 below proves that the hiding works and not that
    // nothing was programmed.
    java->answerInt("AppActivity.getGameModeValue", 2);
    java->answerBool("ConnectionDetector.isConnectingToInternet", true);
    struct Case {
        const char* classPath;
        const char* method;
        const char* signature;
    };
    const Case cases[] = {
        {kActivity, "noSuchMethod", "()I"},   // not in the class at all
        {kActivity, "getTodaysDate", "()I"},  // wrong signature
        {"com/velmora/kestrow/NoSuchClass", "getGameModeValue", "()I"},
        {kActivity, "getGameModeValue", "()I"},  // made missing by the harness
        {"com/velmora/kestrow/ConnectionDetector", "isConnectingToInternet", "()I"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.classPath) + "." + c.method);
        // A fresh capture for each case keeps the line count from adding up across the table.
        engine::LogCapture capture;
        engine::JniMethodInfo info;
        EXPECT_FALSE(JniHelper::getStaticMethodInfo(info, c.classPath, c.method, c.signature));
        // A failed lookup leaves env null, so a caller has nothing to release.
        EXPECT_EQ(info.env, nullptr);
        EXPECT_EQ(JniHelper::callStaticIntMethod(c.classPath, c.method, c.signature), 0);
        EXPECT_EQ(capture.lines().size(), 2u);  // one line for each of the two lookups
        // A failed JNI lookup raises a Java error. Left pending, it would make most further JNI
        // calls on this thread invalid.
        EXPECT_FALSE(JniHelper::getEnv()->ExceptionCheck());
    }
    EXPECT_TRUE(java->calls().empty());

    // Methods that are not hidden still work afterwards.
    java->answerText("AppActivity.getTodaysDate", "today");
    EXPECT_EQ(JniHelper::callStaticStringMethod(kActivity, "getTodaysDate", "()Ljava/lang/String;"), "today");
}

TEST_F(JniTest, JavaExceptionIsClearedAndLoggedAndTheResultIsTheDefault) {
    // An answer and an exception are set for the same method: getting 0 instead of 2 shows that
    // the exception wins.
    java->answerInt("AppActivity.getGameModeValue", 2);
    java->throwFrom("AppActivity.getGameModeValue", "no activity yet");
    java->answerText("AppActivity.getTodaysDate", "today");
    java->throwFrom("AppActivity.getTodaysDate", "date failed");
    java->throwFrom("AppActivity.openCompanyWebsite", "no browser");

    // Has to exist before the calls, since it is the log lines written during them that are
    // checked.
    engine::LogCapture capture;
    EXPECT_EQ(JniHelper::callStaticIntMethod(kActivity, "getGameModeValue", "()I"), 0);
    EXPECT_EQ(JniHelper::callStaticStringMethod(kActivity, "getTodaysDate", "()Ljava/lang/String;"), "");
    JniHelper::callStaticVoidMethod(kActivity, "openCompanyWebsite", "()V");
    // One check after three throwing calls is enough to show that the last exception is gone; the
    // calls between them relied on the earlier ones being cleared.
    EXPECT_FALSE(JniHelper::getEnv()->ExceptionCheck());
    EXPECT_TRUE(capture.contains("no activity yet"));
    EXPECT_TRUE(capture.contains("date failed"));
    EXPECT_TRUE(capture.contains("IllegalStateException: no browser"));

    // The calls did reach Java, and the next call works normally.
    EXPECT_EQ(java->calls().size(), 3u);
    EXPECT_TRUE(JniHelper::callStaticBooleanMethod(kActivity, "isAlreadyLoginToFaceBook", "()Z") == false);
    // The capture is still running, so this also shows that a call that succeeds logs nothing
    // under its name.
    EXPECT_FALSE(capture.contains("isAlreadyLoginToFaceBook"));
}

TEST_F(JniTest, ThreadTheVmDoesNotKnowIsAttachedAndDetachedAgain) {
    // A baseline: a thread left by an earlier test would spoil the zero expected at the end.
    ASSERT_EQ(java->liveThreadsNamed("kestrow-native"), 0);
    // The worker only notes what it saw; the results are checked on the test's thread after the
    // join, which makes the plain bools readable.
    bool wasDetached = false;
    bool attachedDuringCall = false;
    bool detachedAfterwards = false;
    std::thread worker([&] {
        JNIEnv* env = nullptr;
        wasDetached = java->vm()->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) == JNI_EDETACHED;
        // The app classes live in their own loader: found from here only through the captured one.
        JniHelper::callStaticVoidMethod(kActivity, "changeScreenOrientation", "(I)V", 2);
        // The attachment outlasts the call that made it, so a thread making several calls is not
        // attached anew for each.
        attachedDuringCall = java->vm()->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) == JNI_OK;
        // The order matters: the helper must first report that it detached, and only then is the
        // VM asked whether the thread is unknown again.
        detachedAfterwards = JniHelper::detachCurrentThread() &&
                             java->vm()->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) == JNI_EDETACHED;
    });
    worker.join();
    EXPECT_TRUE(wasDetached);
    EXPECT_TRUE(attachedDuringCall);
    EXPECT_TRUE(detachedAfterwards);
    EXPECT_EQ(java->calls(), (std::vector<JavaCall>{{"AppActivity.changeScreenOrientation", {"2"}}}));

    // A thread that simply ends is detached as it ends, leaving no Java thread behind.
    std::thread ending([] { JniHelper::callStaticVoidMethod(kActivity, "openCompanyWebsite", "()V"); });
    // Detaching is part of the thread's ending, so it is over once join returns and the count
    // below is settled.
    ending.join();
    EXPECT_EQ(java->liveThreadsNamed("kestrow-native"), 0);
    // There was no reset in between: one call is the worker's, the other the ending thread's.
    EXPECT_EQ(java->calls().size(), 2u);
}

TEST_F(JniTest, ManyThreadsCallAtOnceAndAllLeaveDetached) {
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < 50; ++i) {
                // The argument identifies the call: thread 3, round 7 sends 307. The values run
                // from 0 to 749, which fits the 800 flags below.
                JniHelper::callStaticVoidMethod(kActivity, "changeScreenOrientation", "(I)V", t * 100 + i);
            }
        });
    }
    for (auto& thread : threads)
        thread.join();
    std::vector<JavaCall> calls = java->calls();
    // The threads interleave freely, so the order is not checked. Exactly 400 records together
    // with 400 different flags set mean that no call was lost, doubled or given another's
    // argument.
    ASSERT_EQ(calls.size(), 400u);
    std::vector<bool> seen(800, false);
    for (const JavaCall& call : calls)
        seen[static_cast<size_t>(std::stoi(call.args.at(0)))] = true;
    for (int t = 0; t < 8; ++t) {
        for (int i = 0; i < 50; ++i)
            EXPECT_TRUE(seen[static_cast<size_t>(t * 100 + i)]) << t * 100 + i;
    }
    EXPECT_EQ(java->liveThreadsNamed("kestrow-native"), 0);
}

TEST_F(JniTest, ThreadAttachedByItsOwnerStaysAttached) {
    std::thread worker([&] {
        JNIEnv* env = nullptr;
        // The thread attaches itself here, so the helper finds it already known and does not
        // become responsible for it. A failed ASSERT leaves only the lambda, not the test.
        ASSERT_EQ(java->vm()->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr), JNI_OK);
        JniHelper::callStaticVoidMethod(kActivity, "openCompanyWebsite", "()V");
        // False means the helper did not detach: it undoes its own attachments, not the owner's,
        // and the VM still knows the thread.
        EXPECT_FALSE(JniHelper::detachCurrentThread());
        EXPECT_EQ(java->vm()->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6), JNI_OK);
        // The owner ends what it began; a native thread must be detached before it exits.
        java->vm()->DetachCurrentThread();
    });
    worker.join();
    EXPECT_EQ(java->calls().size(), 1u);
}

TEST_F(JniTest, JavaSideCanCallTheAppClassesFromInsideJava) {
    java->answerText("AppActivity.getSHA1Key", "digest");
    bool ok = false;
    // This path starts in Java and does not use JniHelper, yet it meets the same answers and
    // leaves the same kind of record.
    EXPECT_EQ(java->callFromJava("AppActivity.getSHA1Key", {std::string("body")}, &ok), "digest");
    EXPECT_TRUE(ok);
    java->callFromJava("AppActivity.shareGenericMsg", {"t", "m", "", 3}, &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(java->calls(), (std::vector<JavaCall>{{"AppActivity.getSHA1Key", {"body"}},
                                                    {"AppActivity.shareGenericMsg", {"t", "m", "", "3"}}}));
    // A missing method and a throwing one both come back through ok as false, so a test can tell
    // them from an empty result.
    java->callFromJava("AppActivity.noSuchMethod", {}, &ok);
    EXPECT_FALSE(ok);
    java->throwFrom("AppActivity.getGameModeValue", "thrown");
    java->callFromJava("AppActivity.getGameModeValue", {}, &ok);
    EXPECT_FALSE(ok);
}

// Needs no Java side, so it is a plain test. The VM pointer is shared by the process and has to be
// restored at the end for the tests that follow; with EXPECT throughout, a failed check does not
// return before that.
TEST(JniWithoutVm, EveryLookupFailsAndNothingCrashes) {
    JavaVM* saved = JniHelper::getJavaVM();
    JniHelper::setJavaVM(nullptr);
    engine::LogCapture capture;
    engine::JniMethodInfo info;
    EXPECT_EQ(JniHelper::getEnv(), nullptr);
    EXPECT_FALSE(JniHelper::getStaticMethodInfo(info, kActivity, "getGameModeValue", "()I"));
    EXPECT_EQ(JniHelper::callStaticIntMethod(kActivity, "getGameModeValue", "()I"), 0);
    EXPECT_FALSE(JniHelper::callStaticBooleanMethod(kActivity, "isAlreadyLoginToFaceBook", "()Z"));
    EXPECT_EQ(JniHelper::callStaticStringMethod(kActivity, "getTodaysDate", "()Ljava/lang/String;"), "");
    JniHelper::callStaticVoidMethod(kActivity, "shareGenericMsg",
                                    "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V", "a", "b", "c", 1);
    // The helpers taking an env get null here, as they would when getEnv had failed, and answer
    // with null, empty or false instead of using it.
    EXPECT_EQ(JniHelper::findClass(nullptr, kActivity), nullptr);
    EXPECT_EQ(JniHelper::newString(nullptr, "x"), nullptr);
    EXPECT_EQ(JniHelper::jstring2string(nullptr), "");
    EXPECT_FALSE(JniHelper::clearException(nullptr));
    EXPECT_FALSE(JniHelper::detachCurrentThread());
    // The count is exact: eleven helper calls give five lines, so some return their default
    // silently.
    EXPECT_EQ(capture.count("no Java VM"), 5);
    JniHelper::setJavaVM(saved);
}

}  // namespace
