/*
 * Passes a reply text to the library by calling its JNI entry point directly, with both strings as
 * temporary Java references.
 */
#include "kit/ServerReply.h"

#include <jni.h>

#include "engine/Jni.h"

extern "C" {
JNIEXPORT void JNICALL Java_com_velmora_kestrow_AppActivity_getServerResponseString(JNIEnv*, jclass, jstring, jstring);
}

namespace kit {

void replyFromServer(const std::string& callName, const std::string& text) {
    JNIEnv* env = engine::JniHelper::getEnv();
    jstring response = engine::JniHelper::newString(env, text);
    jstring name = engine::JniHelper::newString(env, callName);
    // The reply goes before the call name here, the reverse of this function's parameters.
    Java_com_velmora_kestrow_AppActivity_getServerResponseString(env, nullptr, response, name);
    env->DeleteLocalRef(response);
    env->DeleteLocalRef(name);
}

}  // namespace kit
