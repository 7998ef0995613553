/*
 * Nodes are drawn into off-screen targets, and the result is read back from saved files, from an
 * image or from the rendered screen. Saving is deferred: saveToFile leaves the write to the next
 * frame, so a test has to run one before it looks for the file or the callback. Image rows count
 * down from the top while screen rows count up from the bottom, so expected positions differ
 * between the two.
 */
#include <string>
#include <vector>

#include "MediaDrawFixture.h"
#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/RenderTexture.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "engine/Sprite.h"
#include "kit/TempDir.h"

using namespace engine;
using namespace media_test;

namespace {

class MediaRenderTexture : public DrawTest {
protected:
    void SetUp() override {
        DrawTest::SetUp();
        savedWritable = FileUtils::getInstance()->getWritablePath();
        FileUtils::getInstance()->setWritablePath(dir.path());
    }
    void TearDown() override {
        // The path belongs to a shared object, so it is put back before dir is destroyed and later
        // tests do not inherit this folder.
        FileUtils::getInstance()->setWritablePath(savedWritable);
        DrawTest::TearDown();
    }
    /// A frame of the game loop: work handed to the engine thread runs.
    void nextFrame() { Director::getInstance()->mainLoop(1.0f / 60); }

    kit::TempDir dir;
    std::string savedWritable;
};

// A target 30 x 20: blue, with a red 10 x 10 square at its lower-left corner.
RenderTexture* paintedTarget() {
    RenderTexture* target = RenderTexture::create(30, 20);
    LayerColor* square = LayerColor::create(Color4B(255, 0, 0, 255), 10, 10);
    // What is visited between begin and end lands in the target. The clear colour is given as red,
    // green, blue and alpha from 0 to 1.
    target->beginWithClear(0, 0, 1, 1);
    target->visitNode(square);
    target->end();
    return target;
}

}  // namespace

TEST_F(MediaRenderTexture, SavedPictureReadsBackUprightWithItsSize) {
    const struct {
        const char* name;
        Image::Format format;
    } cases[] = {{"shot.png", Image::Format::PNG}, {"leaderboard.jpg", Image::Format::JPEG}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RenderTexture* target = paintedTarget();
        ASSERT_NE(target, nullptr);
        std::vector<std::string> calls;
        // The format asked for loses to the file's extension.
        ASSERT_TRUE(
            target->saveToFile(c.name, Image::Format::PNG, true, [&](RenderTexture* rt, const std::string& path) {
                EXPECT_EQ(rt, target);
                calls.push_back(path);
            }));
        EXPECT_TRUE(calls.empty()) << "the write waits for the next frame";
        EXPECT_FALSE(FileUtils::getInstance()->isFileExist(dir.file(c.name)));
        nextFrame();
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0], FileUtils::getInstance()->getWritablePath() + c.name);
        Image back;
        ASSERT_TRUE(back.initWithImageFile(calls[0]));
        EXPECT_EQ(back.getFileType(), c.format);
        EXPECT_EQ(back.getWidth(), 30);
        EXPECT_EQ(back.getHeight(), 20);
        // Top row first in the file: the red square is at the bottom left.
        const auto close = [](unsigned int p, unsigned int want) {
            for (int s = 8; s < 32; s += 8)
                if (std::abs(int((p >> s) & 0xff) - int((want >> s) & 0xff)) > 8)
                    return false;
            return true;
        };
        // The square fills columns 0 to 9 and rows 10 to 19. Red at (2, 17) with blue at (2, 2)
        // shows that the picture is not upside down, and blue at (27, 17) that it is not mirrored.
        EXPECT_TRUE(close(back.getPixel(2, 17), rgba(255, 0, 0))) << std::hex << back.getPixel(2, 17);
        EXPECT_TRUE(close(back.getPixel(2, 2), rgba(0, 0, 255))) << std::hex << back.getPixel(2, 2);
        EXPECT_TRUE(close(back.getPixel(27, 17), rgba(0, 0, 255))) << std::hex << back.getPixel(27, 17);
    }
}

TEST_F(MediaRenderTexture, SavingWithoutAlphaFlattensOntoBlack) {
    RefPtr<RenderTexture> target(RenderTexture::create(4, 4));  // outlives the frames' pool drains
    target->beginWithClear(1, 1, 1, 0.5f);
    target->end();
    for (bool alpha : {true, false}) {
        SCOPED_TRACE(alpha ? "with alpha" : "without");
        target->saveToFile("half.png", alpha);
        nextFrame();
        Image back;
        ASSERT_TRUE(back.initWithImageFile(dir.file("half.png")));
        const unsigned int p = back.getPixel(1, 1);
        // Keeping alpha stores 0.5 as about 128 and leaves white at 255. Flattening gives opaque
        // pixels with white at half strength, 255 x 0.5 or about 128.
        EXPECT_NEAR(static_cast<int>(p & 0xff), alpha ? 128 : 255, 2);
        EXPECT_NEAR(static_cast<int>(p >> 24), alpha ? 255 : 128, 2);
    }
}

