// The native entry points through which the Java side hands back game-server
// replies and its asynchronous results (social login, friends list, permissions,
// country choice, sign-in) as action codes. The Java side calls them on the game
// thread; each does its work at once.
#include <jni.h>
#include <string>

#include "app/ActionCode.h"
#include "app/host/DispatchActionToScreens.h"
#include "app/host/FacebookHandler.h"
#include "engine/Jni.h"
#include "server/ServerEndpoints.h"
#include "server/ServerInteraction.h"

extern "C" {

// A host that talks to a game server of its own (the desktop host's --server) names it
// here before the game starts, so every address the library builds, its own downloads
// included, goes there. An empty base keeps the build's, and with it today's offline run.
JNIEXPORT void JNICALL Java_com_velmora_kestrow_AppActivity_setServerBase(JNIEnv* env, jclass, jstring base) {
    const std::string text = engine::JniHelper::jstring2string(env, base);
    if (text.empty())
        return;
    setGameServerBase(text);
    setLoggingServerBase(text);
}

JNIEXPORT void JNICALL Java_com_velmora_kestrow_AppActivity_getServerResponseString(JNIEnv* env, jclass,
                                                                                    jstring response,
                                                                                    jstring callName) {
    std::string text = engine::JniHelper::jstring2string(env, response);
    std::string name = engine::JniHelper::jstring2string(env, callName);
    ServerInteraction::getInstance()->getServerResponseString(std::move(text), std::move(name));
}

// A time-out report: the request is not sent again, but the client learns that a
// reply it may be waiting for will not come.
JNIEXPORT void JNICALL Java_com_velmora_kestrow_AppActivity_serverIsNotResponseOnLimitedTime(JNIEnv*, jclass) {
    ServerInteraction::getInstance()->serverIsNotResponseOnLimitedTime("");
}

JNIEXPORT void JNICALL Java_com_velmora_kestrow_AppActivity_callbackToCppWithActionAndResponse(JNIEnv* env, jclass,
                                                                                               jint code,
                                                                                               jstring response) {
    std::string text = engine::JniHelper::jstring2string(env, response);
    if (code == ActionCode::kFacebookLoginSucceeded || code == ActionCode::kFacebookLoginFailed) {
        // The social sync delivers a login result to the screens itself, once; delivering
        // it here as well would show every toast and send every analytics event twice.
        FacebookHandler::getInstance()->onFaceBookLoginSuccess(code, text);
        return;
    }
    if (code == ActionCode::kFacebookFriendsList)
        FacebookHandler::getInstance()->onGetFbFriendsList(code, text);
    dispatchActionToScreens(code, text);
}

}  // extern "C"
