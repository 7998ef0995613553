#pragma once

#include "engine/BlendFunc.h"
#include "engine/Color.h"
#include "engine/GLProgram.h"
#include "engine/Geometry.h"

namespace engine {

class KeptCopy;
class Texture2D;

/// One piece of a texture to paint: what a sprite, a particle or a nine-slice
/// patch hands the renderer.
struct TexturePiece {
    Texture2D* texture = nullptr;
    /// The piece in the texture, in pixels from its top-left corner (unturned size).
    Rect textureRect;
    /// Stored turned 90 degrees clockwise in the texture.
    bool rotated = false;
    /// Where the piece lands, in node space (y up).
    Rect quad;
    bool flippedX = false;
    bool flippedY = false;
    /// Tint (multiplies the picture's colour) and opacity.
    Color4B color = Color4B::WHITE;
    BlendFunc blend = BlendFunc::ALPHA_PREMULTIPLIED;
    GLProgram::Effect effect = GLProgram::Effect::NONE;
    /// Where the node keeps its drawn copy of the piece, or null to draw it afresh each time.
    KeptCopy* kept = nullptr;
};

}  // namespace engine
