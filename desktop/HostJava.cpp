/*
 * Starts a Java VM inside the host process and carries calls both ways between it and the C++
 * side. Calls into Java go through static methods looked up by name, while two natives registered
 * on the side class bring log lines and orientation requests back. create() fills the globals that
 * the other calls read, so it comes first; the two handlers can be set earlier, to catch what Java
 * sends from the start. A Java call that throws leaves its exception pending, and takeException()
 * turns it into text and clears it before further JNI work.
 */
#include "HostJava.h"

#include <cstdio>
#include <vector>

namespace desktop {

namespace {

constexpr const char* kSideClass = "com/velmora/kestrow/DesktopSide";

JavaVM* g_vm = nullptr;
// A JNIEnv is valid on its own thread alone, here the one that ran create().
JNIEnv* g_env = nullptr;
jclass g_side = nullptr;  // global reference
std::function<void(const std::string&)> g_logSink;
std::function<void(int)> g_orientation;

// Copies a Java string as modified UTF-8, where a character beyond U+FFFF takes two three-byte
// sequences. A null string gives "".
std::string toString(JNIEnv* env, jstring text) {
    if (!text)
        return "";
    const char* chars = env->GetStringUTFChars(text, nullptr);
    if (!chars)
        return "";
    std::string copy(chars);
    env->ReleaseStringUTFChars(text, chars);
    return copy;
}

// Java can log from any of its threads, so this uses the environment passed in, not g_env, and the
// sink runs on the calling thread.
void JNICALL nativeLog(JNIEnv* env, jclass, jstring line) {
    const std::string text = toString(env, line);
    if (g_logSink) {
        g_logSink(text);
    } else {
        std::fprintf(stderr, "[java] %s\n", text.c_str());
    }
}

void JNICALL nativeRequestOrientation(JNIEnv*, jclass, jint orientation) {
    if (g_orientation)
        g_orientation(orientation);
}

jmethodID sideMethod(const char* name, const char* signature) {
    if (!g_env || !g_side)
        return nullptr;
    jmethodID method = g_env->GetStaticMethodID(g_side, name, signature);
    // A failed lookup leaves a NoSuchMethodError pending, which would bar most JNI calls until
    // cleared; callers just see null.
    if (!method)
        HostJava::takeException(g_env);
    return method;
}

// Calls one of the Java side's waits, "(J)Z", on the engine thread.
bool waitOnSide(const char* name, int millis) {
    jmethodID wait = sideMethod(name, "(J)Z");
    if (!wait)
        return false;
    // The call is variadic, so the int must be widened here to the 64-bit long that (J) declares.
    const jboolean done = g_env->CallStaticBooleanMethod(g_side, wait, static_cast<jlong>(millis));
    HostJava::takeException(g_env);
    return done == JNI_TRUE;
}

}  // namespace

bool HostJava::create(const JavaSettings& settings, std::string& error) {
    if (g_vm) {
        error = "the Java VM exists already";
        return false;
    }
    std::vector<std::string> texts = {
        "-Djava.class.path=" + settings.classPath,
        "-Dkestrow.lang=" + settings.lang,
        "-Dkestrow.gameMode=" + std::to_string(settings.gameMode),
        "-Dkestrow.server=" + settings.server,
        "-Djava.awt.headless=true",
        // The host owns the process's signals (SDL, the terminal's interrupt); the VM
        // keeps only those it needs for itself.
        "-Xrs",
        // Without signals the VM would open its attach socket (/tmp/.java_pid<pid>) at
        // start, and its performance-data file (/tmp/hsperfdata_<user>/<pid>) is made
        // anyway: a killed host would leave both behind, every time. Nothing attaches
        // to the host or reads its counters.
        "-XX:+DisableAttachMechanism",
        "-XX:-UsePerfData",
    };
    // The options point into the strings of texts, which must stay alive and unchanged until
    // JNI_CreateJavaVM returns.
    std::vector<JavaVMOption> options(texts.size());
    for (size_t i = 0; i < texts.size(); ++i)
        options[i].optionString = texts[i].data();
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = static_cast<jint>(options.size());
    args.options = options.data();
    // An option this VM does not know makes the creation fail instead of being dropped silently.
    args.ignoreUnrecognized = JNI_FALSE;
    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    const jint status = JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &args);
    if (status != JNI_OK) {
        error = "the Java VM could not be created (JNI error " + std::to_string(status) + ")";
        return false;
    }
    // Set before the class lookup: the VM exists from here on even if a later step fails, and a
    // second create() must then be refused.
    g_vm = vm;
    g_env = env;

