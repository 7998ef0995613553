/*
 * Draws small scenes through the Cairo renderer and compares single pixels with colours worked out
 * by hand. A test builds nodes, calls render, and probes points just inside and just outside the
 * expected edges, mostly on a 200 x 100 frame where one design unit is one pixel. The tests that
 * set their own frame or design size still probe in frame pixels. Several tests render more than
 * once on the fixture's one renderer, because surfaces or copies kept from an earlier frame could
 * show up in a later one.
 */
#include <functional>
#include <iterator>
#include <vector>

#include "MediaDrawFixture.h"
#include "engine/ClippingNode.h"
#include "engine/DrawNode.h"
#include "engine/FileUtils.h"
#include "engine/GLProgram.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/ParticleSystem.h"
#include "engine/Scale9Sprite.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

using namespace engine;
using namespace media_test;

namespace {

// Gives the tests their suite name, and with it the prefix of the pictures DrawTest::render can
// save.
class MediaDraw : public DrawTest {};

constexpr unsigned int RED = rgba(255, 0, 0), GREEN = rgba(0, 255, 0), BLUE = rgba(0, 0, 255),
                       WHITE = rgba(255, 255, 255), BLACK = rgba(0, 0, 0);

}  // namespace

TEST_F(MediaDraw, ColourLayerFillsItsBoxAroundItsAnchorAndBlendsByAlpha) {
    Scene* scene = Scene::create();
    // 50 x 40 centred on (100, 50) covers x 75 to 125 and y 30 to 70, so the probes sit a pixel or
    // two either side of those edges.
    LayerColor* red = LayerColor::create(Color4B(255, 0, 0, 255), 50, 40);
    // Without this the layer would be placed by its lower-left corner and the anchor would not
    // move it.
    red->setIgnoreAnchorPointForPosition(false);
    red->setAnchorPoint(Vec2(0.5f, 0.5f));
    red->setPosition(Vec2(100, 50));
    scene->addChild(red);
    LayerColor* veil = LayerColor::create(Color4B(0, 0, 255, 128), 20, 100);
    scene->addChild(veil, 1);
    render(scene);
    EXPECT_PIXEL_NEAR(76, 31, RED);
    EXPECT_PIXEL_NEAR(124, 69, RED);
    EXPECT_PIXEL_NEAR(74, 50, BLACK);
    EXPECT_PIXEL_NEAR(100, 71, BLACK);
    EXPECT_PIXEL_NEAR(126, 50, BLACK);
    EXPECT_PIXEL_NEAR(10, 50, rgba(0, 0, 128));
}

