/*
 * Connects native code to the Java VM: it gives a thread its JNIEnv, finds classes and static
 * methods, converts strings and clears Java exceptions. setJavaVM has to come first, because
 * getEnv returns null without a VM and the lookups depend on it. captureClassLoader then stores
 * the loader that findClass prefers, and getStaticMethodInfo combines the environment, the class
 * and the method id for a call. The process-wide state sits in one JniState. Lookups that fail
 * clear their Java exception, since most JNI functions must not be called while one is pending.
 */
#include "engine/Jni.h"

#include <atomic>
#include <mutex>
#include <pthread.h>
#include <vector>

#include "engine/Log.h"
#include "platform/Utf8.h"

namespace engine {
namespace {

constexpr const char* kTag = "jni";

// The VM pointer is atomic so that getEnv needs no lock; the mutex guards the loader, its method
// id and the filter.
struct JniState {
    std::atomic<JavaVM*> vm{nullptr};
    std::mutex mutex;
    jobject classLoader = nullptr;  // global reference
    jmethodID loadClass = nullptr;
    std::function<bool(const std::string&, const std::string&)> filter;
};

JniState& state() {
    static JniState instance;
    return instance;
}

// Marks threads that getEnv() attached, so they are detached when they end: a
// thread that exits while attached keeps its Java thread object alive forever.
pthread_key_t attachedKey;
// Either getEnv or detachCurrentThread may be the first to need the key, on any thread; the
// once-control makes sure it is created a single time.
pthread_once_t attachedKeyOnce = PTHREAD_ONCE_INIT;

// pthread calls this at thread exit only when the slot is not null, so threads that getEnv did not
// attach are left alone.
void detachAtThreadExit(void* vmPointer) {
    auto* vm = static_cast<JavaVM*>(vmPointer);
    if (vm != nullptr)
        vm->DetachCurrentThread();
}

void makeAttachedKey() { pthread_key_create(&attachedKey, detachAtThreadExit); }

// Java strings are UTF-16; JNI's own "UTF" functions use a modified UTF-8 that
// encodes characters outside the basic plane differently, so both directions go
// through UTF-16 here.
std::u16string utf8ToUtf16(const std::string& text) {
    std::u16string out;
    out.reserve(text.size());
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    size_t size = text.size();
    for (size_t i = 0; i < size;) {
        unsigned char lead = bytes[i];
        // The fallback for malformed input: one U+FFFD and a step of one byte, so the loop always
        // advances.
        uint32_t code = 0xFFFD;
        size_t length = 1;
        if (lead < 0x80) {
            code = lead;
        } else if (lead >= 0xC2 && lead <= 0xF4) {
            // C0 and C1 could only start overlong forms and F5 upwards would exceed U+10FFFF, so
            // the range above leaves them out. For E2 82 AC, need is 3 and value grows from 0x2 to
            // 0x82 to 0x20AC.
            size_t need = lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
            uint32_t value = lead & (need == 2 ? 0x1F : need == 3 ? 0x0F : 0x07);
            size_t j = 1;
            for (; j < need && i + j < size && (bytes[i + j] & 0xC0) == 0x80; ++j)
                value = (value << 6) | (bytes[i + j] & 0x3F);
            bool whole = j == need;
            // Rejects overlong forms, such as E0 80 80 for zero. Two-byte forms need no test,
            // because a lead of C2 or more already gives at least 0x80.
            bool shortest = (need == 2) || (need == 3 && value >= 0x800) || (need == 4 && value >= 0x10000);
            bool valid = value <= 0x10FFFF && !(value >= 0xD800 && value <= 0xDFFF);
            if (whole && shortest && valid)
                code = value;
            // A sequence cut short skips only the bytes that belonged to it: in E2 82 41, one
            // U+FFFD replaces the first two and 41 is decoded as "A". A complete but invalid one,
            // such as ED A0 80, is skipped whole.
            length = whole ? need : j;
        }
        i += length;
        if (code >= 0x10000) {
            // U+1F600 leaves 0xF600, whose upper ten bits are 0x3D and lower ten 0x200, giving the
            // pair D83D DE00.
            code -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (code >> 10));
            out += static_cast<char16_t>(0xDC00 + (code & 0x3FF));
        } else {
            out += static_cast<char16_t>(code);
        }
    }
    return out;
}

std::string utf16ToUtf8(const jchar* units, size_t size) {
    std::string out;
    out.reserve(size);
    for (size_t i = 0; i < size; ++i) {
        uint32_t unit = units[i];
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < size && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
            // The reverse step: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. The extra
            // increment below skips the low half, which has been used.
            utf8::append(out, 0x10000 + ((unit - 0xD800) << 10) + (units[i + 1] - 0xDC00));
            ++i;
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            utf8::append(out, 0xFFFD);  // a lone surrogate has no UTF-8 form
        } else {
            utf8::append(out, unit);
        }
    }
    return out;
}

