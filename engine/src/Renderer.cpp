/*
 * Empty bodies for the renderer's start and end of a frame.
 */
#include "engine/Renderer.h"

namespace engine {

void Renderer::beginFrame(const Size&, const Color4F&) {}

void Renderer::endFrame() {}

}  // namespace engine
