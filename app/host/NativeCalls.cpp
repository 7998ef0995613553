/*
 * Turns each operation into a static Java call, pairing a method name with a JNI signature that
 * must both match the Java declaration exactly. Calls without arguments mostly go through three
 * small helpers bound to the activity class, while the others spell out their class and signature.
 * The score submission and the int call behind the orientation change do the lookup and clean-up
 * themselves, under a guard that attaches the thread if needed. Some operations act first:
 * analytics calls show a toast, an unlock sends its event, and event logging checks for
 * registration.
 */
#include "app/host/NativeCalls.h"

#include "app/GameManager.h"
#include "app/UserDataHandler.h"
#include "engine/Jni.h"
#include "engine/Log.h"

using engine::JniHelper;

namespace {

// JNI signatures: the parentheses hold the argument types, none here, and the result type follows:
// V for void, Z for boolean, and a class name between L and the semicolon for an object.
constexpr const char* kVoid = "()V";
constexpr const char* kText = "()Ljava/lang/String;";
constexpr const char* kBool = "()Z";

// The method is looked up by its text at run time, so a misspelt name still compiles and shows up
// merely as a call that does nothing.
void notify(const char* method) { JniHelper::callStaticVoidMethod(NativeCalls::AppActivityClassName, method, kVoid); }

// The result type is part of the lookup: a Java method of the right name that returned something
// other than a String would not be found, and the caller would get "".
std::string askText(const char* method) {
    return JniHelper::callStaticStringMethod(NativeCalls::AppActivityClassName, method, kText);
}

// False means either that Java said no or that the method could not be found; callers cannot tell
// the two apart.
bool askBool(const char* method) {
    return JniHelper::callStaticBooleanMethod(NativeCalls::AppActivityClassName, method, kBool);
}

// A call on a thread of its own making: the thread is attached for the call when the
// VM does not know it and detached again afterwards, so it works from any thread.
class AttachedForCall {
public:
    // Ends in one of three states: already attached, with env_ set and vm_ null; attached here,
    // with both set; or failed, with both null. The destructor relies on vm_ to tell the first two
    // apart.
    AttachedForCall() {
        JavaVM* vm = JniHelper::getJavaVM();
        if (!vm)
            return;
        // GetEnv attaches nothing; it just reports whether this thread already has an environment.
        const jint status = vm->GetEnv(reinterpret_cast<void**>(&env_), JNI_VERSION_1_6);
        if (status == JNI_OK)
            return;
        // Back to null before the next test, so that a status such as JNI_EVERSION leaves env()
        // null and the call is skipped.
        env_ = nullptr;
        if (status != JNI_EDETACHED)
            return;
        // The JNI struct declares the name as a plain char pointer, hence the cast. The name
        // labels the thread inside the VM, and the null group puts it in the default thread group.
        JavaVMAttachArgs args{JNI_VERSION_1_6, const_cast<char*>("kestrow-native"), nullptr};
        if (vm->AttachCurrentThread(reinterpret_cast<void**>(&env_), &args) == JNI_OK) {
            vm_ = vm;
        } else {
            env_ = nullptr;
        }
    }
    // Detaches just what the constructor attached. Detaching a thread that was attached before
    // would take the environment away from code further up its stack, while a native thread that
    // ends still attached is an error on Android.
    ~AttachedForCall() {
        if (vm_)
            vm_->DetachCurrentThread();
    }
    // A copy would carry the same vm_ and detach the thread a second time.
    AttachedForCall(const AttachedForCall&) = delete;
    AttachedForCall& operator=(const AttachedForCall&) = delete;

    /// Null when the VM is missing or attaching failed: the call is then skipped.
    JNIEnv* env() const { return env_; }

private:
    // Valid on the thread that obtained it and no other, so the object must be used where it was
    // made.
    JNIEnv* env_ = nullptr;
    JavaVM* vm_ = nullptr;  // set only when this call attached the thread
};

}  // namespace

