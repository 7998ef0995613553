// One drawn frame of a dealt table: 60 card sprites and 10 labels at 640 x 1136,
// against cairo painting the same 60 card pictures with no scene graph. The
// ratio of the two medians is what the engine's own drawing costs.
#include <benchmark/benchmark.h>
#include <cairo.h>
#include <cmath>
#include <string>
#include <vector>

#include "engine/CairoRenderer.h"
#include "engine/ClippingNode.h"
#include "engine/Director.h"
#include "engine/DrawNode.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "engine/TextureCache.h"

using namespace engine;

namespace {

constexpr int kCardW = 104, kCardH = 144, kCards = 60;
constexpr float kCardScale = 0.68f;

// A 13 x 4 sheet of card-sized pictures: a light face with a coloured band.
Image cardSheet() {
    const int w = kCardW * 13, h = kCardH * 4;
    std::vector<unsigned char> px(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            unsigned char* p = &px[(static_cast<size_t>(y) * w + x) * 4];
            const int cx = x % kCardW, cy = y % kCardH, suit = y / kCardH;
            const bool edge = cx < 3 || cy < 3 || cx >= kCardW - 3 || cy >= kCardH - 3;
            const bool band = cy > 20 && cy < 40;
            p[0] = edge ? 40 : (band && suit % 2 ? 220 : 250);
            p[1] = edge ? 40 : (band ? 30 : 250);
            p[2] = edge ? 40 : (band && suit % 2 == 0 ? 30 : 245);
            p[3] = 255;
        }
    Image image;
    image.initWithRawData(px.data(), w, h);
    return image;
}

// Where card i lies on the table: eight columns of overlapping cards.
Vec2 cardPlace(int i) {
    const int column = i % 8, row = i / 8;
    return Vec2(45.0f + column * 78.0f, 900.0f - row * 40.0f);
}

// Runs the scene and times frames drawn by the cairo renderer.
void drawFrames(benchmark::State& state, Scene* scene) {
    Director* director = Director::getInstance();
    director->runWithScene(scene);
    CairoRenderer renderer;
    director->setRenderer(&renderer);
    for (auto _ : state)
        director->mainLoop(1.0f / 60);
    director->setRenderer(nullptr);
    director->reset();
}

Rect cardRect(int i) {
    const int face = i % 52;
    return Rect(static_cast<float>((face % 13) * kCardW), static_cast<float>((face / 13) * kCardH), kCardW, kCardH);
}

void BM_SceneFrameOfCardsAndLabels(benchmark::State& state) {
    Director* director = Director::getInstance();
    director->reset();
    director->setFrameSize(640, 1136);
    director->setDesignResolutionSize(640, 1136, ResolutionPolicy::NO_BORDER);
    Texture2D* sheet = TextureCache::getInstance()->addImage(cardSheet(), "bench:cards");
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B(10, 90, 50, 255)));
    for (int i = 0; i < kCards; ++i) {
        Sprite* card = Sprite::createWithSpriteFrame(SpriteFrame::createWithTexture(sheet, cardRect(i)));
        card->setScale(kCardScale);
        card->setPosition(cardPlace(i));
        scene->addChild(card, i);
    }
    for (int i = 0; i < 10; ++i) {
        Label* label = Label::createWithSystemFont("Moves " + std::to_string(i * 17), "", 28);
        label->setPosition(Vec2(100.0f + (i % 2) * 400.0f, 1100.0f - (i / 2) * 40.0f));
        scene->addChild(label, 100);
    }
    drawFrames(state, scene);
    TextureCache::getInstance()->removeTextureForKey("bench:cards");
}

