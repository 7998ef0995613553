/*
 * Finds receivers by a run-time type test on the running scene's direct children, so a layer
 * nested deeper gets no codes, and a code arriving while no scene runs is dropped.
 */
#include "app/host/DispatchActionToScreens.h"

#include "app/ActionCodeReceiver.h"
#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/Scene.h"

void dispatchActionToScreens(int code, const std::string& response) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (scene == nullptr)
        return;
    engine::RefVector<engine::Node> children = scene->getChildren();
    for (engine::Node* child : children) {
        auto* receiver = dynamic_cast<ActionCodeReceiver*>(child);
        if (receiver != nullptr)
            receiver->callbackToCppWithActionAndResponse(code, response);
    }
}
