#pragma once

#include "engine/Node.h"

namespace engine {

/// The root of a tree the director shows; it covers the window.
class Scene : public Node {
public:
    /// A new, autoreleased scene the size of the window.
    static Scene* create();
    Scene();
    /// Sizes the scene to the window.
    bool init() override;
};

}  // namespace engine