    jclass side = env->FindClass(kSideClass);
    if (!side) {
        error = "the desktop Java side is not on the class path " + settings.classPath + ": " + takeException(env);
        return false;
    }
    // FindClass returns a local reference; the global one keeps the class usable in later calls.
    g_side = static_cast<jclass>(env->NewGlobalRef(side));
    env->DeleteLocalRef(side);

    // Names and signatures must match the Java declarations: (I)V takes an int and returns
    // nothing.
    const JNINativeMethod natives[] = {
        {const_cast<char*>("nativeLog"), const_cast<char*>("(Ljava/lang/String;)V"),
         reinterpret_cast<void*>(nativeLog)},
        {const_cast<char*>("nativeRequestOrientation"), const_cast<char*>("(I)V"),
         reinterpret_cast<void*>(nativeRequestOrientation)},
    };
    // The 2 is the length of natives and must change with it.
    if (env->RegisterNatives(g_side, natives, 2) != JNI_OK) {
        error = "the host's natives could not be registered: " + takeException(env);
        return false;
    }
    return true;
}

// Tests the class rather than the VM: a VM whose Java side was not found counts as not created.
bool HostJava::isCreated() { return g_side != nullptr; }

JavaVM* HostJava::vm() { return g_vm; }

JNIEnv* HostJava::env() { return g_env; }

void HostJava::setLogSink(std::function<void(const std::string&)> sink) { g_logSink = std::move(sink); }

void HostJava::setOrientationHandler(std::function<void(int)> handler) { g_orientation = std::move(handler); }

bool HostJava::loadLibrary(const std::string& path, std::string& error) {
    jmethodID load = sideMethod("loadLibrary", "(Ljava/lang/String;)V");
    if (!load) {
        error = "the desktop Java side has no loadLibrary";
        return false;
    }
    jstring jpath = g_env->NewStringUTF(path.c_str());
    g_env->CallStaticVoidMethod(g_side, load, jpath);
    // DeleteLocalRef is allowed while an exception is pending, so the reference can go before the
    // check.
    g_env->DeleteLocalRef(jpath);
    const std::string thrown = takeException(g_env);
    if (!thrown.empty()) {
        error = "Java could not load " + path + ": " + thrown;
        return false;
    }
    return true;
}

bool HostJava::reportSurfaceSize(int width, int height) {
    if (!g_env)
        return false;
    jclass renderer = g_env->FindClass("com/velmora/engine/EngineRenderer");
    if (!renderer) {
        takeException(g_env);
        return false;
    }
    bool reported = false;
    // A missing method skips the call and leaves its error pending; the check below clears it and
    // the result stays false.
    if (jmethodID report = g_env->GetStaticMethodID(renderer, "surfaceChanged", "(II)Z")) {
        reported = g_env->CallStaticBooleanMethod(renderer, report, width, height) == JNI_TRUE;
    }
    if (!takeException(g_env).empty())
        reported = false;
    g_env->DeleteLocalRef(renderer);
    return reported;
}

int HostJava::runPending() {
    static jmethodID run = sideMethod("runPending", "()I");
    if (!run)
        return 0;
    const jint ran = g_env->CallStaticIntMethod(g_side, run);
    takeException(g_env);
    return ran;
}

bool HostJava::awaitPending(int millis) { return waitOnSide("awaitPending", millis); }

bool HostJava::awaitRequests(int millis) { return waitOnSide("awaitRequests", millis); }

std::string HostJava::takeException(JNIEnv* env) {
    if (!env || !env->ExceptionCheck())
        return "";
    jthrowable thrown = env->ExceptionOccurred();
    // Cleared before the text is fetched, since FindClass and the method calls below may not run
    // with an exception pending; thrown still holds the object.
    env->ExceptionClear();
    std::string text = "a Java exception";
    if (jclass object = env->FindClass("java/lang/Object")) {
        if (jmethodID toStringMethod = env->GetMethodID(object, "toString", "()Ljava/lang/String;")) {
            auto described = static_cast<jstring>(env->CallObjectMethod(thrown, toStringMethod));
            if (env->ExceptionCheck()) {
                // toString() can itself throw; that second exception is dropped and the general
                // text stays.
                env->ExceptionClear();
            } else {
                text = toString(env, described);
            }
            if (described)
                env->DeleteLocalRef(described);
        }
        env->DeleteLocalRef(object);
    }
    env->DeleteLocalRef(thrown);
    return text;
}

}  // namespace desktop