void NativeCalls::openCompanyWebsite() { notify("openCompanyWebsite"); }
void NativeCalls::openMoreGamesPage() { notify("openMoreGamesPage"); }
void NativeCalls::openRateUsLink() { notify("openRateUsLink"); }
void NativeCalls::updateFCMId() { notify("updateFCMId"); }
// The quoted Java name differs from the C++ one here, as it does for showGPlus and hideGPlus
// below. The lookup goes by the quoted text, so renaming a function on this side must leave that
// text alone.
void NativeCalls::showConsentFormFromSideMenu() { notify("showConsentFromSideMenu"); }
void NativeCalls::grantPermissionPopUp() { notify("grantPermissionPopUp"); }
void NativeCalls::signInGoogle() { notify("signInGoogle"); }
void NativeCalls::showGooglePlusBtn() { notify("showGPlus"); }
void NativeCalls::hideGooglePlusBtn() { notify("hideGPlus"); }

void NativeCalls::getCurrentSelectedLang() {
    engine::log("calling getCurrentSelectedLang");
    notify("getCurrentSelectedLang");
}

void NativeCalls::showAchievements() { notify("showAchievements"); }
void NativeCalls::getFBUserBasicInfo() { notify("getFBUserBasicInfo"); }
void NativeCalls::getFaceBookFriends() { notify("getFaceBookFriends"); }
void NativeCalls::clickGPlus() { notify("clickGPlus"); }
void NativeCalls::inviteFriendsOnFacebook() { notify("inviteFriendsOnFacebook"); }
void NativeCalls::showPopupNotification() { notify("showPopupNotification"); }
void NativeCalls::crossPromotionalPopUpClosed() { notify("crossPromotionalPopUpClosed"); }
void NativeCalls::openCrossPromotionalUrl() { notify("openCrossPromotionalUrl"); }
void NativeCalls::getInvitation() { notify("getInvitation"); }

std::string NativeCalls::getCurrDate() { return askText("getTodaysDate"); }
std::string NativeCalls::getDeviceId() { return askText("getDeviceId"); }
std::string NativeCalls::getAppVersion() { return askText("getAppVersion"); }
std::string NativeCalls::getUserCountryName() { return askText("getUserCountryName"); }
std::string NativeCalls::getOsVersion() { return askText("getOsVersion"); }
std::string NativeCalls::getTimeZone() { return askText("getTimeZone"); }
std::string NativeCalls::getDeviceName() { return askText("getDeviceName"); }
bool NativeCalls::isRequestLocationInEeaOrUnknown() { return askBool("isRequestLocationInEeaOrUnknown"); }

// A failed lookup gives 0, which is not 2 and therefore means portrait.
int NativeCalls::getGameModeValue() {
    return JniHelper::callStaticIntMethod(AppActivityClassName, "getGameModeValue", "()I");
}

bool NativeCalls::isAlreadyLoginToFaceBook() { return askBool("isAlreadyLoginToFaceBook"); }

// Calls JniHelper directly because askBool is tied to the activity class and this method lives in
// another one. If it cannot be found the answer is false, so the game acts as if offline.
bool NativeCalls::isInternetConnectionOn() {
    return JniHelper::callStaticBooleanMethod(ConnectionDetectorClassName, "isConnectingToInternet", kBool);
}

void NativeCalls::openContactUsPage(const std::string& userTypeAndId) {
    JniHelper::callStaticVoidMethod(AppActivityClassName, "openContactUsPage", "(Ljava/lang/String;)V", userTypeAndId);
}

// Takes the attaching path instead of a plain JniHelper call, because the calling thread may be
// unknown to the VM.
void NativeCalls::changeDeviceOrientation(int orientation) {
    callJNIMethodIntSingleValue("changeScreenOrientation", "(I)V", orientation);
}

void NativeCalls::askForWriteImgPermission(int code, int number, const std::string& text1, const std::string& message,
                                           const std::string& text3) {
    JniHelper::callStaticVoidMethod(AppActivityClassName, "askForWriteImgPermission",
                                    "(IILjava/lang/String;Ljava/lang/String;Ljava/lang/String;)V", code, number, text1,
                                    message, text3);
}

void NativeCalls::askForReadImgPermission(int code, int number, const std::string& text1, const std::string& message,
                                          const std::string& path) {
    JniHelper::callStaticVoidMethod(AppActivityClassName, "askForReadImgPermission",
                                    "(IILjava/lang/String;Ljava/lang/String;Ljava/lang/String;)V", code, number, text1,
                                    message, path);
}

// The Java method has another name and sits in the Share class. Its signature takes two ints and
// four texts, one text more than this function receives, and the repeated message fills that last
// place.
void NativeCalls::shareScreenShotOnFacebook(int code, int number, const std::string& title, const std::string& message,
                                            const std::string& path) {
    JniHelper::callStaticVoidMethod(ShareClassName, "shareGameLinkWithPhoneApps",
                                    "(IILjava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
                                    code, number, title, message, path, message);
}

