/*
 * Builds test pictures and textures and runs the draw-and-read-back cycle behind the drawing
 * tests. Pictures are filled as RGBA bytes, top row first, and become cached textures. A test's
 * scene goes through render, which copies the result into frame, and pixel and near then read that
 * image with y pointing up. The Director is a singleton that outlives a test, so it is reset both
 * before and after one.
 */
#include "MediaDrawFixture.h"

#include <cstdlib>

#include "engine/FileUtils.h"
#include "engine/Scene.h"
#include "engine/SpriteFrameCache.h"

using namespace engine;

namespace media_test {

Image quarters(int w, int h) {
    std::vector<unsigned char> px(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            unsigned char* p = &px[(static_cast<size_t>(y) * w + x) * 4];
            // With an odd size the middle column and row go to the right and bottom quarters: w =
            // 5 gives w / 2 = 2, so x 2 to 4 are right.
            const bool right = x >= w / 2, bottom = y >= h / 2;
            unsigned int c =
                !bottom ? (right ? rgba(0, 255, 0) : rgba(255, 0, 0)) : (right ? rgba(255, 255, 255) : rgba(0, 0, 255));
            p[0] = c >> 24;
            p[1] = (c >> 16) & 0xff;
            p[2] = (c >> 8) & 0xff;
            p[3] = c & 0xff;
        }
    Image image;
    image.initWithRawData(px.data(), w, h);
    return image;
}

Image solid(int w, int h, unsigned int colour) {
    std::vector<unsigned char> px(static_cast<size_t>(w) * h * 4);
    for (size_t i = 0; i < px.size(); i += 4) {
        px[i] = colour >> 24;
        px[i + 1] = (colour >> 16) & 0xff;
        px[i + 2] = (colour >> 8) & 0xff;
        px[i + 3] = colour & 0xff;
    }
    Image image;
    image.initWithRawData(px.data(), w, h);
    return image;
}

Texture2D* textureOf(const Image& image, const std::string& key) {
    // Dropping the old entry lets a test reuse a key with another image and get that image.
    TextureCache::getInstance()->removeTextureForKey(key);
    return TextureCache::getInstance()->addImage(image, key);
}

bool frameWithCardSheet(int w, int h) {
    Director* director = Director::getInstance();
    director->reset();
    director->setFrameSize(static_cast<float>(w), static_cast<float>(h));
    director->setDesignResolutionSize(static_cast<float>(w), static_cast<float>(h), ResolutionPolicy::NO_BORDER);
    FileUtils::getInstance()->setSearchPaths({std::string(KESTROW_BINARY_DIR) + "/resources/GamePlay"});
    SpriteFrameCache* frames = SpriteFrameCache::getInstance();
    return frames->addSpriteFramesWithFile("kestrow_cards_style0.plist") &&
           frames->getSpriteFrameByName("Club/club_1_0.png") != nullptr;
}

void DrawTest::SetUp() {
    Director::getInstance()->reset();
    Director::getInstance()->setFrameSize(static_cast<float>(width), static_cast<float>(height));
    Director::getInstance()->setDesignResolutionSize(static_cast<float>(width), static_cast<float>(height),
                                                     ResolutionPolicy::EXACT_FIT);
}

void DrawTest::TearDown() {
    AutoreleasePool::current().clear();
    Director::getInstance()->reset();
}

void DrawTest::render(Node* root) {
    renderer.renderNode(root, Color4F::BLACK);
    // On failure this leaves render only; the calling test runs on with whatever frame holds.
    ASSERT_TRUE(renderer.getFrameImage(frame));
    // To look at what a test drew: KESTROW_DRAW_DIR=/some/folder.
    if (const char* dir = std::getenv("KESTROW_DRAW_DIR")) {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        renderer.saveFrame(std::string(dir) + "/" + info->test_suite_name() + "." + info->name() + "." +
                           std::to_string(++_frames) + ".png");
    }
}

// Image rows run downwards, so y is turned over: at height 100, y = 0 reads row 99.
unsigned int DrawTest::pixel(int x, int y) const { return frame.getPixel(x, frame.getHeight() - 1 - y); }

bool DrawTest::near(int x, int y, unsigned int colour, int tolerance) const {
    const unsigned int p = pixel(x, y);
    // Walks all four bytes, so alpha is compared too; the casts to int keep a difference such as 3
    // - 5 from wrapping round.
    for (int shift = 0; shift < 32; shift += 8)
        if (std::abs(static_cast<int>((p >> shift) & 0xff) - static_cast<int>((colour >> shift) & 0xff)) > tolerance)
            return false;
    return true;
}

}  // namespace media_test
