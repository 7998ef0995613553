/*
 * Gives tests of the app's screens a common starting state and helpers to call and observe the
 * Java side. SetUp skips the test without a Java VM; otherwise it resets the Java side, the sprite
 * frames and the app's shared state. TearDown resets the Java side and shared state again for
 * whatever runs next.
 */
#include "kit/ShellScreenFixture.h"

#include <algorithm>

#include "app/Common.h"
#include "app/GameApplication.h"
#include "app/GameManager.h"
#include "app/LanguageManager.h"
#include "engine/Application.h"
#include "engine/SpriteFrameCache.h"
#include "server/ServerInteraction.h"

namespace kit {

namespace {

// These values sit in statics and singletons that outlive a test, so one test's change would carry
// into the next.
void resetSharedState() {
    Common::IS_SPLASH = true;
    Common::CURRENT_THEME = 1;
    Common::CURRENT_ORIENTATION = 1;
    Common::IS_TIMER_ON = true;
    Common::IS_WARNING_ON = true;
    Common::IS_RANDOM_DEAL = true;
    Common::IS_SOUND_ON = true;
    Common::CURRENT_CARD_TYPE = 0;
    Common::IS_AUTO_ORIENTATION = false;
    Common::CURRENT_LAYER_TAG = 0;
    Common::NEW_GAME_ID = 0;
    Common::IS_ORIENTATION_CHANGED = false;
    GameManager* manager = GameManager::getInstance();
    manager->setIsFirstInstall(false);
    manager->setHasComeThroughDeepLinking(false);
    manager->setHasGoogleLoginAttempted(false);
    manager->m_isDeveloperModeOn = false;
    manager->m_crossPromotionalMsg.clear();
    LanguageManager::getInstance()->setLanguageFile("en");
    ServerInteraction::getInstance()->forgetRequestsInFlight();
}

}  // namespace

void ShellScreenTest::SetUp() {
    SceneFixture::SetUp();
    java = JavaSide::get();
    // GTEST_SKIP returns from SetUp at once, so none of the steps below have run when java is
    // null.
    if (java == nullptr)
        GTEST_SKIP() << "no Java VM";
    java->reset();
    files_.use(dir);
    engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
    resetSharedState();
    java->answerInt("AppActivity.getGameModeValue", 1);
}

void ShellScreenTest::TearDown() {
    SceneFixture::TearDown();
    // GoogleTest runs TearDown even after a skipped SetUp, so this avoids undoing steps that were
    // never taken.
    if (java == nullptr)
        return;
    resetSharedState();
    java->reset();
    files_.restore();
}

GameApplication* ShellScreenTest::app() const {
    return dynamic_cast<GameApplication*>(engine::Application::getInstance());
}

void ShellScreenTest::callFromJava(const std::string& method, const std::vector<JavaArg>& args) {
    bool ok = false;
    java->callFromJava(method, args, &ok);
    EXPECT_TRUE(ok) << method;
}

std::vector<std::string> ShellScreenTest::sentCallNames() const {
    std::vector<std::string> names;
    // The call name is the second of the three arguments; names keep the order of java->calls(),
    // repeats included.
    for (const JavaCall& call : java->calls())
        if (call.method == "RequestHandler.sendRequestToServer" && call.args.size() == 3)
            names.push_back(call.args[1]);
    return names;
}

bool ShellScreenTest::javaReceived(const std::string& method) const {
    const std::vector<std::string> methods = java->methodsCalled();
    return std::find(methods.begin(), methods.end(), method) != methods.end();
}

}  // namespace kit
