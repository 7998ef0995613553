#pragma once

#include <jni.h>
#include <mutex>
#include <set>
#include <string>
#include <variant>
#include <vector>

namespace kit {

/// One call the Java side received: "Class.method" and each argument as Java's text of it.
struct JavaCall {
    std::string method;
    std::vector<std::string> args;
    bool operator==(const JavaCall& other) const { return method == other.method && args == other.args; }
};

/// An argument handed to a Java method from the test.
using JavaArg = std::variant<int, bool, std::string>;

/// A class loader of its own over a folder of compiled classes (a local reference); null, with
/// the failure printed, when it cannot be made.
jobject newClassLoader(JNIEnv* e, const char* classDir);

/// The app's Java side for tests: the stand-in classes of tests/java in one real Java
/// VM per test process. The classes are loaded through a class loader of their own,
/// as on the device, so only the game's captured loader finds them from native
/// threads. Java loads the game library itself, so JNI_OnLoad runs in the very copy
/// the test linked.
class JavaSide {
public:
    /// The Java side, started on first use; null when no VM can be made (tests then skip).
    static JavaSide* get();

    /// The VM the Java side runs in.
    JavaVM* vm() const { return vm_; }

    /// Forgets every programmed answer, failure, missing method and recorded call.
    void reset();
    /// Programs what a method ("AppActivity.getGameModeValue") returns from now on.
    void answerInt(const std::string& method, int value);
    void answerBool(const std::string& method, bool value);
    void answerText(const std::string& method, const std::string& value);
    /// Makes the method throw an IllegalStateException with the message (after recording the call).
    void throwFrom(const std::string& method, const std::string& message);
    /// Makes the method (or a whole class: "Share") missing for the game's JNI lookups.
    void makeMissing(const std::string& methodOrClass);

    /// Every call received since the last reset or clearCalls, in order.
    std::vector<JavaCall> calls() const;
    /// Just the method names of calls(), in order.
    std::vector<std::string> methodsCalled() const;
    void clearCalls();

    /// Calls a static method ("AppActivity.setLanguageFile") from inside Java, as the
    /// app does; a native method declared there runs in the game library. Returns the
    /// result as text ("" for void or null); false in ok when the call failed or threw.
    std::string callFromJava(const std::string& method, const std::vector<JavaArg>& args, bool* ok = nullptr);

    /// How many live Java threads have the name (native threads attach as "kestrow-native").
    int liveThreadsNamed(const std::string& name) const;

private:
    JavaSide() = default;
    bool start();
    void callRecorder(const char* method, const char* signature, const std::string& key, jvalue extra) const;
    void installFilter();

    JavaVM* vm_ = nullptr;
    jclass recorder_ = nullptr;  // global reference
    mutable std::mutex mutex_;
    std::set<std::string> missing_;
};

}  // namespace kit

/// Skips the running test when no Java VM can be started on this machine.
#define KIT_REQUIRE_JAVA_SIDE()                                                                                        \
    do {                                                                                                               \
        if (::kit::JavaSide::get() == nullptr)                                                                         \
            GTEST_SKIP() << "no Java VM";                                                                              \
    } while (0)
