// Drawn frames, each set beside its baseline: the engine's frame and the
// baseline's are drawn in turn in every iteration (Paired.h), so both meet the
// same load from the rest of the machine.
//
// - A dealt table at 640 x 1136: 60 cards of the game's own generated sheet and
//   10 labels, against plain cairo and pango drawing the same card pictures and
//   the same laid-out labels every frame. The engine keeps its labels' drawn
//   text and its scaled cards from frame to frame, so at rest it only lays them
//   on the frame.
// - The result screen's two nested clipping nodes (one inverted), against the
//   same picture drawn with plain cairo paths.
// - Culling: the table with as many cards again off the frame, against the
//   table alone.
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cairo.h>
#include <cmath>
#include <pango/pangocairo.h>
#include <string>
#include <vector>

#include "Paired.h"
#include "engine/CairoRenderer.h"
#include "engine/ClippingNode.h"
#include "engine/Director.h"
#include "engine/DrawNode.h"
#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "engine/SpriteFrameCache.h"
#include "table/CardCodes.h"
#include "table/CardPictures.h"

using namespace engine;

namespace {

constexpr int kFrameW = 640, kFrameH = 1136, kCards = 60, kLabels = 10;
constexpr float kCardScale = 0.68f, kFontSize = 28;
const std::string kArt = std::string(KESTROW_RESOURCES_DIR) + "/GamePlay";

void useFrame(int w, int h) {
    Director* director = Director::getInstance();
    director->reset();
    director->setFrameSize(static_cast<float>(w), static_cast<float>(h));
    director->setDesignResolutionSize(static_cast<float>(w), static_cast<float>(h), ResolutionPolicy::NO_BORDER);
}

// Runs the scene as the game runs a screen: one director frame at a time.
struct RunningScene {
    explicit RunningScene(Scene* scene) {
        Director::getInstance()->runWithScene(scene);
        Director::getInstance()->setRenderer(&renderer);
    }
    ~RunningScene() {
        Director::getInstance()->setRenderer(nullptr);
        Director::getInstance()->reset();
    }
    void frame() { Director::getInstance()->mainLoop(1.0f / 60); }
    CairoRenderer renderer;
};

// The frame name of card i: the 52 faces in turn, suit by suit.
std::string cardName(int i) {
    static const int suits[4] = {SuitType::CLUB, SuitType::DIAMOND, SuitType::HEART, SuitType::SPADE};
    const int face = i % 52;
    return cardPictureName(suits[face / 13], face % 13 + 1, 0);
}

// Where card i lies on the table: eight columns of overlapping cards, the whole
// table moved right by offsetX.
Vec2 cardPlace(int i, float offsetX = 0) {
    const int column = i % 8, row = i / 8;
    return Vec2(45.0f + column * 78.0f + offsetX, 900.0f - row * 40.0f);
}

std::string labelText(int i) { return "Moves " + std::to_string(i * 17); }

Vec2 labelPlace(int i) { return Vec2(100.0f + (i % 2) * 400.0f, 1100.0f - (i / 2) * 40.0f); }

// The game's card sheet in the frame cache; false when the art is not built.
bool loadCardSheet(benchmark::State& state) {
    FileUtils::getInstance()->setSearchPaths({kArt});
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    if (cache->addSpriteFramesWithFile("kestrow_cards_style0.plist") && cache->getSpriteFrameByName(cardName(0)))
        return true;
    state.SkipWithError("the game's art is not built");
    return false;
}

Scene* feltScene() {
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B(10, 90, 50, 255)));
    return scene;
}

void addCards(Scene* scene, float offsetX) {
    for (int i = 0; i < kCards; ++i) {
        Sprite* card = Sprite::createWithSpriteFrameName(cardName(i));
        card->setScale(kCardScale);
        card->setPosition(cardPlace(i, offsetX));
        scene->addChild(card, i);
    }
}

void addLabels(Scene* scene) {
    for (int i = 0; i < kLabels; ++i) {
        Label* label = Label::createWithSystemFont(labelText(i), "", kFontSize);
        label->setPosition(labelPlace(i));
        scene->addChild(label, 100);
    }
}

