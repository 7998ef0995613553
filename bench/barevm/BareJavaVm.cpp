// The start-up benchmark's baseline: the Java VM the desktop host makes, with the
// same options, made, loading the host's own Java side class from its class path
// (the first class the host loads), then destroyed.
#include <cstdio>
#include <jni.h>
#include <string>

int main(int argc, char** argv) {
    std::string classPath = "-Djava.class.path=";
    if (argc > 1)
        classPath += argv[1];
    std::string headless = "-Djava.awt.headless=true", signals = "-Xrs";
    JavaVMOption options[3];
    options[0].optionString = classPath.data();
    options[1].optionString = headless.data();
    options[2].optionString = signals.data();
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = 3;
    args.options = options;
    args.ignoreUnrecognized = JNI_FALSE;
    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    if (JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &args) != JNI_OK) {
        std::fprintf(stderr, "the Java VM could not be created\n");
        return 1;
    }
    jclass side = env->FindClass("com/velmora/kestrow/DesktopSide");
    if (!side) {
        std::fprintf(stderr, "the class was not found on the class path\n");
        return 1;
    }
    env->DeleteLocalRef(side);
    return vm->DestroyJavaVM() == JNI_OK ? 0 : 1;
}