TEST_F(MediaRenderTexture, FailedSaveStillCallsBack) {
    RefPtr<RenderTexture> target(paintedTarget());  // outlives the frames' pool drains
    // The writable folder holds a file where the picture's folder should be.
    dir.write("blocked", "x");
    // Three ways to fail: a folder that cannot be made, an extension without a supported format,
    // and an empty name.
    const struct { const char* name; } cases[] = {{"blocked/shot.png"}, {"shot.gif"}, {""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int calls = 0;
        target->saveToFile(c.name, Image::Format::UNKNOWN, true, [&](RenderTexture*, const std::string&) { ++calls; });
        nextFrame();
        // Exactly one call even on failure, so code waiting for the save is not left hanging.
        EXPECT_EQ(calls, 1);
    }
    EXPECT_FALSE(FileUtils::getInstance()->isFileExist(dir.file("shot.gif")));
}

TEST_F(MediaRenderTexture, ItsSpriteShowsTheTargetUprightInAScene) {
    EXPECT_EQ(RenderTexture::create(Image::MAX_SIDE + 1, 10), nullptr);
    RenderTexture* target = paintedTarget();
    Sprite* shown = target->getSprite();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->getContentSize().width, 30);
    EXPECT_TRUE(shown->isFlippedY());
    target->setPosition(Vec2(50, 40));
    Scene* scene = Scene::create();
    scene->addChild(target);
    render(scene);
    // The 30 x 20 picture has its lower-left corner at (50, 40). (52, 42) falls in the red square,
    // (52, 58) and (78, 42) in the blue around it, and (48, 42) just left of the picture.
    EXPECT_PIXEL_NEAR(52, 42, rgba(255, 0, 0));
    EXPECT_PIXEL_NEAR(52, 58, rgba(0, 0, 255));
    EXPECT_PIXEL_NEAR(78, 42, rgba(0, 0, 255));
    EXPECT_PIXEL_NEAR(48, 42, rgba(0, 0, 0));
}

TEST_F(MediaRenderTexture, MaskBlendCutsAPictureToTheMasksShape) {
    // The mask: an opaque 20 x 20 disc on transparent ground, as an avatar placeholder is.
    std::vector<unsigned char> px(40 * 40 * 4, 0);
    // The disc has radius 15 around 19.5, the middle of columns and rows 0 to 39. Pixel (30, 20)
    // is about 10.5 away and inside, (38, 20) about 18.5 away and outside.
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            if ((x - 19.5) * (x - 19.5) + (y - 19.5) * (y - 19.5) < 15 * 15) {
                unsigned char* p = &px[(y * 40 + x) * 4];
                p[0] = p[1] = p[2] = 255;
                p[3] = 255;
            }
    Image maskImage;
    ASSERT_TRUE(maskImage.initWithRawData(px.data(), 40, 40));
    Sprite* mask = Sprite::createWithTexture(textureOf(maskImage, "test:mask"));
    mask->setAnchorPoint(Vec2(0, 0));
    mask->setPosition(Vec2(0, 0));
    // A wide opaque picture, scaled to cover the mask and centred on it.
    Sprite* picture = Sprite::createWithTexture(textureOf(solid(80, 40, rgba(0, 200, 0)), "test:wide"));
    // The result is picture x target alpha + target x (1 - picture alpha). The picture is opaque,
    // so the second part drops out and the mask's alpha scales the picture: 1 keeps the green, 0
    // leaves a transparent pixel.
    picture->setBlendFunc({GL_DST_ALPHA, GL_ONE_MINUS_SRC_ALPHA});
    picture->setPosition(Vec2(20, 20));
    RenderTexture* target = RenderTexture::create(40, 40);
    // The target starts transparent and the mask goes in first, because the picture's blend reads
    // the alpha already there.
    target->beginWithClear(0, 0, 0, 0);
    target->visitNode(mask);
    target->visitNode(picture);
    target->end();
    Image out;
    ASSERT_TRUE(target->newImage(out));
    EXPECT_EQ(out.getPixel(20, 20), rgba(0, 200, 0));
    EXPECT_EQ(out.getPixel(30, 20), rgba(0, 200, 0));
    // Outside the disc the result keeps the mask's transparency.
    EXPECT_EQ(out.getPixel(1, 1) & 0xff, 0u);
    EXPECT_EQ(out.getPixel(38, 20) & 0xff, 0u);
    EXPECT_EQ(out.getPixel(20, 38) & 0xff, 0u);
}

TEST_F(MediaRenderTexture, TextDrawnIntoATargetShowsUprightThroughItsSprite) {
    // Text set at the top of a box that fills the target.
    RenderTexture* target = RenderTexture::create(80, 60);
    Label* label = Label::createWithSystemFont("Tj", "", 24, Size(80, 60), TextHAlignment::LEFT, TextVAlignment::TOP);
    label->setAnchorPoint(Vec2(0, 0));
    target->beginWithClear(0, 0, 0, 1);
    target->visitNode(label);
    target->end();
    // Counts the pixels whose red, the highest byte, is over half, in the rows from "from" up to
    // but not including "to".
    const auto inkRows = [](const Image& image, int from, int to) {
        int lit = 0;
        for (int y = from; y < to; ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                lit += (image.getPixel(x, y) >> 24) > 128;
        return lit;
    };
    Image upright;
    ASSERT_TRUE(target->newImage(upright));
    EXPECT_GT(inkRows(upright, 0, 30), 20);
    EXPECT_EQ(inkRows(upright, 40, 60), 0);
    // Its sprite in a scene shows the text at the top as well.
    target->getSprite()->setPosition(Vec2(20, 20));
    Scene* scene = Scene::create();
    scene->addChild(target->getSprite());
    render(scene);
    int top = 0, bottom = 0;
    // The sprite spans x 20 to 100 and y 20 to 80, and screen rows count upward, so the half with
    // the text is y 50 to 80.
    for (int x = 20; x < 100; ++x) {
        for (int y = 50; y < 80; ++y)
            top += (pixel(x, y) >> 24) > 128;
        for (int y = 20; y < 40; ++y)
            bottom += (pixel(x, y) >> 24) > 128;
    }
    EXPECT_GT(top, 20);
    EXPECT_EQ(bottom, 0);
}
