/*
 * Holds a colour as opaque bytes, as bytes with alpha or as floats with alpha. Conversions from a
 * single colour are explicit, so a dropped alpha or a change of precision shows at the call site.
 */
#pragma once

#include <cstdint>

namespace engine {

// Needed ahead of the definitions because converting constructors below take these types by
// reference before they are complete.
struct Color4B;
struct Color4F;

/// An opaque colour: red, green and blue bytes.
struct Color3B {
    // A default Color3B is white, whereas the two types with alpha default to all zeros, which is
    // transparent black.
    std::uint8_t r = 255, g = 255, b = 255;

    constexpr Color3B() = default;
    constexpr Color3B(std::uint8_t pr, std::uint8_t pg, std::uint8_t pb) : r(pr), g(pg), b(pb) {}
    explicit Color3B(const Color4B& color);
    bool operator==(const Color3B& o) const { return r == o.r && g == o.g && b == o.b; }
    bool operator!=(const Color3B& o) const { return !(*this == o); }

    // Only declared here, since the type is still incomplete inside its own body; the definitions
    // must stand outside the class.
    static const Color3B WHITE, BLACK, RED, GREEN, BLUE, YELLOW, GRAY;
};

/// A colour with alpha: red, green, blue and alpha bytes.
struct Color4B {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;

    constexpr Color4B() = default;
    constexpr Color4B(std::uint8_t pr, std::uint8_t pg, std::uint8_t pb, std::uint8_t pa)
        : r(pr), g(pg), b(pb), a(pa) {}
    constexpr Color4B(const Color3B& c, std::uint8_t pa) : r(c.r), g(c.g), b(c.b), a(pa) {}
    explicit Color4B(const Color4F& color);
    bool operator==(const Color4B& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    bool operator!=(const Color4B& o) const { return !(*this == o); }

    static const Color4B WHITE, BLACK, RED, GREEN, BLUE, TRANSPARENT_BLACK;
};

/// A colour with alpha as floats from 0 to 1.
struct Color4F {
    float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f;

    constexpr Color4F() = default;
    constexpr Color4F(float pr, float pg, float pb, float pa) : r(pr), g(pg), b(pb), a(pa) {}
    explicit Color4F(const Color3B& c, float pa = 1.0f);
    explicit Color4F(const Color4B& c);
    // Compares floats exactly, so values a rounding step apart are unequal.
    bool operator==(const Color4F& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    bool operator!=(const Color4F& o) const { return !(*this == o); }

    static const Color4F WHITE, BLACK, RED, GREEN, BLUE, TRANSPARENT_BLACK;
};

}  // namespace engine
