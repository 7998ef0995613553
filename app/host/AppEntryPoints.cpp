// The native entry points through which the Java side starts the game, hands over
// the language and the first-screen routing, and reports surface sizes. The Java side
// calls them on the engine thread; each does its work at once and returns.
#include <jni.h>
#include <string>

#include "app/GameApplication.h"
#include "app/GameManager.h"
#include "app/LanguageManager.h"
#include "app/host/LibraryMain.h"
#include "engine/Jni.h"
#include "engine/Log.h"
#include "records/AchievementUserDefaults.h"

void startLibrary(JNIEnv* /*env*/) {
    engine::logWithTag("main", "kestrow library loaded");
    // Registers itself as the process's application; it lives as long as the process.
    new GameApplication();
}

extern "C" {

// Connectivity is asked afresh at every request, so these reports change nothing.
JNIEXPORT void JNICALL Java_com_velmora_kestrow_AppActivity_internetConnectionOnPhone(JNIEnv*, jclass) {}
JNIEXPORT void JNICALL Java_com_velmora_kestrow_AppActivity_onInternetConnectionFailed(JNIEnv*, jclass) {}

// The screens hear of a sign-in through its action code; this report changes nothing.
JNIEXPORT void JNICALL Java_com_velmora_kestrow_AppActivity_onSignInSucceded(JNIEnv*, jclass) {}

// Achievement picture information for the achievement store.
JNIEXPORT void JNICALL Java_com_velmora_kestrow_AppActivity_sendAchievementList(JNIEnv* env, jclass, jstring json) {
    AchievementUserDefaults::getInstance()->getAchievementImgUrlInfo(engine::JniHelper::jstring2string(env, json));
}

JNIEXPORT void JNICALL Java_com_velmora_kestrow_AppActivity_setLanguageFile(JNIEnv* env, jclass, jstring language) {
    LanguageManager::getInstance()->setLanguageFile(engine::JniHelper::jstring2string(env, language));
}

JNIEXPORT void JNICALL Java_com_velmora_kestrow_AppActivity_continueWithNormalGame(JNIEnv*, jclass) {
    GameManager::getInstance()->continueWithNormalGame();
}

JNIEXPORT void JNICALL Java_com_velmora_kestrow_AppActivity_startSharedBookMarkedGame(JNIEnv*, jclass, jint deal) {
    GameManager::getInstance()->startSharedBookMarkedGame(deal);
}

JNIEXPORT void JNICALL Java_com_velmora_kestrow_AppActivity_showCrossPromotionalPopUp(JNIEnv* env, jclass,
                                                                                      jboolean show, jstring text) {
    GameManager* manager = GameManager::getInstance();
    manager->m_crossPromotionalMsg = engine::JniHelper::jstring2string(env, text);
    if (show == JNI_TRUE)
        manager->showCrossPromotionalPopUp();
}

// The engine's Java renderer reports every surface size here, in pixels.
JNIEXPORT void JNICALL Java_com_velmora_engine_EngineRenderer_nativeOnSurfaceChanged(JNIEnv*, jclass, jint width,
                                                                                     jint height) {
    if (engine::Application* app = engine::Application::getInstance())
        app->onScreenSizeChanged(width, height);
}

}  // extern "C"
