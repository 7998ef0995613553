#pragma once

// The blend factors keep the values and names of the GL constants, so a blend
// written for the phone (source GL_DST_ALPHA, destination GL_ONE_MINUS_SRC_ALPHA)
// means the same here.
#ifndef GL_ZERO
#define GL_ZERO 0
#define GL_ONE 1
#define GL_SRC_COLOR 0x0300
#define GL_ONE_MINUS_SRC_COLOR 0x0301
#define GL_SRC_ALPHA 0x0302
#define GL_ONE_MINUS_SRC_ALPHA 0x0303
#define GL_DST_ALPHA 0x0304
#define GL_ONE_MINUS_DST_ALPHA 0x0305
#define GL_DST_COLOR 0x0306
#define GL_ONE_MINUS_DST_COLOR 0x0307
#endif

namespace engine {

/// How a drawn piece mixes with what lies beneath: source and destination factors.
struct BlendFunc {
    unsigned int src = GL_ONE;
    unsigned int dst = GL_ONE_MINUS_SRC_ALPHA;

    bool operator==(const BlendFunc& o) const { return src == o.src && dst == o.dst; }
    bool operator!=(const BlendFunc& o) const { return !(*this == o); }

    /// Paint over, for premultiplied pictures (every texture here): the default.
    static const BlendFunc ALPHA_PREMULTIPLIED;
    /// Paint over, for straight-alpha colours.
    static const BlendFunc ALPHA_NON_PREMULTIPLIED;
    /// Add light: used by additive particles.
    static const BlendFunc ADDITIVE;
    /// Replace what lies beneath.
    static const BlendFunc DISABLE;
};

}  // namespace engine
