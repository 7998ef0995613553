#include "menus/OrientationSwitch.h"

#include "app/Common.h"
#include "app/GameApplication.h"
#include "app/host/NativeCalls.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "table/GameHandler.h"

namespace OrientationSwitch {

void request(int orientation, int rebuildTag) {
    Common::CURRENT_LAYER_TAG = rebuildTag;
    Common::CURRENT_ORIENTATION = orientation;
    GameHandler::getInstance()->setGameOrientation(orientation);
    NativeCalls::changeDeviceOrientation(orientation);
    // The scene, not a screen of it: a screen may be removed before the report is due, and
    // the report, when it comes, replaces the scene and this timer goes with it.
    engine::Scene* waiter = engine::Director::getInstance()->getRunningScene();
    if (waiter == nullptr || waiter->isScheduled(kTimeoutTimer))
        return;
    waiter->scheduleOnce([](float) { GameApplication::rebuildScreenAfterRotation(); }, kReportTimeout, kTimeoutTimer);
}

}  // namespace OrientationSwitch
