#pragma once

#include <functional>
#include <jni.h>
#include <string>
#include <type_traits>
#include <utility>

namespace engine {

/// A found static Java method: the calling thread's environment, a local reference
/// to its class (the caller deletes it) and the method id.
struct JniMethodInfo {
    JNIEnv* env = nullptr;
    jclass classID = nullptr;
    jmethodID methodID = nullptr;
};

/// The JNI call facility: the process's Java VM, per-thread environments, static
/// method lookup, exception clearing and text conversion. Without a VM every lookup
/// fails and every call yields its default.
class JniHelper {
public:
    /// Keeps the process's VM (JNI_OnLoad, or a host that created it); null forgets it.
    static void setJavaVM(JavaVM* vm);
    /// The process's VM, or null.
    static JavaVM* getJavaVM();
    /// The calling thread's environment, attaching a thread the VM does not know yet
    /// (it is detached again when the thread ends); null without a VM.
    static JNIEnv* getEnv();
    /// Detaches the calling thread now if getEnv() attached it; true when it did.
    static bool detachCurrentThread();

    /// Remembers the class loader of the given app class, so classes are found from any
    /// thread (a natively attached thread otherwise sees only the system class loader).
    static bool captureClassLoader(const char* classPath);
    /// A local reference to the class ("com/velmora/kestrow/AppActivity"), or null
    /// with no exception left pending. Use it instead of env->FindClass, which on a
    /// natively attached thread finds none of the app's classes.
    static jclass findClass(JNIEnv* env, const char* classPath);

    /// Looks up a static method; on failure logs one line, leaves no exception pending
    /// and returns false. After calling through it, call clearException(info.env) and
    /// delete info.classID and every local reference made for the call: on a thread
    /// that never returns to Java nothing reclaims them.
    static bool getStaticMethodInfo(JniMethodInfo& info, const char* classPath, const char* methodName,
                                    const char* signature);

    /// Clears a pending Java exception and logs it; true when there was one.
    static bool clearException(JNIEnv* env, const char* context = nullptr);

    /// UTF-8 text of a Java string; "" for null.
    static std::string jstring2string(JNIEnv* env, jstring text);
    static std::string jstring2string(jstring text) { return jstring2string(getEnv(), text); }
    /// A new local Java string holding the UTF-8 text (invalid bytes become U+FFFD).
    static jstring newString(JNIEnv* env, const std::string& text);

    /// Makes lookups of chosen methods fail as if they were missing: the filter gets
    /// the class path and the method name and returns true to hide the method.
    /// Test harnesses use it; an empty filter hides nothing.
    static void setLookupFilter(std::function<bool(const std::string& classPath, const std::string& method)> filter);

    /// Calls a static method with int, bool and text arguments; void when it is missing.
    template <typename... Args>
    static void callStaticVoidMethod(const char* classPath, const char* method, const char* signature,
                                     const Args&... args);
    /// Calls a static int method; 0 when it is missing or throws.
    template <typename... Args>
    static int callStaticIntMethod(const char* classPath, const char* method, const char* signature,
                                   const Args&... args);
    /// Calls a static boolean method; false when it is missing or throws.
    template <typename... Args>
    static bool callStaticBooleanMethod(const char* classPath, const char* method, const char* signature,
                                        const Args&... args);
    /// Calls a static String method; "" when it is missing, throws or returns null.
    template <typename... Args>
    static std::string callStaticStringMethod(const char* classPath, const char* method, const char* signature,
                                              const Args&... args);

private:
    // One converted argument: texts become local Java strings released after the call.
    class Argument {
    public:
        Argument(JNIEnv* env, int value) : env_(env) { value_.i = value; }
        Argument(JNIEnv* env, bool value) : env_(env) { value_.z = value ? JNI_TRUE : JNI_FALSE; }
        Argument(JNIEnv* env, const std::string& text) : env_(env), local_(newString(env, text)) { value_.l = local_; }
        Argument(JNIEnv* env, const char* text) : Argument(env, std::string(text != nullptr ? text : "")) {}
        ~Argument() {
            if (local_ != nullptr)
                env_->DeleteLocalRef(local_);
        }
        Argument(const Argument&) = delete;
        Argument& operator=(const Argument&) = delete;
        jvalue value() const { return value_; }

    private:
        JNIEnv* env_;
        jobject local_ = nullptr;
        jvalue value_{};
    };

    template <typename Result, typename Call, typename... Args>
    static Result invoke(Result fallback, const char* classPath, const char* method, const char* signature, Call call,
                         const Args&... args) {
        JniMethodInfo info;
        if (!getStaticMethodInfo(info, classPath, method, signature))
            return fallback;
        Result result = fallback;
        {
            // Argument objects live until after the call, then release their strings.
            const Argument converted[sizeof...(Args) + 1] = {Argument(info.env, args)..., Argument(info.env, 0)};
            jvalue values[sizeof...(Args) + 1];
            for (size_t i = 0; i < sizeof...(Args) + 1; ++i)
                values[i] = converted[i].value();
            result = call(info, values);
            if (clearException(info.env, method))
                result = fallback;
        }
        info.env->DeleteLocalRef(info.classID);
        return result;
    }
};

template <typename... Args>
void JniHelper::callStaticVoidMethod(const char* classPath, const char* method, const char* signature,
                                     const Args&... args) {
    invoke<int>(
        0, classPath, method, signature,
        [](JniMethodInfo& info, const jvalue* values) {
            info.env->CallStaticVoidMethodA(info.classID, info.methodID, values);
            return 0;
        },
        args...);
}

template <typename... Args>
int JniHelper::callStaticIntMethod(const char* classPath, const char* method, const char* signature,
                                   const Args&... args) {
    return invoke<int>(
        0, classPath, method, signature,
        [](JniMethodInfo& info, const jvalue* values) {
            return static_cast<int>(info.env->CallStaticIntMethodA(info.classID, info.methodID, values));
        },
        args...);
}

template <typename... Args>
bool JniHelper::callStaticBooleanMethod(const char* classPath, const char* method, const char* signature,
                                        const Args&... args) {
    return invoke<bool>(
        false, classPath, method, signature,
        [](JniMethodInfo& info, const jvalue* values) {
            return info.env->CallStaticBooleanMethodA(info.classID, info.methodID, values) == JNI_TRUE;
        },
        args...);
}

template <typename... Args>
std::string JniHelper::callStaticStringMethod(const char* classPath, const char* method, const char* signature,
                                              const Args&... args) {
    return invoke<std::string>(
        std::string(), classPath, method, signature,
        [](JniMethodInfo& info, const jvalue* values) {
            auto text = static_cast<jstring>(info.env->CallStaticObjectMethodA(info.classID, info.methodID, values));
            // A pending exception makes the result meaningless; the caller clears it.
            if (info.env->ExceptionCheck())
                return std::string();
            std::string out = jstring2string(info.env, text);
            if (text != nullptr)
                info.env->DeleteLocalRef(text);
            return out;
        },
        args...);
}

}  // namespace engine