TEST_F(MediaDraw, SpriteHonoursAnchorScaleRotationFlipsTintAndOpacity) {
    Texture2D* texture = textureOf(quarters(20, 20), "test:quarters");
    ASSERT_NE(texture, nullptr);
    struct Probe {
        int x, y;
        unsigned int colour;
    };
    // Each case changes one setting from the plain one, whose 20 x 20 sprite covers x 90 to 110
    // and y 40 to 60. Scale 2 widens that to 80 to 120 and 30 to 70; the lower-left anchor moves
    // it to 100 to 120 and 50 to 70. A tint multiplies channel by channel, so green turns red to
    // black and white to green.
    const struct {
        const char* name;
        Vec2 anchor;
        float scale;
        float rotation;
        bool flipX, flipY;
        Color3B tint;
        uint8_t opacity;
        std::vector<Probe> probes;
    } cases[] = {
        {"plain",
         {0.5f, 0.5f},
         1,
         0,
         false,
         false,
         Color3B::WHITE,
         255,
         {{92, 58, RED}, {108, 58, GREEN}, {92, 42, BLUE}, {108, 42, WHITE}, {88, 50, BLACK}, {111, 50, BLACK}}},
        {"anchor at the lower left",
         {0, 0},
         1,
         0,
         false,
         false,
         Color3B::WHITE,
         255,
         {{102, 68, RED}, {118, 52, WHITE}, {98, 52, BLACK}}},
        {"scaled twice",
         {0.5f, 0.5f},
         2,
         0,
         false,
         false,
         Color3B::WHITE,
         255,
         {{82, 68, RED}, {118, 32, WHITE}, {78, 50, BLACK}}},
        {"turned a quarter clockwise",
         {0.5f, 0.5f},
         1,
         90,
         false,
         false,
         Color3B::WHITE,
         255,
         {{108, 58, RED}, {108, 42, GREEN}, {92, 42, WHITE}, {92, 58, BLUE}}},
        {"mirrored left to right",
         {0.5f, 0.5f},
         1,
         0,
         true,
         false,
         Color3B::WHITE,
         255,
         {{92, 58, GREEN}, {108, 58, RED}, {92, 42, WHITE}}},
        {"mirrored top to bottom",
         {0.5f, 0.5f},
         1,
         0,
         false,
         true,
         Color3B::WHITE,
         255,
         {{92, 42, RED}, {108, 58, WHITE}, {92, 58, BLUE}}},
        {"tinted green",
         {0.5f, 0.5f},
         1,
         0,
         false,
         false,
         Color3B(0, 255, 0),
         255,
         {{92, 58, BLACK}, {108, 42, GREEN}, {108, 58, GREEN}}},
        {"half transparent",
         {0.5f, 0.5f},
         1,
         0,
         false,
         false,
         Color3B::WHITE,
         128,
         {{92, 58, rgba(128, 0, 0)}, {108, 42, rgba(128, 128, 128)}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Scene* scene = Scene::create();
        Sprite* sprite = Sprite::createWithTexture(texture);
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->getContentSize().width, 20);
        sprite->setAnchorPoint(c.anchor);
        sprite->setPosition(Vec2(100, 50));
        sprite->setScale(c.scale);
        // Positive angles turn clockwise: at 90 the red top-left quarter lands top-right.
        sprite->setRotation(c.rotation);
        sprite->setFlippedX(c.flipX);
        sprite->setFlippedY(c.flipY);
        sprite->setColor(c.tint);
        sprite->setOpacity(c.opacity);
        scene->addChild(sprite);
        render(scene);
        for (const Probe& p : c.probes)
            EXPECT_PIXEL_NEAR(p.x, p.y, p.colour);
    }
}

TEST_F(MediaDraw, DesignResolutionPoliciesMapTheDesignOntoTheFrame) {
    // A 100 x 100 design, its top half red, on a 200 x 100 frame.
    struct Probe {
        int x, y;
        unsigned int colour;
    };
    const struct {
        ResolutionPolicy policy;
        std::vector<Probe> probes;
    } cases[] = {
        // Covers the frame at scale 2; the design's middle band shows.
        {ResolutionPolicy::NO_BORDER, {{5, 95, RED}, {195, 55, RED}, {100, 45, BLACK}}},
        // Fits at scale 1, centred: 50 pixels of border left and right.
        {ResolutionPolicy::SHOW_ALL, {{60, 90, RED}, {60, 10, BLACK}, {40, 90, BLACK}, {160, 90, BLACK}}},
        // Stretched across: x doubles, y stays.
        {ResolutionPolicy::EXACT_FIT, {{5, 55, RED}, {195, 95, RED}, {195, 45, BLACK}}},
        // The height fits at scale 1 and the design grows wider: the layer keeps its 100 units.
        {ResolutionPolicy::FIXED_HEIGHT, {{5, 55, RED}, {95, 95, RED}, {105, 95, BLACK}, {50, 45, BLACK}}},
        // The width fits at scale 2 and the design shrinks to 50 high: its lower half shows.
        {ResolutionPolicy::FIXED_WIDTH, {{5, 5, BLACK}, {195, 95, BLACK}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.policy));
        Director::getInstance()->setFrameSize(200, 100);
        Director::getInstance()->setDesignResolutionSize(100, 100, c.policy);
        Scene* scene = Scene::create();
        LayerColor* top = LayerColor::create(Color4B(255, 0, 0, 255), 100, 50);
        // The layer's lower edge is at design y = 50. Under NO_BORDER the frame shows design y 25
        // to 75, so that edge falls on pixel (50 - 25) * 2 = 50; under FIXED_WIDTH it falls on 50
        // * 2 = 100, just above the frame.
        top->setPosition(Vec2(0, 50));
        scene->addChild(top);
        render(scene);
        EXPECT_EQ(frame.getWidth(), 200);
        EXPECT_EQ(frame.getHeight(), 100);
        for (const Probe& p : c.probes)
            EXPECT_PIXEL_NEAR(p.x, p.y, p.colour);
    }
}

TEST_F(MediaDraw, BandsBesideALayoutNarrowerThanTheFrameKeepTheClearColour) {
    // A 100 x 100 design on a 200 x 100 frame laid out at most 3:2: the layout is the middle
    // 150 pixels, the design at scale 1.5. A layer reaching past the design on both sides
    // (as a picture's overflow or a panel waiting off screen does) is seen only on the layout.
    Director::getInstance()->setLongestLayoutAspect(1.5f);
    Director::getInstance()->setFrameSize(200, 100);
    Director::getInstance()->setDesignResolutionSize(100, 100, ResolutionPolicy::NO_BORDER);
    Scene* scene = Scene::create();
    // At scale 1.5 with the layout starting at pixel 25, design x from -50 to 150 maps to pixels
    // -50 to 250, past both ends of the frame. Black at the sides can then come only from the
    // layout cutting the layer off.
    LayerColor* wide = LayerColor::create(Color4B(255, 0, 0, 255), 200, 100);
    wide->setPosition(Vec2(-50, 0));
    scene->addChild(wide);
    render(scene);
    for (const int x : {27, 100, 172})
        EXPECT_PIXEL_NEAR(x, 50, RED);
    for (const int x : {2, 22, 178, 197})
        EXPECT_PIXEL_NEAR(x, 50, BLACK);
}

// On a banded frame an opaque picture over the layout's part hides all that shows: what lay
// under it stays undrawn, and a band's edge that falls inside a pixel keeps nothing of the
// frame before.
TEST_F(MediaDraw, AnOpaquePictureOverALongFramesLayoutLeavesNothingOfTheLastFrameAtTheBandsEdges) {
    struct Case {
        const char* what;
        int frameW, frameH, designW, designH;
        float aspect, scale;
        bool across;      ///< bands at the sides, else above and under
        int first, last;  ///< the first and last pixel wholly on the layout, along the bands' axis
    };
    // At aspect 1.55 a frame 100 high has a layout 155 wide, leaving (200 - 155) / 2 = 22.5 at
    // each side: pixels 22 and 177 are half covered, 23 to 176 whole. On the phone the layout is
    // 1080 * 16 / 9 = 1920 high, leaving 240 above and under, so pixels 240 to 2159 are whole.
    // There the design's scale is the larger of 1080 / 640 = 1.6875 and 1920 / 1136 = 1.6901.
    const Case cases[] = {
        {"layout from x 22.5 to 177.5, the picture ending there", 200, 100, 100, 100, 1.55f, 1.0f, true, 23, 176},
        {"layout from x 22.5 to 177.5, the picture a little past it", 200, 100, 100, 100, 1.55f, 1.02f, true, 23, 176},
        {"the play screen's design on a 20:9 phone, its edges a rounding off the pixels' borders", 1080, 2400, 640,
         1136, 16.0f / 9.0f, 1.0f, false, 240, 2159},
    };
    for (const Case& c : cases) {
        Director::getInstance()->setLongestLayoutAspect(c.aspect);
        Director::getInstance()->setFrameSize(static_cast<float>(c.frameW), static_cast<float>(c.frameH));
        Director::getInstance()->setDesignResolutionSize(static_cast<float>(c.designW), static_cast<float>(c.designH),
                                                         ResolutionPolicy::NO_BORDER);
        // The frame before: white all over, bands included.
        Scene* before = Scene::create();
        // Three design sizes wide and high, starting one size before the origin, so the white
        // reaches past the layout on all sides.
        LayerColor* white = LayerColor::create(Color4B(255, 255, 255, 255), 3.0f * c.designW, 3.0f * c.designH);
        white->setPosition(Vec2(-1.0f * c.designW, -1.0f * c.designH));
        before->addChild(white);
        render(before);
        RefPtr<Node> root(Node::create());
        root->addChild(LayerColor::create(Color4B(255, 0, 0, 255)));
        Sprite* cover = Sprite::createWithTexture(
            textureOf(solid(c.designW, c.designH, BLUE), "layout-cover-" + std::to_string(c.designW)));
        // At 1.02 the 100-unit picture becomes 102 units, or 158.1 pixels at the layout's 1.55,
        // about 1.5 pixels past each side of the layout.
        cover->setScale(c.scale);
        cover->setPosition(Vec2(c.designW / 2.0f, c.designH / 2.0f));
        root->addChild(cover);
        // Lets one set of probes serve both directions: along runs across the bands while middle
        // stays at the centre of the other axis. For the phone that is y up to 2400 at x = 540.
        const int end = c.across ? c.frameW : c.frameH, middle = (c.across ? c.frameH : c.frameW) / 2;
        auto colourAt = [&](int along) { return c.across ? pixel(along, middle) : pixel(middle, along); };
        auto nearAt = [&](int along, unsigned int colour) {
            return c.across ? near(along, middle, colour) : near(middle, along, colour);
        };
        // Drawn twice because the renderer may work from kept copies the second time. The counter
        // hides the fixture's frame inside the loop; the lambdas still read the fixture's.
        for (int frame = 0; frame < 2; ++frame) {
            render(root.get());
            for (const int along : {c.first, end / 2, c.last})
                EXPECT_TRUE(nearAt(along, BLUE)) << c.what << ", frame " << frame << ", pixel " << along;
            // Two pixels out from the last whole ones, as the pixels between, such as 22 and 177,
            // may be mixed and are checked for green below.
            for (const int along : {0, c.first - 2, c.last + 2, end - 1})
                EXPECT_TRUE(nearAt(along, BLACK)) << c.what << ", frame " << frame << ", pixel " << along;
            // Red, blue and the band's black may share an edge pixel; the white frame before has
            // the only green.
            for (const int along : {c.first - 1, c.last + 1})
                EXPECT_LE((colourAt(along) >> 16) & 0xff, 3u) << c.what << ", frame " << frame << ": pixel " << along
                                                              << " is " << std::hex << colourAt(along) << std::dec;
        }
    }
}

TEST_F(MediaDraw, NineSliceKeepsItsCornersAndStretchesTheRest) {
    // A 30 x 30 picture of nine 10 x 10 cells, each its own colour.
    const unsigned int cell[3][3] = {{rgba(255, 0, 0), rgba(0, 255, 0), rgba(0, 0, 255)},
                                     {rgba(255, 255, 0), rgba(0, 255, 255), rgba(255, 0, 255)},
                                     {rgba(255, 255, 255), rgba(128, 128, 128), rgba(255, 128, 0)}};
    std::vector<unsigned char> px(30 * 30 * 4);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x) {
            // Row 0 of the table is the top of the picture, so cell[0][0] ends up at the panel's
            // top left, at high y.
            const unsigned int c = cell[y / 10][x / 10];
            unsigned char* p = &px[(y * 30 + x) * 4];
            p[0] = c >> 24;
            p[1] = (c >> 16) & 0xff;
            p[2] = (c >> 8) & 0xff;
            p[3] = 255;
        }
    Image image;
    ASSERT_TRUE(image.initWithRawData(px.data(), 30, 30));
    Texture2D* texture = textureOf(image, "test:nine");
    SpriteFrame* frame9 = SpriteFrame::createWithTexture(texture, Rect(0, 0, 30, 30));
    // The centre cell is the part that stretches both ways, which leaves a 10 pixel border on each
    // side.
    Scale9Sprite* panel = Scale9Sprite::createWithSpriteFrame(frame9, Rect(10, 10, 10, 10));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getOriginalSize().width, 30);
    panel->setAnchorPoint(Vec2(0, 0));
    panel->setPosition(Vec2(10, 10));
    // Placed at (10, 10), the panel covers x 10 to 160 and y 10 to 90. With 10 pixel corners the
    // middle column runs from 20 to 150 and the middle row from 20 to 80, so (22, 88) and (147,
    // 81) both belong to the top edge.
    panel->setContentSize(Size(150, 80));
    Scene* scene = Scene::create();
    scene->addChild(panel);
    render(scene);
    const struct {
        int x, y;
        unsigned int colour;
    } probes[] = {
        // Corners stay 10 pixels wide and high at every corner.
        {11, 88, cell[0][0]},
        {18, 81, cell[0][0]},
        {158, 88, cell[0][2]},
        {151, 81, cell[0][2]},
        {11, 11, cell[2][0]},
        {18, 18, cell[2][0]},
        {158, 11, cell[2][2]},
        // Edges stretch along their length only; the centre both ways.
        {22, 88, cell[0][1]},
        {147, 81, cell[0][1]},
        {11, 50, cell[1][0]},
        {85, 50, cell[1][1]},
        {85, 11, cell[2][1]},
        {161, 50, BLACK},
    };
    for (const auto& p : probes)
        EXPECT_PIXEL_NEAR(p.x, p.y, p.colour);
}

