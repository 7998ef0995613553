#include "menus/DealType.h"

#include "app/Common.h"
#include "app/GameManager.h"
#include "table/GameHandler.h"

namespace DealType {

namespace {

// The type asked for when the change was put off. A flip at the result screen would
// undo a change the player made meanwhile by another road.
bool g_deferredTarget = false;

}  // namespace

void commit(bool random) {
    Common::IS_RANDOM_DEAL = random;
    GameHandler::getInstance()->setIsRandomDeal(random);
    GameManager::getInstance()->setIsChangeGameSetting(false);
}

void defer(bool targetRandom) {
    g_deferredTarget = targetRandom;
    GameManager::getInstance()->setIsChangeGameSetting(true);
}

void dropDeferred() { GameManager::getInstance()->setIsChangeGameSetting(false); }

bool isDeferred() { return GameManager::getInstance()->getIsChangeGameSetting(); }

void applyDeferred() {
    if (!isDeferred())
        return;
    if (g_deferredTarget != Common::IS_RANDOM_DEAL)
        commit(g_deferredTarget);
    dropDeferred();
}

}  // namespace DealType