void NativeCalls::shareGenericMsg(const std::string& title, const std::string& message, const std::string& picture,
                                  int number) {
    JniHelper::callStaticVoidMethod(AppActivityClassName, "shareGenericMsg",
                                    "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V", title, message,
                                    picture, number);
}

void NativeCalls::shareBookMarkedGame(int deal, int code, const std::string& message, const std::string& picture) {
    JniHelper::callStaticVoidMethod(AppActivityClassName, "shareBookMarkedGame",
                                    "(IILjava/lang/String;Ljava/lang/String;)V", deal, code, message, picture);
}

void NativeCalls::shareGameLinkOnFb(const std::string& text1, const std::string& text2, const std::string& text3,
                                    const std::string& text4) {
    JniHelper::callStaticVoidMethod(AppActivityClassName, "shareGameLinkOnFb",
                                    "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
                                    text1, text2, text3, text4);
}

void NativeCalls::shareLinkAndImgUrlOnFacebook(const std::string& text1, const std::string& text2,
                                               const std::string& text3, const std::string& text4, int number) {
    JniHelper::callStaticVoidMethod(AppActivityClassName, "shareLinkAndImgUrlOnFacebook",
                                    "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V",
                                    text1, text2, text3, text4, number);
}

void NativeCalls::copyTextIntoClipBoard(const std::string& text, const std::string& notice) {
    engine::log("copyTextIntoClipBoard %s", text.c_str());
    JniHelper::callStaticVoidMethod(AppActivityClassName, "copyTextIntoClipBoard",
                                    "(Ljava/lang/String;Ljava/lang/String;)V", text, notice);
}

std::string NativeCalls::getLocalTimeStamp(const std::string& serverTime) {
    return JniHelper::callStaticStringMethod(AppActivityClassName, "getLocalTimeStamp",
                                             "(Ljava/lang/String;)Ljava/lang/String;", serverTime);
}

std::string NativeCalls::getSha1Key(const std::string& text) {
    return JniHelper::callStaticStringMethod(AppActivityClassName, "getSHA1Key",
                                             "(Ljava/lang/String;)Ljava/lang/String;", text);
}

void NativeCalls::showToastAnalytics(const std::string& text) {
    JniHelper::callStaticVoidMethod(AppActivityClassName, "adToastAnalytics", "(Ljava/lang/String;)V", text);
}

void NativeCalls::showCountryPopUp(const std::string& message1, const std::string& message2,
                                   const std::string& button) {
    JniHelper::callStaticVoidMethod(AppActivityClassName, "showCountryPopUp",
                                    "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V", message1, message2,
                                    button);
}

// The stored id is -1 until registration, so the test below stops that state, while 0 and above
// pass. The id itself is not handed over: Java receives just the event and the number.
void NativeCalls::logEventToDb(const std::string& event, int number) {
    // The event log is keyed by the server's unique id: nothing goes out before registration.
    if (UserDataHandler::getInstance()->getUniqueId() < 0)
        return;
    JniHelper::callStaticVoidMethod(AppActivityClassName, "logEventToDb", "(Ljava/lang/String;I)V", event, number);
}

int NativeCalls::incrementAchievement(const std::string& id, int steps) {
    return JniHelper::callStaticIntMethod(AppActivityClassName, "incrementAchievement", "(Ljava/lang/String;I)I", id,
                                          steps);
}

// The event goes out before the unlock and does not depend on its result, so it records attempts
// rather than successes. The returned int comes from the unlock call alone.
int NativeCalls::unlockAchievement(const std::string& id) {
    sendFirebaseAnalytics("unlock_achievement", GameManager::getJsonForValue("achievement_id", id));
    return JniHelper::callStaticIntMethod(AppActivityClassName, "unlockAchievement", "(Ljava/lang/String;)I", id);
}

// The event's parameters travel as one JSON text, so events with different parameters can share
// this signature.
void NativeCalls::sendFirebaseAnalytics(const std::string& event, const std::string& payload) {
    engine::log("called NativeCalls sendFirebaseAnalytics event = %s, json = %s ", event.c_str(), payload.c_str());
    JniHelper::callStaticVoidMethod(AppActivityClassName, "sendFirebaseAnalytics",
                                    "(Ljava/lang/String;Ljava/lang/String;)V", event, payload);
}