// ClassLoader.loadClass expects "java.lang.String" where FindClass expects "java/lang/String".
std::string dotted(const char* classPath) {
    std::string name = classPath;
    for (char& c : name) {
        if (c == '/')
            c = '.';
    }
    return name;
}

}  // namespace

void JniHelper::setJavaVM(JavaVM* vm) { state().vm.store(vm); }

JavaVM* JniHelper::getJavaVM() { return state().vm.load(); }

// Returns the thread's environment, attaching the thread first if needed. A JNIEnv belongs to its
// thread and must not be handed to another.
JNIEnv* JniHelper::getEnv() {
    JavaVM* vm = getJavaVM();
    if (vm == nullptr)
        return nullptr;
    JNIEnv* env = nullptr;
    jint status = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    if (status == JNI_OK)
        return env;
    if (status != JNI_EDETACHED) {
        logWithTag(kTag, "GetEnv failed (%d)", static_cast<int>(status));
        return nullptr;
    }
    JavaVMAttachArgs args{JNI_VERSION_1_6, const_cast<char*>("kestrow-native"), nullptr};
#ifdef __ANDROID__
    // Android's jni.h declares this parameter as JNIEnv**, other JDK headers as void**.
    status = vm->AttachCurrentThread(&env, &args);
#else
    status = vm->AttachCurrentThread(reinterpret_cast<void**>(&env), &args);
#endif
    if (status != JNI_OK || env == nullptr) {
        logWithTag(kTag, "cannot attach this thread to the Java VM (%d)", static_cast<int>(status));
        return nullptr;
    }
    pthread_once(&attachedKeyOnce, makeAttachedKey);
    // A non-null slot is what makes the exit handler run. Threads that were already attached
    // returned earlier and stay unmarked, so detaching them is left to whoever attached them.
    pthread_setspecific(attachedKey, vm);
    return env;
}

bool JniHelper::detachCurrentThread() {
    pthread_once(&attachedKeyOnce, makeAttachedKey);
    auto* vm = static_cast<JavaVM*>(pthread_getspecific(attachedKey));
    if (vm == nullptr)
        return false;
    // Emptied before detaching, so the exit handler does not detach the thread a second time.
    pthread_setspecific(attachedKey, nullptr);
    return vm->DetachCurrentThread() == JNI_OK;
}

bool JniHelper::clearException(JNIEnv* env, const char* context) {
    if (env == nullptr || !env->ExceptionCheck())
        return false;
    // The reference must be taken before the clear, which forgets the exception, and the clear
    // must precede FindClass and the toString call, which may not run with one pending.
    jthrowable thrown = env->ExceptionOccurred();
    env->ExceptionClear();
    std::string description = "(no description)";
    jclass throwableClass = env->FindClass("java/lang/Throwable");
    jmethodID toString =
        throwableClass != nullptr ? env->GetMethodID(throwableClass, "toString", "()Ljava/lang/String;") : nullptr;
    if (thrown != nullptr && toString != nullptr) {
        auto text = static_cast<jstring>(env->CallObjectMethod(thrown, toString));
        if (!env->ExceptionCheck())
            description = jstring2string(env, text);
        if (text != nullptr)
            env->DeleteLocalRef(text);
    }
    // Describing the exception may itself have thrown; never leave anything pending.
    env->ExceptionClear();
    if (throwableClass != nullptr)
        env->DeleteLocalRef(throwableClass);
    if (thrown != nullptr)
        env->DeleteLocalRef(thrown);
    logWithTag(kTag, "Java exception in %s: %s", context != nullptr ? context : "a call", description.c_str());
    return true;
}

// FindClass on a natively attached thread searches the system loader, which does not know the
// application's classes. This must therefore run on a thread where FindClass can see classPath,
// such as inside JNI_OnLoad.
bool JniHelper::captureClassLoader(const char* classPath) {
    JNIEnv* env = getEnv();
    if (env == nullptr || classPath == nullptr)
        return false;
    jclass appClass = env->FindClass(classPath);
    if (appClass == nullptr) {
        env->ExceptionClear();
        return false;
    }
    jclass classClass = env->FindClass("java/lang/Class");
    jmethodID getClassLoader = env->GetMethodID(classClass, "getClassLoader", "()Ljava/lang/ClassLoader;");
    jobject loader = env->CallObjectMethod(appClass, getClassLoader);
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        loader = nullptr;
    }
    jclass loaderClass = env->FindClass("java/lang/ClassLoader");
    jmethodID loadClass = env->GetMethodID(loaderClass, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
    bool ok = loader != nullptr && loadClass != nullptr;
    if (ok) {
        std::lock_guard<std::mutex> lock(state().mutex);
        if (state().classLoader != nullptr)
            env->DeleteGlobalRef(state().classLoader);
        // The local reference ends with the current native call and is tied to this thread; a
        // global one lasts and works on every thread.
        state().classLoader = env->NewGlobalRef(loader);
        state().loadClass = loadClass;
    }
    env->DeleteLocalRef(loaderClass);
    if (loader != nullptr)
        env->DeleteLocalRef(loader);
    env->DeleteLocalRef(classClass);
    env->DeleteLocalRef(appClass);
    return ok;
}

