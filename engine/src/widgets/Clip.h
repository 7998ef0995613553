#pragma once

#include "engine/Node.h"
#include "engine/Renderer.h"

namespace engine::widgets {

/// Starts clipping what follows to the node's rectangle of the given size (in its own
/// space); the caller visits the node and then ends with renderer.endClipping().
inline void beginClipTo(const Node& node, Renderer& renderer, const AffineTransform& parentToWorld, const Size& size) {
    const AffineTransform toWorld = node.getNodeToParentTransform().concat(parentToWorld);
    renderer.beginStencil();
    renderer.drawSolidRect(toWorld, Rect(0, 0, size.width, size.height), Color4B(255, 255, 255, 255));
    renderer.endStencil(1.0f, false);
}

}  // namespace engine::widgets