// A result of 0 can mean the same day or a failed lookup.
int NativeCalls::getBackDateDiff(const std::string& date) {
    return JniHelper::callStaticIntMethod(AppActivityClassName, "getBackDateDiff", "(Ljava/lang/String;)I", date);
}

void NativeCalls::loginToFaceBook(int code) {
    JniHelper::callStaticVoidMethod(AppActivityClassName, "loginToFaceBook", "(I)V", code);
}

void NativeCalls::submitScoreOnGoogleLeaderboard(int score, const std::string& leaderboardId) {
    engine::log("Calling for submit score from common");
    // Has to live until the function ends: its destructor may detach the thread, and the
    // references made below belong to that thread's environment and are released before then.
    AttachedForCall attached;
    JNIEnv* env = attached.env();
    if (!env)
        return;
    engine::JniMethodInfo info;
    if (!JniHelper::getStaticMethodInfo(info, AppActivityClassName, "submitScoreOnLeaderBoard",
                                        "(ILjava/lang/String;)V"))
        return;
    jstring id = JniHelper::newString(info.env, leaderboardId);
    // This JNI call is variadic and converts nothing, so each argument must already have its exact
    // JNI type: a jint for I, then a jstring for the String, in the signature's order.
    info.env->CallStaticVoidMethod(info.classID, info.methodID, static_cast<jint>(score), id);
    // An exception thrown by the Java method stays pending after the call returns. Left there, it
    // would make most later JNI calls on this thread invalid.
    JniHelper::clearException(info.env, "submitScoreOnLeaderBoard");
    // This thread may stay in native code for the life of the app: release what the call made.
    info.env->DeleteLocalRef(id);
    // The lookup hands out the class as a local reference too, so it needs the same release as the
    // string.
    info.env->DeleteLocalRef(info.classID);
}

void NativeCalls::setDeveloperModeStateToNative(int state) {
    JniHelper::callStaticVoidMethod(AppActivityClassName, "setDeveloperModeStateToNative", "(I)V", state);
}

void NativeCalls::sendRequestToServer(const std::string& body, const std::string& callName,
                                      const std::string& endpoint) {
    JniHelper::callStaticVoidMethod(RequestHandlerClassName, "sendRequestToServer",
                                    "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V", body, callName,
                                    endpoint);
}

void NativeCalls::sendGoogleAnalyticsScreenName(const std::string& name) {
    GameManager::getInstance()->showToastForAnalyticsDeveloperMode(name);
    JniHelper::callStaticVoidMethod(AnalylictsClassName, "sendGoogleAnalyticsScreenName", "(Ljava/lang/String;)V",
                                    name);
}

void NativeCalls::sendGoogleAnalyticsEvent(int kind, const std::string& category, const std::string& action,
                                           const std::string& label) {
    // The toast puts the kind third, whereas the Java call below takes it first. With kind 2,
    // category "Game", action "Win" and label "fast" it reads "Game : Win : 2 : fast : ", trailing
    // separator included.
    GameManager::getInstance()->showToastForAnalyticsDeveloperMode(category + " : " + action + " : " +
                                                                   std::to_string(kind) + " : " + label + " : ");
    JniHelper::callStaticVoidMethod(AnalylictsClassName, "sendGoogleAnalyticsEvent",
                                    "(ILjava/lang/String;Ljava/lang/String;Ljava/lang/String;)V", kind, category,
                                    action, label);
}

// The value is passed as a single jint whatever the signature says, so the signature must be
// "(I)V". One with other arguments could still be found, and the Java method would then read
// values that were not passed.
void NativeCalls::callJNIMethodIntSingleValue(const char* methodName, const char* signature, int value) {
    AttachedForCall attached;
    if (!attached.env())
        return;
    engine::JniMethodInfo info;
    if (!JniHelper::getStaticMethodInfo(info, AppActivityClassName, methodName, signature))
        return;
    info.env->CallStaticVoidMethod(info.classID, info.methodID, static_cast<jint>(value));
    JniHelper::clearException(info.env, methodName);
    // No string is created here, so the class is the one local reference to release. On a thread
    // that was attached beforehand nothing is detached at the end, and without this line the
    // reference could pile up with each call.
    info.env->DeleteLocalRef(info.classID);
}
