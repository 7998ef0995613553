#pragma once

#include "engine/Node.h"

namespace engine {

/// A container the size of the window. Its anchor starts at the lower-left corner, so
/// a layer at (0, 0) covers the window; a layer with another anchor is placed by it.
class Layer : public Node {
public:
    /// A new, autoreleased layer the size of the window.
    static Layer* create();
    Layer();
    /// Sizes the layer to the window.
    bool init() override;
};

/// A layer filled with one colour (RGB plus opacity) over its content size.
/// Construction alone sets nothing up: an object that is never initialised is a
/// harmless reference-counted record.
class LayerColor : public Layer {
public:
    /// Transparent black over the window.
    static LayerColor* create();
    /// The colour over the window.
    static LayerColor* create(const Color4B& color);
    /// The colour over the given size.
    static LayerColor* create(const Color4B& color, float width, float height);
    LayerColor();

    /// Transparent black over the window.
    bool init() override;
    /// The colour (its alpha becomes the opacity) over the window.
    virtual bool initWithColor(const Color4B& color);
    /// The colour over the given size.
    virtual bool initWithColor(const Color4B& color, float width, float height);

    /// Fills the content rectangle with the displayed colour and opacity.
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;
};

}  // namespace engine