TEST_F(MediaDraw, ClippingShowsContentThroughTheStencilOrAroundItWhenInverted) {
    for (bool inverted : {false, true}) {
        SCOPED_TRACE(inverted ? "inverted" : "plain");
        DrawNode* disc = DrawNode::create();
        // Radius 30 covers x 70 to 130 along y = 50, so x = 120 is inside and x = 145 is not.
        disc->drawDot(Vec2(100, 50), 30, Color4F(1, 1, 1, 1));
        // A faint ring below the threshold must not count as stencil.
        disc->drawCircle(Vec2(100, 50), 45, 0, 64, false, Color4F(1, 1, 1, 0.02f));
        ClippingNode* clip = ClippingNode::create(disc);
        // 0.05 lies between the ring's alpha 0.02 and the disc's 1. The probe at (145, 50) sits on
        // the ring and would change colour in both passes if the ring counted.
        clip->setAlphaThreshold(0.05f);
        clip->setInverted(inverted);
        clip->addChild(LayerColor::create(Color4B(255, 255, 255, 255), 200, 100));
        Scene* scene = Scene::create();
        scene->addChild(clip);
        render(scene);
        const unsigned int inside = inverted ? BLACK : WHITE, outside = inverted ? WHITE : BLACK;
        EXPECT_PIXEL_NEAR(100, 50, inside);
        EXPECT_PIXEL_NEAR(120, 50, inside);
        EXPECT_PIXEL_NEAR(100, 95, outside);
        EXPECT_PIXEL_NEAR(145, 50, outside);
        EXPECT_PIXEL_NEAR(5, 5, outside);
    }
}