// The table with plain cairo and pango: the sheet decoded by cairo, the labels
// laid out once with the engine's font settings.
class PlainTable {
public:
    PlainTable() {
        _sheet = cairo_image_surface_create_from_png((kArt + "/kestrow_cards_style0.png").c_str());
        for (int i = 0; i < kCards; ++i)
            _rects.push_back(SpriteFrameCache::getInstance()->getSpriteFrameByName(cardName(i))->getRect());
        _frame = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kFrameW, kFrameH);
        _fonts = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
        _context = pango_font_map_create_context(_fonts);
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
        pango_cairo_context_set_font_options(_context, options);
        cairo_font_options_destroy(options);
        pango_cairo_context_set_resolution(_context, 72.0);
        PangoFontDescription* font = pango_font_description_from_string("sans-serif");
        pango_font_description_set_absolute_size(font, kFontSize * PANGO_SCALE);
        for (int i = 0; i < kLabels; ++i) {
            PangoLayout* layout = pango_layout_new(_context);
            pango_layout_set_font_description(layout, font);
            pango_layout_set_text(layout, labelText(i).c_str(), -1);
            _labels.push_back(layout);
        }
        pango_font_description_free(font);
    }
    ~PlainTable() {
        for (PangoLayout* layout : _labels)
            g_object_unref(layout);
        g_object_unref(_context);
        g_object_unref(_fonts);
        cairo_surface_destroy(_frame);
        cairo_surface_destroy(_sheet);
    }
    PlainTable(const PlainTable&) = delete;
    PlainTable& operator=(const PlainTable&) = delete;

    void draw() {
        cairo_t* cr = cairo_create(_frame);
        cairo_set_source_rgb(cr, 10 / 255.0, 90 / 255.0, 50 / 255.0);
        cairo_paint(cr);
        for (int i = 0; i < kCards; ++i) {
            const Vec2 at = cardPlace(i);
            const Rect& r = _rects[i];
            cairo_save(cr);
            cairo_translate(cr, at.x - r.size.width * kCardScale / 2, kFrameH - at.y - r.size.height * kCardScale / 2);
            cairo_scale(cr, kCardScale, kCardScale);
            cairo_set_source_surface(cr, _sheet, -r.origin.x, -r.origin.y);
            cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
            cairo_rectangle(cr, 0, 0, r.size.width, r.size.height);
            cairo_fill(cr);
            cairo_restore(cr);
        }
        cairo_set_source_rgb(cr, 1, 1, 1);
        for (int i = 0; i < kLabels; ++i) {
            int w = 0, h = 0;
            pango_layout_get_pixel_size(_labels[i], &w, &h);
            const Vec2 at = labelPlace(i);
            cairo_move_to(cr, at.x - w / 2.0, kFrameH - at.y - h / 2.0);
            pango_cairo_show_layout(cr, _labels[i]);
        }
        cairo_destroy(cr);
        cairo_surface_flush(_frame);
        benchmark::DoNotOptimize(cairo_image_surface_get_data(_frame));
    }

private:
    cairo_surface_t* _sheet = nullptr;
    cairo_surface_t* _frame = nullptr;
    std::vector<Rect> _rects;
    PangoFontMap* _fonts = nullptr;
    PangoContext* _context = nullptr;
    std::vector<PangoLayout*> _labels;
};

void BM_TableFrameBesidePlainCairo(benchmark::State& state) {
    useFrame(kFrameW, kFrameH);
    if (!loadCardSheet(state))
        return;
    Scene* scene = feltScene();
    addCards(scene, 0);
    addLabels(scene);
    RunningScene running(scene);
    PlainTable plain;
    bench::inTurn(
        state, [&] { running.frame(); }, [&] { plain.draw(); });
}
BENCHMARK(BM_TableFrameBesidePlainCairo)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2.0);

// The result screen's score circle: a black cover with a growing hole, made of
// two clipping nodes, one inverted, over a full-screen background.
void BM_NestedClippingFrameBesidePlainCairoPaths(benchmark::State& state) {
    useFrame(768, 1024);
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
    RunningScene running(scene);
    // The same picture with plain cairo: the clear colour, the background, then
    // the black cover as one path with the 48-sided hole cut out of it.
    cairo_surface_t* frame = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 768, 1024);
    auto plain = [frame] {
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
    };
    bench::inTurn(
        state, [&] { running.frame(); }, plain);
    cairo_surface_destroy(frame);
}
BENCHMARK(BM_NestedClippingFrameBesidePlainCairoPaths)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2.0);

// Culling: the table and a second one beside it, wholly off the frame, against
// the table alone, both drawn by the engine.
void BM_HalfOffScreenFrameBesideTheOnScreenHalf(benchmark::State& state) {
    useFrame(kFrameW, kFrameH);
    if (!loadCardSheet(state))
        return;
    RefPtr<Scene> both(feltScene());
    addCards(both.get(), 0);
    addCards(both.get(), 2000);
    RefPtr<Scene> alone(feltScene());
    addCards(alone.get(), 0);
    CairoRenderer first, second;
    bench::inTurn(
        state, [&] { first.renderNode(both.get()); }, [&] { second.renderNode(alone.get()); });
    Director::getInstance()->reset();
}
BENCHMARK(BM_HalfOffScreenFrameBesideTheOnScreenHalf)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2.0);

}  // namespace
