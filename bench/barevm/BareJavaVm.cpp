// The start-up benchmark's baseline: the Java VM the desktop host makes, with the
// same options, made and left again after loading one trivial class.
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
    jclass trivial = env->FindClass("java/lang/Object");
    if (!trivial) {
        std::fprintf(stderr, "no class loaded\n");
        return 1;
    }
    env->DeleteLocalRef(trivial);
    return 0;
}
