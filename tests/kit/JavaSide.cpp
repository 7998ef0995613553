/*
 * Runs a Java VM inside the test process and steers a Recorder class that notes the calls the game
 * makes into Java. The first get() creates the VM, loads the Recorder through its own class loader
 * and has Java load the game library; the other methods count on that having worked. Tests set
 * answers, exceptions or missing names, run game code, then read the recorded calls or call into
 * the game from Java. Answers and calls are kept on the Java side, while missing names are kept
 * here and act through the engine's lookup filter. The single instance is shared, so reset() is
 * what separates one test from the next.
 */
#include "kit/JavaSide.h"

#include <cstdio>

#include "engine/Jni.h"

namespace kit {
namespace {

// Works only once the game library is loaded, because the engine gets its VM from there. That is
// why start() uses the environment the VM's creation gave it.
JNIEnv* env() { return engine::JniHelper::getEnv(); }

// Fails loudly in the kit: a broken harness must not look like a passing test.
bool check(JNIEnv* e, const char* what) {
    if (!e->ExceptionCheck())
        return true;
    std::fprintf(stderr, "JavaSide: %s failed\n", what);
    e->ExceptionDescribe();
    // With an exception pending, most JNI calls are not allowed, so it is printed and cleared
    // before the caller goes on.
    e->ExceptionClear();
    return false;
}

}  // namespace

// Builds a URLClassLoader over one folder by way of File, URI and URL. The result is a local
// reference; a caller that keeps it longer must make it global.
jobject newClassLoader(JNIEnv* e, const char* classDir) {
    jclass fileClass = e->FindClass("java/io/File");
    jmethodID fileInit = e->GetMethodID(fileClass, "<init>", "(Ljava/lang/String;)V");
    jmethodID toUri = e->GetMethodID(fileClass, "toURI", "()Ljava/net/URI;");
    jclass uriClass = e->FindClass("java/net/URI");
    jmethodID toUrl = e->GetMethodID(uriClass, "toURL", "()Ljava/net/URL;");
    jclass urlClass = e->FindClass("java/net/URL");
    jclass loaderClass = e->FindClass("java/net/URLClassLoader");
    jmethodID loaderInit = e->GetMethodID(loaderClass, "<init>", "([Ljava/net/URL;)V");
    if (!check(e, "finding the class-loader classes"))
        return nullptr;

    jstring dir = e->NewStringUTF(classDir);
    jobject file = e->NewObject(fileClass, fileInit, dir);
    if (!check(e, "new File"))
        return nullptr;
    // File.toURI ends the address with a slash when the folder exists, and URLClassLoader needs
    // that slash to read it as a folder and not as a jar.
    jobject uri = e->CallObjectMethod(file, toUri);
    if (!check(e, "File.toURI"))
        return nullptr;
    jobject url = e->CallObjectMethod(uri, toUrl);
    if (!check(e, "URI.toURL"))
        return nullptr;
    jobjectArray urls = e->NewObjectArray(1, urlClass, url);
    if (!check(e, "new URL[]"))
        return nullptr;
    jobject loader = e->NewObject(loaderClass, loaderInit, urls);
    if (!check(e, "making the class loader"))
        return nullptr;
    return loader;
}

JavaSide* JavaSide::get() {
    // Start is tried once per process: a failure is kept as null, so later callers get null at
    // once. On success the object is never deleted and the VM stays up until the process ends.
    static JavaSide* instance = [] {
        auto* side = new JavaSide();
        if (!side->start()) {
            delete side;
            return static_cast<JavaSide*>(nullptr);
        }
        return side;
    }();
    return instance;
}

bool JavaSide::start() {
    // The classes are deliberately not on the class path: on the device the app's
    // classes live in the app's own loader too, out of reach of the system loader.
    JavaVMOption options[] = {
        {const_cast<char*>("-Djava.class.path=/nonexistent"), nullptr},
        {const_cast<char*>("-Xrs"), nullptr},  // leave the process's signals alone
        {const_cast<char*>("-Xcheck:jni"), nullptr},
        {const_cast<char*>("-XX:+UseSerialGC"), nullptr},
        {const_cast<char*>("-Xmx128m"), nullptr},
    };
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = sizeof options / sizeof options[0];
    args.options = options;
    // An option the VM does not know makes its creation fail instead of being skipped unnoticed.
    args.ignoreUnrecognized = JNI_FALSE;
    JNIEnv* e = nullptr;
    if (JNI_CreateJavaVM(&vm_, reinterpret_cast<void**>(&e), &args) != JNI_OK) {
        std::fprintf(stderr, "JavaSide: cannot create a Java VM\n");
        return false;
    }
    jobject loader = newClassLoader(e, KESTROW_TEST_JAVA_CLASSES);
    if (loader == nullptr)
        return false;
    jclass loaderClass = e->GetObjectClass(loader);
    jmethodID loadClass = e->GetMethodID(loaderClass, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
    jstring name = e->NewStringUTF("com.velmora.kestrow.Recorder");
    auto recorder = static_cast<jclass>(e->CallObjectMethod(loader, loadClass, name));
    if (!check(e, "loading com.velmora.kestrow.Recorder") || recorder == nullptr)
        return false;
    // The local reference is deleted below, and later calls need the class. Holding the class also
    // keeps its loader alive.
    recorder_ = static_cast<jclass>(e->NewGlobalRef(recorder));

    // Java loads the library, as the app does; its JNI_OnLoad hands the VM to the
    // game and captures the loader of the app classes.
    jmethodID loadLibrary = e->GetStaticMethodID(recorder_, "loadLibrary", "(Ljava/lang/String;)V");
    jstring library = e->NewStringUTF(KESTROW_LIBRARY_PATH);
    e->CallStaticVoidMethod(recorder_, loadLibrary, library);
    if (!check(e, "loading the game library"))
        return false;
    e->DeleteLocalRef(library);
    e->DeleteLocalRef(recorder);
    e->DeleteLocalRef(name);
    e->DeleteLocalRef(loaderClass);
    e->DeleteLocalRef(loader);
    return true;
}

void JavaSide::callRecorder(const char* method, const char* signature, const std::string& key, jvalue extra) const {
    JNIEnv* e = env();
    jmethodID id = e->GetStaticMethodID(recorder_, method, signature);
    jstring keyText = engine::JniHelper::newString(e, key);
    // The array form of the call takes the values as a union, so one function serves numbers,
    // truths and texts alike.
    jvalue values[2];
    values[0].l = keyText;
    values[1] = extra;
    e->CallStaticVoidMethodA(recorder_, id, values);
    check(e, method);
    e->DeleteLocalRef(keyText);
}

void JavaSide::reset() {
    JNIEnv* e = env();
    e->CallStaticVoidMethod(recorder_, e->GetStaticMethodID(recorder_, "reset", "()V"));
    check(e, "reset");
    // The filter is dropped under the same lock as the names, so a makeMissing() on another thread
    // cannot fall between the two steps.
    std::lock_guard<std::mutex> lock(mutex_);
    missing_.clear();
    engine::JniHelper::setLookupFilter(nullptr);
}

void JavaSide::answerInt(const std::string& method, int value) {
    jvalue v;
    v.i = value;
    callRecorder("answerInt", "(Ljava/lang/String;I)V", method, v);
}

void JavaSide::answerBool(const std::string& method, bool value) {
    jvalue v;
    v.z = value ? JNI_TRUE : JNI_FALSE;
    callRecorder("answerBoolean", "(Ljava/lang/String;Z)V", method, v);
}

void JavaSide::answerText(const std::string& method, const std::string& value) {
    JNIEnv* e = env();
    jvalue v;
    v.l = engine::JniHelper::newString(e, value);
    callRecorder("answerString", "(Ljava/lang/String;Ljava/lang/String;)V", method, v);
    // The text is released only after the call that hands it to Java.
    e->DeleteLocalRef(v.l);
}

void JavaSide::throwFrom(const std::string& method, const std::string& message) {
    JNIEnv* e = env();
    jvalue v;
    v.l = engine::JniHelper::newString(e, message);
    callRecorder("throwFrom", "(Ljava/lang/String;Ljava/lang/String;)V", method, v);
    e->DeleteLocalRef(v.l);
}

// Takes a bare class name to hide the whole class, or Class.method to hide one method. Names add
// up until reset().
void JavaSide::makeMissing(const std::string& methodOrClass) {
    std::lock_guard<std::mutex> lock(mutex_);
    missing_.insert(methodOrClass);
    // The lock is still held here and the mutex is not recursive, so installFilter() must not take
    // it.
    installFilter();
}

void JavaSide::installFilter() {
    // The filter gets its own copy of the names, so lookups on other threads need no lock. A later
    // name therefore takes effect only through a newly installed filter.
    std::set<std::string> missing = missing_;
    engine::JniHelper::setLookupFilter([missing](const std::string& classPath, const std::string& method) {
        // Keeps what follows the last slash: com/velmora/kestrow/AppActivity becomes AppActivity.
        // Without a slash the search gives npos, which plus 1 is 0, so the whole name stays.
        std::string simple = classPath.substr(classPath.find_last_of('/') + 1);
        return missing.count(simple) > 0 || missing.count(simple + "." + method) > 0;
    });
}

std::vector<JavaCall> JavaSide::calls() const {
    JNIEnv* e = env();
    std::vector<JavaCall> out;
    // The count is read once, so calls recorded while the loop runs are left for the next reading.
    jint count = e->CallStaticIntMethod(recorder_, e->GetStaticMethodID(recorder_, "callCount", "()I"));
    if (!check(e, "callCount"))
        return out;
    jmethodID callAt = e->GetStaticMethodID(recorder_, "callAt", "(I)[Ljava/lang/String;");
    for (jint i = 0; i < count; ++i) {
        auto parts = static_cast<jobjectArray>(e->CallStaticObjectMethod(recorder_, callAt, i));
        // A failure midway ends the list early and returns the calls read so far.
        if (!check(e, "callAt") || parts == nullptr)
            break;
        JavaCall call;
        jsize size = e->GetArrayLength(parts);
        for (jsize j = 0; j < size; ++j) {
            auto part = static_cast<jstring>(e->GetObjectArrayElement(parts, j));
            std::string text = engine::JniHelper::jstring2string(e, part);
            // The first text of each record is the method's name and the rest are its arguments in
            // order.
            if (j == 0)
                call.method = text;
            else
                call.args.push_back(text);
            // References are released inside the loop, as a long record would otherwise fill the
            // local reference table.
            e->DeleteLocalRef(part);
        }
        e->DeleteLocalRef(parts);
        out.push_back(call);
    }
    return out;
}

std::vector<std::string> JavaSide::methodsCalled() const {
    std::vector<std::string> names;
    for (const JavaCall& call : calls())
        names.push_back(call.method);
    return names;
}

void JavaSide::clearCalls() {
    JNIEnv* e = env();
    e->CallStaticVoidMethod(recorder_, e->GetStaticMethodID(recorder_, "clearCalls", "()V"));
    check(e, "clearCalls");
}

// Calls a method, named as Class.method, through the Recorder's invoke and gives its result as
// text. An exception gives an empty text, just as an empty result can, so pass ok to tell them
// apart; it may be null.
std::string JavaSide::callFromJava(const std::string& method, const std::vector<JavaArg>& args, bool* ok) {
    JNIEnv* e = env();
    size_t dot = method.find('.');
    jclass objectClass = e->FindClass("java/lang/Object");
    jclass integerClass = e->FindClass("java/lang/Integer");
    jclass booleanClass = e->FindClass("java/lang/Boolean");
    jmethodID integerOf = e->GetStaticMethodID(integerClass, "valueOf", "(I)Ljava/lang/Integer;");
    jmethodID booleanOf = e->GetStaticMethodID(booleanClass, "valueOf", "(Z)Ljava/lang/Boolean;");
    jobjectArray array = e->NewObjectArray(static_cast<jsize>(args.size()), objectClass, nullptr);
    for (size_t i = 0; i < args.size(); ++i) {
        jobject boxed = nullptr;
        // The arguments travel in an Object array, which cannot hold plain numbers or truths, so
        // these are boxed as Integer and Boolean.
        if (const int* number = std::get_if<int>(&args[i])) {
            boxed = e->CallStaticObjectMethod(integerClass, integerOf, static_cast<jint>(*number));
        } else if (const bool* truth = std::get_if<bool>(&args[i])) {
            boxed = e->CallStaticObjectMethod(booleanClass, booleanOf, static_cast<jboolean>(*truth));
        } else {
            boxed = engine::JniHelper::newString(e, std::get<std::string>(args[i]));
        }
        check(e, "boxing an argument");
        e->SetObjectArrayElement(array, static_cast<jsize>(i), boxed);
        // The array now holds the object itself, so the local reference can go.
        e->DeleteLocalRef(boxed);
    }
    jstring className = engine::JniHelper::newString(e, method.substr(0, dot));
    // A name without a dot is taken as a class with an empty method name.
    jstring methodName = engine::JniHelper::newString(e, dot == std::string::npos ? "" : method.substr(dot + 1));
    jmethodID invoke = e->GetStaticMethodID(
        recorder_, "invoke", "(Ljava/lang/String;Ljava/lang/String;[Ljava/lang/Object;)Ljava/lang/String;");
    auto result = static_cast<jstring>(e->CallStaticObjectMethod(recorder_, invoke, className, methodName, array));
    // The exception has to be cleared before the result is read or any other Java call is made.
    bool succeeded = check(e, method.c_str());
    std::string text = succeeded ? engine::JniHelper::jstring2string(e, result) : std::string();
    if (ok != nullptr)
        *ok = succeeded;
    if (result != nullptr)
        e->DeleteLocalRef(result);
    e->DeleteLocalRef(methodName);
    e->DeleteLocalRef(className);
    e->DeleteLocalRef(array);
    e->DeleteLocalRef(booleanClass);
    e->DeleteLocalRef(integerClass);
    e->DeleteLocalRef(objectClass);
    return text;
}

int JavaSide::liveThreadsNamed(const std::string& name) const {
    JNIEnv* e = env();
    jstring text = engine::JniHelper::newString(e, name);
    jint count = e->CallStaticIntMethod(
        recorder_, e->GetStaticMethodID(recorder_, "liveThreadsNamed", "(Ljava/lang/String;)I"), text);
    check(e, "liveThreadsNamed");
    // Released here so that a test asking again and again from one native frame does not pile up
    // references.
    e->DeleteLocalRef(text);
    return count;
}

}  // namespace kit
