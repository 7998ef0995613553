// Entry of the shared library: the Java side loads it and the VM calls JNI_OnLoad.
#include "app/host/LibraryMain.h"

#include "engine/Jni.h"

// Replaced by the game's own definition when one is linked in.
__attribute__((weak)) void startLibrary(JNIEnv* /*env*/) {}

extern "C" JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    engine::JniHelper::setJavaVM(vm);
    // JNI_OnLoad runs with the class loader of the app's classes; threads attached
    // later from native code would only see the system loader, so keep this one.
    engine::JniHelper::captureClassLoader("com/velmora/kestrow/AppActivity");
    JNIEnv* env = engine::JniHelper::getEnv();
    if (env != nullptr)
        startLibrary(env);
    return JNI_VERSION_1_6;
}
