#pragma once

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "engine/CairoRenderer.h"
#include "engine/Director.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"

namespace media_test {

/// 0xRRGGBBAA, as Image::getPixel reads.
constexpr unsigned int rgba(unsigned r, unsigned g, unsigned b, unsigned a = 255) {
    return (r << 24) | (g << 16) | (b << 8) | a;
}

/// A picture of w x h split into four coloured quarters: red top-left, green
/// top-right, blue bottom-left, white bottom-right (as an image, top row first).
engine::Image quarters(int w, int h);
/// A picture filled with one straight-alpha colour.
engine::Image solid(int w, int h, unsigned int colour);
/// A texture made from an image, kept by the texture cache under the key.
engine::Texture2D* textureOf(const engine::Image& image, const std::string& key);

/// Starts a frame of w x h pixels (design units equal to pixels, y up) with the
/// game's card sheet loaded from the built art; false when the art is not built.
bool frameWithCardSheet(int w, int h);

/// Draws small scenes into a frame with design units equal to pixels, and reads
/// pixels back in design coordinates (y up).
class DrawTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Draws the node's subtree as a scene, over black.
    void render(engine::Node* root);
    /// The pixel whose lower-left corner is the design point (x, y).
    unsigned int pixel(int x, int y) const;
    /// Whether the pixel is within tolerance of the colour, channel by channel.
    bool near(int x, int y, unsigned int colour, int tolerance = 3) const;

    int width = 200;
    int height = 100;
    engine::CairoRenderer renderer;
    engine::Image frame;

private:
    int _frames = 0;
};

}  // namespace media_test

#define EXPECT_PIXEL_NEAR(x, y, colour)                                                                                \
    EXPECT_TRUE(near((x), (y), (colour))) << "pixel (" << (x) << "," << (y) << ") is " << std::hex << pixel((x), (y))  \
                                          << ", expected " << (colour) << std::dec
