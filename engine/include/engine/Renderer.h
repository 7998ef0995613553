#pragma once

#include "engine/Color.h"
#include "engine/Geometry.h"

namespace engine {

/// What nodes draw through. The director calls beginFrame, visits the running scene
/// (each node's draw gets its node-to-world transform, in design units with y up)
/// and calls endFrame. Implementations may add operations of their own.
class Renderer {
 public:
  virtual ~Renderer() = default;

  /// Starts a frame of the given design size, cleared to the colour.
  virtual void beginFrame(const Size& designSize, const Color4F& clearColor);
  /// Ends the frame.
  virtual void endFrame();
  /// Fills a rectangle given in node space with a colour (alpha included).
  virtual void drawSolidRect(const AffineTransform& nodeToWorld, const Rect& rect, const Color4B& color) = 0;
};

}  // namespace engine
