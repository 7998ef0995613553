#pragma once

#include "engine/Node.h"

namespace engine::widgets {

/// Whether the node and every parent above it are visible: a hidden widget takes no touch.
inline bool isShownInTree(const Node* node) {
    for (const Node* n = node; n; n = n->getParent())
        if (!n->isVisible())
            return false;
    return true;
}

/// Whether a world point falls in the node's rectangle of the given size (in its own space).
inline bool containsWorldPoint(const Node& node, const Vec2& worldPoint, const Size& size) {
    const Vec2 local = node.convertToNodeSpace(worldPoint);
    return local.x >= 0 && local.y >= 0 && local.x <= size.width && local.y <= size.height;
}

}  // namespace engine::widgets
