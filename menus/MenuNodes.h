#pragma once

namespace engine {
class Node;
}

// Shared by the menus' popups.
namespace MenuNodes {

/// Removes the node from its parent with clean-up; it lives on to the end of the frame,
/// so a button or hook of its own may call this. Nothing without a parent.
void removeFromParentLater(engine::Node* node);

/// Where the home screen's menu button and the side menu's close arrow stand by a corner of
/// the screen: their centre this many of their own sizes in from the edges, so that a tenth
/// of the button is left between its frame and the edge.
constexpr float kCornerInset = 0.6f;

}  // namespace MenuNodes