TEST_F(MediaDraw, NestedClippingLetsContentThroughOnlyWhereBothLevelsPass) {
    // The result screen's shape: a rectangle stencil around an inverted disc.
    struct Case {
        const char* name;
        Vec2 rectAt;  // off the pixel grid, the rectangle is painted as any stencil is
    };
    // The rectangle spans x 40 to 160 and y 10 to 90, or the same moved by half a pixel. The
    // probes stay a few pixels clear of its edges, so both cases expect the same colours.
    const Case cases[] = {{"on the pixel grid", Vec2(40, 10)}, {"off the grid", Vec2(40.5f, 10.5f)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene* scene = Scene::create();
        // Green under the clipped content, so a place that lets nothing through is told apart from
        // the black clear colour and from the black stencil.
        scene->addChild(LayerColor::create(Color4B(0, 255, 0, 255), 200, 100));
        LayerColor* rect = LayerColor::create(Color4B(0, 0, 0, 255), 120, 80);
        rect->setPosition(c.rectAt);
        ClippingNode* outer = ClippingNode::create(rect);
        DrawNode* disc = DrawNode::create();
        disc->drawDot(Vec2(100, 50), 20, Color4F(1, 1, 1, 1));
        ClippingNode* inner = ClippingNode::create(disc);
        inner->setInverted(true);
        inner->setAlphaThreshold(0.05f);
        inner->addChild(LayerColor::create(Color4B(255, 255, 255, 255), 200, 100));
        outer->addChild(inner);
        scene->addChild(outer);
        render(scene);
        EXPECT_PIXEL_NEAR(100, 50, GREEN);  // in the disc: the inner level keeps it out
        EXPECT_PIXEL_NEAR(50, 20, WHITE);   // in the rectangle, off the disc
        EXPECT_PIXEL_NEAR(155, 85, WHITE);
        EXPECT_PIXEL_NEAR(20, 50, GREEN);  // outside the rectangle
        EXPECT_PIXEL_NEAR(100, 95, GREEN);
        EXPECT_PIXEL_NEAR(170, 5, GREEN);
    }
}

TEST_F(MediaDraw, ASpriteStencilClipsByItsPicturesAlpha) {
    // Opaque on the left half, clear on the right: only the left half lets the content through.
    Image half = solid(40, 40, rgba(255, 255, 255));
    // A copy, so the pixels can be edited and made into a new image. Byte 3 of each pixel is its
    // alpha; the colour stays white under it, so alpha alone tells the halves apart.
    std::vector<unsigned char> px = half.getData();
    for (int y = 0; y < 40; ++y)
        for (int x = 20; x < 40; ++x)
            px[(y * 40 + x) * 4 + 3] = 0;
    Image picture;
    picture.initWithRawData(px.data(), 40, 40);
    for (bool inverted : {false, true}) {
        SCOPED_TRACE(inverted ? "inverted" : "plain");
        Sprite* stencil = Sprite::createWithTexture(textureOf(picture, "test:half"));
        // The 40 x 40 sprite covers x 80 to 120, its opaque half 80 to 100. Inverted, the clear
        // half and all around the sprite let the content through.
        stencil->setPosition(Vec2(100, 50));
        ClippingNode* clip = ClippingNode::create(stencil);
        clip->setAlphaThreshold(0.5f);
        clip->setInverted(inverted);
        clip->addChild(LayerColor::create(Color4B(255, 0, 0, 255), 200, 100));
        Scene* scene = Scene::create();
        scene->addChild(clip);
        render(scene);
        const unsigned int in = inverted ? BLACK : RED, out = inverted ? RED : BLACK;
        EXPECT_PIXEL_NEAR(90, 50, in);  // the opaque half; the stencil itself is never shown
        EXPECT_PIXEL_NEAR(110, 50, out);
        EXPECT_PIXEL_NEAR(10, 10, out);
    }
}

TEST_F(MediaDraw, EveryFrameStartsFromTheClearColourWhateverTheLastOneLeft) {
    // The red frame goes first so there is something to be left behind; all four renders use the
    // fixture's one renderer.
    Scene* covered = Scene::create();
    covered->addChild(LayerColor::create(Color4B(255, 0, 0, 255), 200, 100));
    render(covered);
    EXPECT_PIXEL_NEAR(100, 50, RED);
    // Nothing drawn, a half-covering layer, a see-through one: the rest is the clear colour.
    Scene* empty = Scene::create();
    render(empty);
    EXPECT_PIXEL_NEAR(100, 50, BLACK);
    Scene* half = Scene::create();
    half->addChild(LayerColor::create(Color4B(0, 255, 0, 255), 100, 100));
    render(half);
    EXPECT_PIXEL_NEAR(50, 50, GREEN);
    EXPECT_PIXEL_NEAR(150, 50, BLACK);
    Scene* faint = Scene::create();
    faint->addChild(LayerColor::create(Color4B(0, 0, 255, 128), 200, 100));
    render(faint);
    EXPECT_PIXEL_NEAR(100, 50, rgba(0, 0, 128));
}

TEST_F(MediaDraw, AnInvertedRectangleStencilShowsContentAllAroundIt) {
    Scene* scene = Scene::create();
    LayerColor* rect = LayerColor::create(Color4B(0, 0, 0, 255), 60, 40);
    // Covers x 70 to 130 and y 30 to 70. Pixels are named by their lower-left corner, so (70, 30)
    // is the first one in, while x = 130 and y = 70 are the first ones out.
    rect->setPosition(Vec2(70, 30));
    ClippingNode* clip = ClippingNode::create(rect);
    clip->setInverted(true);
    clip->addChild(LayerColor::create(Color4B(0, 0, 255, 255), 200, 100));
    scene->addChild(clip);
    render(scene);
    EXPECT_PIXEL_NEAR(100, 50, BLACK);
    EXPECT_PIXEL_NEAR(70, 30, BLACK);
    EXPECT_PIXEL_NEAR(69, 50, BLUE);
    EXPECT_PIXEL_NEAR(130, 50, BLUE);
    EXPECT_PIXEL_NEAR(100, 70, BLUE);
    EXPECT_PIXEL_NEAR(100, 29, BLUE);
}

TEST_F(MediaDraw, AStencilLeavesNothingBehindForTheNextFrame) {
    // The stencil surfaces are kept between frames: the second frame's disc must
    // not let content through where the first frame's was.
    DrawNode* disc = DrawNode::create();
    ClippingNode* clip = ClippingNode::create(disc);
    clip->setAlphaThreshold(0.05f);
    clip->addChild(LayerColor::create(Color4B(255, 0, 0, 255), 200, 100));
    Scene* scene = Scene::create();
    scene->addChild(clip);
    disc->drawDot(Vec2(40, 50), 25, Color4F(1, 1, 1, 1));
    render(scene);
    EXPECT_PIXEL_NEAR(40, 50, RED);
    EXPECT_PIXEL_NEAR(160, 50, BLACK);
    // Shapes add up until cleared; without this the first disc would still count as stencil in the
    // second frame.
    disc->clear();
    disc->drawDot(Vec2(160, 50), 25, Color4F(1, 1, 1, 1));
    render(scene);
    EXPECT_PIXEL_NEAR(40, 50, BLACK);
    EXPECT_PIXEL_NEAR(160, 50, RED);
}

TEST_F(MediaDraw, GreyProgramDrawsTheSpriteInGrey) {
    Texture2D* texture = textureOf(quarters(20, 20), "test:quarters");
    Sprite* sprite = Sprite::createWithTexture(texture);
    // The effect is asked for by the comment in the fragment text; both shader bodies are empty.
    GLProgram* program = GLProgram::createWithByteArrays("void main() {}", "// effect: grey\nvoid main() {}");
    ASSERT_NE(program, nullptr);
    // In OpenGL a bound location takes effect at the next link, so the three bindings come before
    // link is called.
    program->bindAttribLocation(GLProgram::ATTRIBUTE_NAME_POSITION, GLProgram::VERTEX_ATTRIB_POSITION);
    program->bindAttribLocation(GLProgram::ATTRIBUTE_NAME_COLOR, GLProgram::VERTEX_ATTRIB_COLOR);
    program->bindAttribLocation(GLProgram::ATTRIBUTE_NAME_TEX_COORD, GLProgram::VERTEX_ATTRIB_TEX_COORD);
    // Not linked yet: it draws as it is.
    sprite->setGLProgram(program);
    sprite->setPosition(Vec2(100, 50));
    Scene* scene = Scene::create();
    scene->addChild(sprite);
    render(scene);
    EXPECT_PIXEL_NEAR(92, 58, RED);
    ASSERT_TRUE(program->link());
    program->updateUniforms();
    EXPECT_EQ(program->getEffect(), GLProgram::Effect::GREY);
    render(scene);
    // Grey is 0.299 red + 0.587 green + 0.114 blue: 255 * 0.299 = 76, 255 * 0.587 = 150 and 255 *
    // 0.114 = 29, each rounded. The weights sum to 1, so white stays white.
    EXPECT_PIXEL_NEAR(92, 58, rgba(76, 76, 76));
    EXPECT_PIXEL_NEAR(108, 58, rgba(150, 150, 150));
    EXPECT_PIXEL_NEAR(92, 42, rgba(29, 29, 29));
    EXPECT_PIXEL_NEAR(108, 42, WHITE);
}

TEST_F(MediaDraw, ProgramsComeFromShaderFilesOfTheSearchPaths) {
    FileUtils* files = FileUtils::getInstance();
    // FileUtils is shared by the whole run, so its paths are put back before the skip or an
    // assertion can leave the test.
    const std::vector<std::string> saved = files->getSearchPaths();
    files->setSearchPaths({std::string(KESTROW_BINARY_DIR) + "/resources/Miscellenious"});
    GLProgram* grey = GLProgram::createWithFilenames("gray.vsh", "gray.fsh");
    GLProgram* missing = GLProgram::createWithFilenames("gray.vsh", "no-such.fsh");
    files->setSearchPaths(saved);
    if (!grey)
        GTEST_SKIP() << "the generated resources are not built";
    ASSERT_TRUE(grey->link());
    EXPECT_EQ(grey->getEffect(), GLProgram::Effect::GREY);
    EXPECT_EQ(missing, nullptr);
    // Texts that ask for no effect draw plainly.
    GLProgram* plain = GLProgram::createWithByteArrays("void main() {}", "void main() { gl_FragColor = vec4(1.0); }");
    ASSERT_TRUE(plain->link());
    EXPECT_EQ(plain->getEffect(), GLProgram::Effect::NONE);
}

TEST_F(MediaDraw, ParticlesDrawTheirTextureInTheirColourAndSize) {
    ParticleSystemQuad* burst = ParticleSystemQuad::createWithTotalParticles(1);
    burst->setTexture(textureOf(solid(8, 8, WHITE), "test:white"));
    burst->setEmissionRate(1000);
    burst->setLife(10);
    burst->setStartSize(20);
    burst->setEndSize(ParticleSystem::START_SIZE_EQUAL_TO_END_SIZE);
    burst->setStartColor(Color4F(1, 0, 0, 1));
    burst->setEndColor(Color4F(1, 0, 0, 1));
    burst->setPosition(Vec2(100, 50));
    // At 1000 per second, 0.002 seconds is time for two particles, and the total of one caps it.
    // The life of 10 seconds keeps it from expiring before the render.
    burst->update(0.002f);
    ASSERT_EQ(burst->getParticleCount(), 1);
    Scene* scene = Scene::create();
    scene->addChild(burst);
    render(scene);
    EXPECT_PIXEL_NEAR(100, 50, RED);
    // The particle is a 20 x 20 square over x 90 to 110 and y 40 to 60. This point is near its
    // corner, more than 11 units from the centre, so a round spot of that width would miss it.
    EXPECT_PIXEL_NEAR(108, 58, RED);
    EXPECT_PIXEL_NEAR(112, 50, BLACK);
    EXPECT_PIXEL_NEAR(100, 38, BLACK);
}

TEST_F(MediaDraw, DrawNodeFillsPolygonsAndStrokesSegmentsInItsOwnSpace) {
    DrawNode* shapes = DrawNode::create();
    const Vec2 triangle[3] = {Vec2(0, 0), Vec2(40, 0), Vec2(0, 40)};
    // Moved by (5, 20), the slanted side joins (45, 20) and (5, 60). The probe (10, 25) is (5, 5)
    // in the node's own space, inside as 5 + 5 < 40; (40, 50) is (35, 30), outside as 35 + 30 >
    // 40.
    shapes->drawPolygon(triangle, 3, Color4F(1, 0, 0, 1), 0, Color4F(0, 0, 0, 0));
    shapes->drawSegment(Vec2(60, 10), Vec2(140, 10), 3, Color4F(0, 1, 0, 1));
    shapes->drawRect(Vec2(150, 0), Vec2(190, 40), Color4F(0, 0, 1, 1));
    EXPECT_EQ(shapes->getShapeCount(), 3u);
    shapes->setPosition(Vec2(5, 20));
    Scene* scene = Scene::create();
    scene->addChild(shapes);
    render(scene);
    EXPECT_PIXEL_NEAR(10, 25, RED);
    EXPECT_PIXEL_NEAR(40, 50, BLACK);  // beyond the hypotenuse
    EXPECT_PIXEL_NEAR(100, 30, GREEN);
    EXPECT_PIXEL_NEAR(100, 35, BLACK);
    // The one-unit outline straddles two pixel columns: each is half covered.
    EXPECT_GT((pixel(154, 40) >> 8) & 0xff, 100u);
    // The left side is at 150 + 5 = 155, the border between pixels 154 and 155. Shifting by 8
    // picks out blue, which is near 128 at half cover.
    EXPECT_GT((pixel(155, 40) >> 8) & 0xff, 100u);
    EXPECT_PIXEL_NEAR(175, 40, BLACK);  // inside it, unfilled
    shapes->setOpacity(0);
    render(scene);
    EXPECT_PIXEL_NEAR(10, 25, BLACK);
    shapes->clear();
    EXPECT_EQ(shapes->getShapeCount(), 0u);
}

TEST_F(MediaDraw, NineSliceShowsNoSeamsWhenScaledOffThePixelGrid) {
    Scale9Sprite* panel = Scale9Sprite::createWithSpriteFrame(SpriteFrame::createWithTexture(
        textureOf(solid(30, 30, rgba(240, 230, 200)), "test:panel"), Rect(0, 0, 30, 30)));
    ASSERT_NE(panel, nullptr);
    panel->setContentSize(Size(170, 90));
    // 170 x 90 shrinks to 141.1 x 74.7, centred on (100.3, 50.6): about x 29.8 to 170.8 and y 13.3
    // to 87.9. The joins between patches then fall inside pixels, where two partly covered edges
    // could let the black through. The loops stay within the panel, from 35 to 164 and from 20 to
    // 79.
    panel->setScale(0.83f);
    panel->setPosition(Vec2(100.3f, 50.6f));
    Scene* scene = Scene::create();
    scene->addChild(panel);
    render(scene);
    // Every pixel well inside is the picture's own colour: patches meet without a gap.
    for (int x = 35; x < 165; ++x) {
        EXPECT_PIXEL_NEAR(x, 50, rgba(240, 230, 200));
        // Stops at the first bad pixel, so a missing panel gives one failure for this row and not
        // 130.
        if (!near(x, 50, rgba(240, 230, 200)))
            break;
    }
    for (int y = 20; y < 80; ++y) {
        EXPECT_PIXEL_NEAR(100, y, rgba(240, 230, 200));
        if (!near(100, y, rgba(240, 230, 200)))
            break;
    }
}

TEST_F(MediaDraw, NodesAtScaleZeroDrawNothingAndSpoilNothingDrawnAfter) {
    Scene* scene = Scene::create();
    Sprite* growing = Sprite::createWithTexture(textureOf(quarters(20, 20), "test:quarters"));
    // A zero scale gives a matrix without an inverse. Cairo answers one by putting its context
    // into an error state in which later drawing does nothing, so a single such node could blank
    // all that follows. Zero on one axis is enough, as the label tries in y and the layer in x.
    growing->setScale(0);
    growing->setPosition(Vec2(50, 50));
    scene->addChild(growing);
    Label* hidden = Label::createWithSystemFont("x", "", 20);
    hidden->setScaleY(0);
    scene->addChild(hidden);
    LayerColor* layer = LayerColor::create(Color4B(255, 0, 0, 255), 40, 40);
    layer->setScaleX(0);
    scene->addChild(layer, 1);
    LayerColor* after = LayerColor::create(Color4B(0, 255, 0, 255), 30, 30);
    after->setPosition(Vec2(120, 30));
    scene->addChild(after, 2);
    render(scene);
    EXPECT_PIXEL_NEAR(50, 50, BLACK);
    EXPECT_PIXEL_NEAR(10, 10, BLACK);
    EXPECT_PIXEL_NEAR(135, 45, GREEN);
}

namespace {

// An opaque picture over the whole frame hides what was drawn before it, which
// the renderer then leaves undrawn; what comes over it, and pictures the frame
// below shows through, draw as ever, on the first frame and from kept copies after.
TEST_F(MediaDraw, WhatAnOpaqueFullFramePictureHidesIsLeftUndrawnAndAllElseShows) {
    Texture2D* cover = textureOf(quarters(200, 100), "cover-quarters");
    Texture2D* blueCover = textureOf(solid(200, 100, BLUE), "cover-blue");
    Texture2D* seeThrough = textureOf(solid(200, 100, rgba(255, 0, 0, 128)), "cover-see-through");
    Texture2D* spot = textureOf(solid(20, 20, WHITE), "cover-spot");
    auto add = [](Node* root, Texture2D* texture, float scale, Vec2 at = Vec2(100, 50)) {
        Sprite* sprite = Sprite::createWithTexture(texture);
        sprite->setScale(scale);
        sprite->setPosition(at);
        root->addChild(sprite);
        return sprite;
    };
    auto felt = [](Node* root, Color4B colour = Color4B(10, 90, 50, 255)) {
        root->addChild(LayerColor::create(colour));
    };
    // Red at half opacity over the felt.
    const unsigned int redOverFelt = rgba(133, 45, 25);
    struct Pixel {
        int x, y;
        unsigned int colour;
    };
    struct Case {
        const char* what;
        std::function<void(Node*)> build;
        std::vector<Pixel> pixels;
    };
    // One probe well inside each quarter, so the same four also hold when the cover is scaled 1.3
    // about the centre.
    const Pixel coverPixels[] = {{20, 80, RED}, {180, 80, GREEN}, {20, 20, BLUE}, {180, 20, WHITE}};
    const std::vector<Pixel> quartersShown(std::begin(coverPixels), std::end(coverPixels));
    const Case cases[] = {
        {"the felt, then the cover",
         [&](Node* root) {
             felt(root);
             add(root, cover, 1);
         },
         quartersShown},
        {"the cover scaled past the frame",
         [&](Node* root) {
             felt(root);
             add(root, cover, 1.3f);
         },
         quartersShown},
        {"a spot over the cover",
         [&](Node* root) {
             felt(root);
             add(root, cover, 1);
             // Covers x 20 to 40 and y 20 to 40, so the blue probe at (20, 20) is left out of this
             // case's list.
             add(root, spot, 1, Vec2(30, 30));
         },
         {{30, 30, WHITE}, {20, 80, RED}, {180, 20, WHITE}}},
        {"a second cover over the first",
         [&](Node* root) {
             felt(root);
             add(root, cover, 1);
             add(root, blueCover, 1.1f);
         },
         {{20, 80, BLUE}, {180, 20, BLUE}}},
        {"an opaque colour layer over the cover",
         [&](Node* root) {
             add(root, cover, 1);
             felt(root, Color4B(200, 200, 0, 255));
         },
         {{20, 80, rgba(200, 200, 0)}, {180, 20, rgba(200, 200, 0)}}},
        {"a picture the felt shows through",
         [&](Node* root) {
             felt(root);
             // The picture fills the frame, but at alpha 128 it hides nothing, so the felt must
             // still be drawn.
             add(root, seeThrough, 1);
         },
         {{20, 80, redOverFelt}, {180, 20, redOverFelt}}},
        {"the cover at half opacity",
         [&](Node* root) {
             felt(root);
             add(root, blueCover, 1);
             // The texture is opaque but the sprite is not, so the blue cover must stay. On the
             // red quarter 128 / 255 red and 127 / 255 blue give (128, 0, 127); on the white one
             // blue is 128 + 127 = 255.
             add(root, cover, 1)->setOpacity(128);
         },
         {{20, 80, rgba(128, 0, 127)}, {180, 20, rgba(128, 128, 255)}}},
    };
    for (const Case& c : cases) {
        RefPtr<Node> root(Node::create());
        c.build(root.get());
        for (int frame = 0; frame < 3; ++frame) {
            render(root.get());
            for (const Pixel& p : c.pixels)
                EXPECT_TRUE(near(p.x, p.y, p.colour))
                    << c.what << ", frame " << frame << ": pixel (" << p.x << "," << p.y << ") is " << std::hex
                    << pixel(p.x, p.y) << ", expected " << p.colour << std::dec;
        }
    }
}

}  // namespace