void BM_PlainCairoPaintingTheSameCards(benchmark::State& state) {
    const Image sheetImage = cardSheet();
    // The same premultiplied pixels the engine draws from.
    cairo_surface_t* sheet =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, sheetImage.getWidth(), sheetImage.getHeight());
    const int stride = cairo_image_surface_get_stride(sheet);
    unsigned char* data = cairo_image_surface_get_data(sheet);
    for (int y = 0; y < sheetImage.getHeight(); ++y)
        for (int x = 0; x < sheetImage.getWidth(); ++x) {
            const unsigned int p = sheetImage.getPixel(x, y);
            reinterpret_cast<uint32_t*>(data + y * stride)[x] = 0xff000000u | (p >> 8);
        }
    cairo_surface_mark_dirty(sheet);
    cairo_surface_t* frame = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 640, 1136);
    for (auto _ : state) {
        cairo_t* cr = cairo_create(frame);
        cairo_set_source_rgb(cr, 10 / 255.0, 90 / 255.0, 50 / 255.0);
        cairo_paint(cr);
        for (int i = 0; i < kCards; ++i) {
            const Vec2 at = cardPlace(i);
            const Rect r = cardRect(i);
            cairo_save(cr);
            cairo_translate(cr, at.x - kCardW * kCardScale / 2, 1136 - at.y - kCardH * kCardScale / 2);
            cairo_scale(cr, kCardScale, kCardScale);
            cairo_set_source_surface(cr, sheet, -r.origin.x, -r.origin.y);
            cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
            cairo_rectangle(cr, 0, 0, kCardW, kCardH);
            cairo_fill(cr);
            cairo_restore(cr);
        }
        cairo_destroy(cr);
        cairo_surface_flush(frame);
        benchmark::DoNotOptimize(cairo_image_surface_get_data(frame));
    }
    cairo_surface_destroy(frame);
    cairo_surface_destroy(sheet);
}

}  // namespace

BENCHMARK(BM_SceneFrameOfCardsAndLabels)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_PlainCairoPaintingTheSameCards)->Unit(benchmark::kMillisecond)->Repetitions(5);

namespace {

// The result screen's score circle: a black cover with a growing hole, made of
// two clipping nodes, one inverted, over a full-screen background.
void BM_SceneFrameWithNestedClipping(benchmark::State& state) {
    Director* director = Director::getInstance();
    director->reset();
    director->setFrameSize(768, 1024);
    director->setDesignResolutionSize(768, 1024, ResolutionPolicy::NO_BORDER);
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B(40, 120, 80, 255)));
    LayerColor* cover = LayerColor::create(Color4B(0, 0, 0, 255), 768, 1024);
    ClippingNode* outer = ClippingNode::create(LayerColor::create(Color4B(0, 0, 0, 255), 768, 1024));
    DrawNode* circle = DrawNode::create();
    circle->drawDot(Vec2(384, 512), 200, Color4F(1, 1, 1, 1));
    Node* holder = Node::create();
    holder->addChild(circle);
    ClippingNode* inner = ClippingNode::create(holder);
    inner->setInverted(true);
    inner->setAlphaThreshold(0.05f);
    inner->addChild(cover);
    outer->addChild(inner);
    scene->addChild(outer);
    drawFrames(state, scene);
}

}  // namespace

BENCHMARK(BM_SceneFrameWithNestedClipping)->Unit(benchmark::kMillisecond)->Repetitions(5);

namespace {

// The same picture with plain cairo: the background, then the black cover as one
// path with the 48-sided hole cut out of it.
void BM_PlainCairoPathsOfTheSameCover(benchmark::State& state) {
    cairo_surface_t* frame = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 768, 1024);
    for (auto _ : state) {
        cairo_t* cr = cairo_create(frame);
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_paint(cr);
        cairo_set_source_rgb(cr, 40 / 255.0, 120 / 255.0, 80 / 255.0);
        cairo_paint(cr);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        cairo_rectangle(cr, 0, 0, 768, 1024);
        for (int i = 0; i < 48; ++i) {
            const double a = 2 * 3.14159265358979 * i / 48;
            const double x = 384 + 200 * std::cos(a), y = 512 - 200 * std::sin(a);
            if (i == 0)
                cairo_move_to(cr, x, y);
            else
                cairo_line_to(cr, x, y);
        }
        cairo_close_path(cr);
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_fill(cr);
        cairo_destroy(cr);
        cairo_surface_flush(frame);
        benchmark::DoNotOptimize(cairo_image_surface_get_data(frame));
    }
    cairo_surface_destroy(frame);
}

}  // namespace

BENCHMARK(BM_PlainCairoPathsOfTheSameCover)->Unit(benchmark::kMillisecond)->Repetitions(5);
