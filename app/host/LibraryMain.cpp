// Entry of the shared library: the Java side loads it and the VM calls JNI_OnLoad.
#include <jni.h>

extern "C" JNIEXPORT jint JNI_OnLoad(JavaVM* /*vm*/, void* /*reserved*/) { return JNI_VERSION_1_6; }
