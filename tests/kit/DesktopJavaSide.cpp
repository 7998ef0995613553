/*
 * Turns a server time into the text the desktop AppActivity writes for a given language. The class
 * is loaded once and kept; each call then sets the kestrow.lang property, calls the static Java
 * method and puts the property back. JavaSide has to start first, because its Java VM is the one
 * used here. A failed load, lookup or call ends in an empty text.
 */
#include "kit/DesktopJavaSide.h"

#include <jni.h>

#include "engine/Jni.h"
#include "kit/JavaSide.h"

namespace kit {
namespace {

// The desktop Java side's AppActivity, loaded once (a global reference); null when it cannot be.
jclass desktopActivity(JNIEnv* e) {
    // The first call decides for good: a failed load is remembered as null too and is not tried
    // again.
    static jclass activity = [e]() -> jclass {
#ifdef KESTROW_DESKTOP_JAVA_CLASSES
        jobject loader = newClassLoader(e, KESTROW_DESKTOP_JAVA_CLASSES);
        if (loader == nullptr)
            return nullptr;
        jclass loaderClass = e->GetObjectClass(loader);
        jmethodID loadClass = e->GetMethodID(loaderClass, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
        jstring name = engine::JniHelper::newString(e, "com.velmora.kestrow.AppActivity");
        jobject found = e->CallObjectMethod(loader, loadClass, name);
        if (engine::JniHelper::clearException(e, "loading the desktop Java side") || found == nullptr)
            return nullptr;
        // A local reference would end with the native frame that made it, while the static is used
        // by later calls as well.
        return static_cast<jclass>(e->NewGlobalRef(found));
#else
        (void)e;
        return nullptr;
#endif
    }();
    return activity;
}

// Sets a system property of the VM (clears it for null) and gives the value it had (null for
// none, a local reference).
jstring setProperty(JNIEnv* e, const char* key, jstring value) {
    jclass system = e->FindClass("java/lang/System");
    jstring name = engine::JniHelper::newString(e, key);
    jmethodID set =
        value == nullptr
            ? e->GetStaticMethodID(system, "clearProperty", "(Ljava/lang/String;)Ljava/lang/String;")
            : e->GetStaticMethodID(system, "setProperty", "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;");
    if (engine::JniHelper::clearException(e, "finding System's properties"))
        return nullptr;
    auto before = static_cast<jstring>(value == nullptr ? e->CallStaticObjectMethod(system, set, name)
                                                        : e->CallStaticObjectMethod(system, set, name, value));
    return engine::JniHelper::clearException(e, key) ? nullptr : before;
}

}  // namespace

std::string desktopLocalTime(const std::string& languageCode, const std::string& serverTime) {
    if (JavaSide::get() == nullptr)
        return std::string();
    JNIEnv* e = engine::JniHelper::getEnv();
    jclass activity = e != nullptr ? desktopActivity(e) : nullptr;
    // The frame collects the local references made below, so one pop releases them together.
    if (activity == nullptr || e->PushLocalFrame(16) != 0)
        return std::string();
    // The desktop side writes for the language the host was started in (--lang).
    jstring before = setProperty(e, "kestrow.lang", engine::JniHelper::newString(e, languageCode));
    jmethodID stamp = e->GetStaticMethodID(activity, "getLocalTimeStamp", "(Ljava/lang/String;)Ljava/lang/String;");
    std::string shown;
    if (!engine::JniHelper::clearException(e, "finding getLocalTimeStamp")) {
        auto text = static_cast<jstring>(
            e->CallStaticObjectMethod(activity, stamp, engine::JniHelper::newString(e, serverTime)));
        if (!engine::JniHelper::clearException(e, "getLocalTimeStamp"))
            shown = engine::JniHelper::jstring2string(e, text);
    }
    // If the property was unset, before is null and this clears it again. It has to come ahead of
    // the pop, which ends the reference held in before.
    setProperty(e, "kestrow.lang", before);
    e->PopLocalFrame(nullptr);
    return shown;
}

}  // namespace kit