// Returns a local reference that the caller must delete, or null with no exception left pending.
jclass JniHelper::findClass(JNIEnv* env, const char* classPath) {
    if (env == nullptr || classPath == nullptr)
        return nullptr;
    jobject loader = nullptr;
    jmethodID loadClass = nullptr;
    {
        // Copied under the lock but used outside it: loadClass runs Java code, and if that came
        // back into this class, the non-recursive mutex would deadlock.
        std::lock_guard<std::mutex> lock(state().mutex);
        loader = state().classLoader;
        loadClass = state().loadClass;
    }
    jclass found = nullptr;
    if (loader != nullptr) {
        jstring name = newString(env, dotted(classPath));
        found = static_cast<jclass>(env->CallObjectMethod(loader, loadClass, name));
        env->DeleteLocalRef(name);
    } else {
        found = env->FindClass(classPath);
    }
    if (env->ExceptionCheck()) {
        // ClassNotFoundException or NoClassDefFoundError: the caller reports the miss.
        env->ExceptionClear();
        if (found != nullptr)
            env->DeleteLocalRef(found);
        return nullptr;
    }
    return found;
}

void JniHelper::setLookupFilter(std::function<bool(const std::string&, const std::string&)> filter) {
    std::lock_guard<std::mutex> lock(state().mutex);
    state().filter = std::move(filter);
}

// On true, info.classID is a local reference that the caller must release; on false, info is
// blank. The filter is copied out so that it, too, runs without the lock held.
bool JniHelper::getStaticMethodInfo(JniMethodInfo& info, const char* classPath, const char* methodName,
                                    const char* signature) {
    info = JniMethodInfo();
    if (classPath == nullptr || methodName == nullptr || signature == nullptr)
        return false;
    JNIEnv* env = getEnv();
    if (env == nullptr) {
        logWithTag(kTag, "no Java VM: cannot call %s.%s", classPath, methodName);
        return false;
    }
    std::function<bool(const std::string&, const std::string&)> filter;
    {
        std::lock_guard<std::mutex> lock(state().mutex);
        filter = state().filter;
    }
    bool hidden = filter && filter(classPath, methodName);
    jclass found = findClass(env, classPath);
    if (found == nullptr) {
        logWithTag(kTag, "class %s not found (calling %s)", classPath, methodName);
        return false;
    }
    // A filtered method takes the same path as a missing one, including the log line. The class is
    // looked up either way, so a missing class is reported first.
    jmethodID method = hidden ? nullptr : env->GetStaticMethodID(found, methodName, signature);
    if (method == nullptr) {
        env->ExceptionClear();  // NoSuchMethodError
        env->DeleteLocalRef(found);
        logWithTag(kTag, "static method %s.%s%s not found", classPath, methodName, signature);
        return false;
    }
    info.env = env;
    info.classID = found;
    info.methodID = method;
    return true;
}

std::string JniHelper::jstring2string(JNIEnv* env, jstring text) {
    if (env == nullptr || text == nullptr)
        return std::string();
    // Counted in UTF-16 units, and passed along because the characters need not end in a zero. The
    // caller keeps ownership of text.
    jsize length = env->GetStringLength(text);
    const jchar* units = env->GetStringChars(text, nullptr);
    if (units == nullptr) {
        env->ExceptionClear();
        return std::string();
    }
    std::string out = utf16ToUtf8(units, static_cast<size_t>(length));
    env->ReleaseStringChars(text, units);
    return out;
}

// Returns a local reference, or null on failure. Malformed UTF-8 does not fail; it becomes U+FFFD.
jstring JniHelper::newString(JNIEnv* env, const std::string& text) {
    if (env == nullptr)
        return nullptr;
    std::u16string units = utf8ToUtf16(text);
    jstring made = env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
    if (made == nullptr)
        env->ExceptionClear();  // out of memory: the caller passes null
    return made;
}

}  // namespace engine
