/*
 * Detaches a node while an extra autoreleased retain keeps it alive for its caller.
 */
#include "menus/MenuNodes.h"

#include "engine/Node.h"

namespace MenuNodes {

void removeFromParentLater(engine::Node* node) {
    if (node == nullptr || node->getParent() == nullptr)
        return;
    node->retain();
    node->autorelease();
    node->removeFromParentAndCleanup(true);
}

}  // namespace MenuNodes
