// A turned picture (a card in flight) is painted through a mask of its edges in
// one pass; the frame must be byte for byte the one cairo gives when the piece
// is clipped to its rectangle and painted, as the engine always drew it.
#include <cairo.h>
#include <cmath>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

#include "MediaDrawFixture.h"
#include "engine/CairoRenderer.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture2D.h"

using namespace engine;

namespace {

constexpr int kW = 400, kH = 400;

// One case: rotation in degrees, uniform scale, position in the scene, and the name of the card's
// frame.
struct Turn {
    float angle;
    float scale;
    Vec2 place;
    const char* card;
};

// GoogleTest finds this by the type of its argument, so it must stay in the namespace of Turn. It
// makes a failing case readable.
void PrintTo(const Turn& turn, std::ostream* out) {
    *out << turn.card << " turned " << turn.angle << " at scale " << turn.scale << " at (" << turn.place.x << ", "
         << turn.place.y << ")";
}

class TurnedPictures : public ::testing::TestWithParam<Turn> {
protected:
    // art stays false when the card sheet cannot be had, and the test then skips itself.
    void SetUp() override { art = media_test::frameWithCardSheet(kW, kH); }
    void TearDown() override {
        // Nodes still waiting in the pool are let go before the director is reset.
        AutoreleasePool::current().clear();
        Director::getInstance()->reset();
    }
    bool art = false;
};

TEST_P(TurnedPictures, PaintThroughAMaskAsThroughAClip) {
    const Turn& turn = GetParam();
    SpriteFrame* frame = art ? SpriteFrameCache::getInstance()->getSpriteFrameByName(turn.card) : nullptr;
    if (!frame)
        GTEST_SKIP() << "the game's art is not built";
    // Held by a reference of its own, since the scene is rendered directly and not run by the
    // director.
    RefPtr<Scene> scene(Scene::create());
    scene->addChild(LayerColor::create(Color4B(10, 90, 50, 255)));
    Sprite* card = Sprite::createWithSpriteFrame(frame);
    card->setRotation(turn.angle);
    card->setScale(turn.scale);
    card->setPosition(turn.place);
    scene->addChild(card);
    CairoRenderer renderer;
    renderer.renderNode(scene.get(), Color4F::BLACK);

    // The same piece with plain cairo: clipped to its rectangle, then painted.
    cairo_surface_t* plain = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kW, kH);
    cairo_t* cr = cairo_create(plain);
    // The same green as the layer above, so pixels outside the card and blended edges can match.
    cairo_set_source_rgb(cr, 10 / 255.0, 90 / 255.0, 50 / 255.0);
    cairo_paint(cr);
    // The scene counts y upwards and cairo downwards, so world y becomes 400 - y: 380.3 becomes
    // 19.7. The flip has to follow the node's own transform.
    const AffineTransform m = card->getNodeToWorldTransform().concat(AffineTransform::make(1, 0, 0, -1, 0, kH));
    cairo_matrix_t device;
    cairo_matrix_init(&device, m.a, m.b, m.c, m.d, m.tx, m.ty);
    cairo_set_matrix(cr, &device);
    const Rect& r = frame->getRect();
    // Image rows run down while the node's y runs up, so the origin moves to the top edge and y is
    // mirrored. The first row then lands at y = height.
    cairo_translate(cr, 0, r.size.height);
    cairo_scale(cr, 1, -1);
    // A surface cut to the frame keeps bilinear sampling from reaching neighbouring cards in the
    // sheet.
    cairo_surface_t* cut = cairo_surface_create_for_rectangle(frame->getTexture()->getSurface(), r.origin.x, r.origin.y,
                                                              r.size.width, r.size.height);
    cairo_set_source_surface(cr, cut, 0, 0);
    // The source pattern holds its own reference, so the surface can be let go here.
    cairo_surface_destroy(cut);
    cairo_matrix_t det;
    cairo_get_matrix(cr, &det);
    // The determinant is the scale squared, negative because of the mirroring, hence abs. The
    // smallest case, 0.5001, gives about 0.2501 and just passes the limit of 0.25.
    const bool shrunk = std::abs(det.xx * det.yy - det.xy * det.yx) < 0.25;
    ASSERT_FALSE(shrunk) << "only pictures at half size or more are drawn as before";
    // Filter and extend belong to the current source pattern, so they must be set after the
    // source. Padding repeats the border pixels, so edges are softened by the clip alone.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    cairo_rectangle(cr, 0, 0, r.size.width, r.size.height);
    cairo_clip(cr);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(plain);

    cairo_surface_t* drawn = renderer.getFrameSurface();
    cairo_surface_flush(drawn);
    const unsigned char* a = cairo_image_surface_get_data(drawn);
    const unsigned char* b = cairo_image_surface_get_data(plain);
    const int stride = cairo_image_surface_get_stride(plain);
    // Equal strides let one loop compare both buffers as flat byte arrays.
    ASSERT_EQ(cairo_image_surface_get_stride(drawn), stride);
    int differing = 0;
    for (size_t i = 0; i < static_cast<size_t>(stride) * kH; ++i)
        differing += a[i] != b[i] ? 1 : 0;
    EXPECT_EQ(differing, 0);
    // The other surface was obtained from the renderer and is not destroyed here.
    cairo_surface_destroy(plain);
}

INSTANTIATE_TEST_SUITE_P(CardsInFlight, TurnedPictures,
                         ::testing::Values(Turn{15, 0.68f, Vec2(200, 200), "Heart/heart_12_0.png"},
                                           Turn{33.3f, 0.5001f, Vec2(150.37f, 210.61f), "Spade/spade_1_0.png"},
                                           Turn{90, 0.68f, Vec2(200.5f, 199.25f), "Club/club_10_0.png"},
                                           Turn{-127.9f, 1.0f, Vec2(201.13f, 187.7f), "Diamond/diamond_13_0.png"},
                                           Turn{181, 1.37f, Vec2(199.9f, 200.2f), "Heart/heart_1_0.png"},
                                           // Partly off the frame: painted clipped, as before.
                                           Turn{45, 0.9f, Vec2(20.4f, 380.3f), "Spade/spade_7_0.png"}));

}  // namespace
