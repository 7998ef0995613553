// Entry of the shared library: the Java side loads it and the VM calls JNI_OnLoad.
#include <jni.h>

#include "engine/Jni.h"

extern "C" JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    engine::JniHelper::setJavaVM(vm);
    // JNI_OnLoad runs with the class loader of the app's classes; threads attached
    // later from native code would only see the system loader, so keep this one.
    engine::JniHelper::captureClassLoader("com/velmora/kestrow/AppActivity");
    return JNI_VERSION_1_6;
}
