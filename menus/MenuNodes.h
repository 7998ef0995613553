#pragma once

namespace engine {
class Node;
}

// Shared by the menus' popups.
namespace MenuNodes {

/// Removes the node from its parent with clean-up; it lives on to the end of the frame,
/// so a button or hook of its own may call this. Nothing without a parent.
void removeFromParentLater(engine::Node* node);

}  // namespace MenuNodes
