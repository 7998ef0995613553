// Drawn frames, each set beside its baseline: the engine's frame and the
// baseline's are drawn in turn in every iteration (Paired.h), so both meet the
// same load from the rest of the machine.
//
// - A dealt table at 640 x 1136: 60 cards of the game's own generated sheet and
//   10 labels, against plain cairo and pango drawing the same card pictures (each
//   card's piece cut out of the sheet as the engine cuts it) and the same laid-out
//   labels every frame. The engine keeps its labels' drawn text and its scaled
//   cards from frame to frame, so at rest it only lays them on the frame.
// - The same table with the play screen's two full-window pictures, its 640 x 1136
//   design scaled to a phone's frames (640 x 1136, 1080 x 1920 and 1440 x 2560).
// - That table on frames longer than 16:9 (1080 x 2400, 1440 x 3200), laid out as the
//   game lays out every screen there: on the frame's centred 16:9 part, with black
//   bands above and below it; the baseline paints the bands after the table.
// - Small still pictures (the suit pictures, scaled) by the tens to two thousand
//   (past what the kept copies' budget holds) on a 640 x 1136 frame, against
//   plain cairo painting them.
// - The result screen's two nested clipping nodes (one inverted), against the
//   same picture drawn with plain cairo paths.
// - Culling: the table with as many cards again off the frame, against the
//   table alone.
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cairo.h>
#include <cmath>
#include <cstdlib>
#include <pango/pangocairo.h>
#include <string>
#include <vector>

#include "FrameDifference.h"
#include "Paired.h"
#include "engine/CairoRenderer.h"
#include "engine/ClippingNode.h"
#include "engine/Director.h"
#include "engine/DrawNode.h"
#include "engine/FileUtils.h"
#include "engine/KeptCopy.h"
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
const std::string kBackgrounds = std::string(KESTROW_RESOURCES_DIR) + "/BackgroundImg";
// The play screen's full-window picture, drawn twice: its background and its table layer.
const char* const kWindowPicture = "game_bg_1.png";

// The game lays its screens out on at most a 16:9 part of a longer frame.
constexpr double kLongestAspect = 16.0 / 9.0;

// How the design lands on a frame: the director's no-border policy, scaled to
// fill the frame, or with `longest` its centred part of that aspect, and centred.
struct DesignOnFrame {
    DesignOnFrame(int w, int h, double longest = 0)
        : width(w), height(h), longestAspect(longest), layoutWidth(longest > 0 ? std::min<double>(w, h * longest) : w),
          layoutHeight(longest > 0 ? std::min<double>(h, w * longest) : h),
          scale(std::max(layoutWidth / kFrameW, layoutHeight / kFrameH)), x((w - kFrameW * scale) / 2),
          y((h - kFrameH * scale) / 2) {}
    int width, height;
    double longestAspect, layoutWidth, layoutHeight, scale, x, y;
};

void useFrame(int w, int h, int designW, int designH, double longestAspect = 0) {
    Director* director = Director::getInstance();
    director->reset();
    director->setFrameSize(static_cast<float>(w), static_cast<float>(h));
    director->setLongestLayoutAspect(static_cast<float>(longestAspect));
    director->setDesignResolutionSize(static_cast<float>(designW), static_cast<float>(designH),
                                      ResolutionPolicy::NO_BORDER);
}

void useFrame(int w, int h) { useFrame(w, h, w, h); }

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

// The game's card sheet and its backgrounds in the frame cache; false when the art is not built.
bool loadCardSheet(benchmark::State& state) {
    FileUtils::getInstance()->setSearchPaths({kArt, kBackgrounds});
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    if (cache->addSpriteFramesWithFile("kestrow_cards_style0.plist") && cache->getSpriteFrameByName(cardName(0)) &&
        cache->addSpriteFramesWithFile("bg_green.plist") && cache->getSpriteFrameByName(kWindowPicture))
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

void addWindowPictures(Scene* scene) {
    for (int i = 0; i < 2; ++i) {
        Sprite* picture = Sprite::createWithSpriteFrameName(kWindowPicture);
        picture->setPosition(Vec2(kFrameW / 2.0f, kFrameH / 2.0f));
        scene->addChild(picture);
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
    PlainTable(const DesignOnFrame& on, bool windowPictures) : _on(on), _windowPictures(windowPictures) {
        _sheet = cairo_image_surface_create_from_png((kArt + "/kestrow_cards_style0.png").c_str());
        _backgrounds = cairo_image_surface_create_from_png((kBackgrounds + "/bg_green.png").c_str());
        _window = SpriteFrameCache::getInstance()->getSpriteFrameByName(kWindowPicture)->getRect();
        for (int i = 0; i < kCards; ++i)
            _rects.push_back(SpriteFrameCache::getInstance()->getSpriteFrameByName(cardName(i))->getRect());
        _frame = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, on.width, on.height);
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
        cairo_surface_destroy(_backgrounds);
        cairo_surface_destroy(_sheet);
    }
    PlainTable(const PlainTable&) = delete;
    PlainTable& operator=(const PlainTable&) = delete;

    cairo_surface_t* frame() const { return _frame; }

    void draw() {
        cairo_t* cr = cairo_create(_frame);
        cairo_translate(cr, _on.x, _on.y);
        cairo_scale(cr, _on.scale, _on.scale);
        cairo_set_source_rgb(cr, 10 / 255.0, 90 / 255.0, 50 / 255.0);
        cairo_paint(cr);
        for (int i = 0; i < (_windowPictures ? 2 : 0); ++i)
            paintPiece(cr, _backgrounds, _window, Vec2(kFrameW / 2.0f, kFrameH / 2.0f), 1);
        for (int i = 0; i < kCards; ++i)
            paintPiece(cr, _sheet, _rects[i], cardPlace(i), kCardScale);
        cairo_set_source_rgb(cr, 1, 1, 1);
        for (int i = 0; i < kLabels; ++i) {
            int w = 0, h = 0;
            pango_layout_get_pixel_size(_labels[i], &w, &h);
            const Vec2 at = labelPlace(i);
            cairo_move_to(cr, at.x - w / 2.0, kFrameH - at.y - h / 2.0);
            pango_cairo_show_layout(cr, _labels[i]);
        }
        cairo_destroy(cr);
        paintBands();
        cairo_surface_flush(_frame);
        benchmark::DoNotOptimize(cairo_image_surface_get_data(_frame));
    }

private:
    // Black outside the layout's part of the frame, over whatever the table drew there.
    void paintBands() {
        if (_on.layoutWidth >= _on.width && _on.layoutHeight >= _on.height)
            return;
        cairo_t* cr = cairo_create(_frame);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        cairo_rectangle(cr, 0, 0, _on.width, _on.height);
        cairo_rectangle(cr, (_on.width - _on.layoutWidth) / 2, (_on.height - _on.layoutHeight) / 2, _on.layoutWidth,
                        _on.layoutHeight);
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_fill(cr);
        cairo_destroy(cr);
    }

    // A piece of a sheet centred at a design point, y up, cut out of the sheet
    // first (so smoothing at its edges never reaches its neighbours) as the
    // engine cuts it.
    static void paintPiece(cairo_t* cr, cairo_surface_t* sheet, const Rect& r, const Vec2& at, double scale) {
        cairo_save(cr);
        cairo_translate(cr, at.x - r.size.width * scale / 2, kFrameH - at.y - r.size.height * scale / 2);
        cairo_scale(cr, scale, scale);
        cairo_surface_t* cut =
            cairo_surface_create_for_rectangle(sheet, r.origin.x, r.origin.y, r.size.width, r.size.height);
        cairo_set_source_surface(cr, cut, 0, 0);
        cairo_surface_destroy(cut);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
        cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
        cairo_rectangle(cr, 0, 0, r.size.width, r.size.height);
        cairo_fill(cr);
        cairo_restore(cr);
    }

    DesignOnFrame _on;
    bool _windowPictures = false;
    cairo_surface_t* _sheet = nullptr;
    cairo_surface_t* _backgrounds = nullptr;
    Rect _window;
    cairo_surface_t* _frame = nullptr;
    std::vector<Rect> _rects;
    PangoFontMap* _fonts = nullptr;
    PangoContext* _context = nullptr;
    std::vector<PangoLayout*> _labels;
};

void tableBesidePlainCairo(benchmark::State& state, const DesignOnFrame& on, bool windowPictures) {
    useFrame(on.width, on.height, kFrameW, kFrameH, on.longestAspect);
    if (!loadCardSheet(state))
        return;
    Scene* scene = feltScene();
    if (windowPictures)
        addWindowPictures(scene);
    addCards(scene, 0);
    addLabels(scene);
    RunningScene running(scene);
    PlainTable plain(on, windowPictures);
    bench::inTurn(
        state, [&] { running.frame(); }, [&] { plain.draw(); });
    // Both sides drew the same picture: the cards and window pictures alike, the
    // labels' glyphs within a little.
    const bench::Difference d = bench::differenceOf(running.renderer.getFrameSurface(), plain.frame());
    if (d.meanPerChannel > 2 || d.farPixels > 100)
        state.SkipWithError("the engine's frame is not the baseline's picture");
    state.counters["mean_difference"] = d.meanPerChannel;
    state.counters["pixels_over_48"] = d.farPixels;
    state.counters["kept_MB"] = static_cast<double>(KeptCopy::keptBytes()) / 1e6;
    state.counters["budget_MB"] = static_cast<double>(KeptCopy::budgetBytes()) / 1e6;
}

void BM_TableFrameBesidePlainCairo(benchmark::State& state) {
    tableBesidePlainCairo(state, DesignOnFrame(kFrameW, kFrameH), false);
}
BENCHMARK(BM_TableFrameBesidePlainCairo)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2.0);

// Arguments: the frame's width and height in pixels.
void BM_TableWithWindowPicturesAtPhoneFramesBesidePlainCairo(benchmark::State& state) {
    tableBesidePlainCairo(state, DesignOnFrame(static_cast<int>(state.range(0)), static_cast<int>(state.range(1))),
                          true);
}
BENCHMARK(BM_TableWithWindowPicturesAtPhoneFramesBesidePlainCairo)
    ->ArgNames({"w", "h"})
    ->Args({640, 1136})
    ->Args({1080, 1920})
    ->Args({1440, 2560})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->MinTime(2.0);

// Arguments: the frame's width and height in pixels, both longer than 16:9.
void BM_TableOnLongerPhoneFramesWithBandsBesidePlainCairo(benchmark::State& state) {
    tableBesidePlainCairo(
        state, DesignOnFrame(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), kLongestAspect), true);
}
BENCHMARK(BM_TableOnLongerPhoneFramesWithBandsBesidePlainCairo)
    ->ArgNames({"w", "h"})
    ->Args({1080, 2400})
    ->Args({1440, 3200})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->MinTime(2.0);

// Small still pictures: the four suit pictures at one and a half times their
// size, on fractions of a pixel, over the felt. Argument: how many.
void BM_SmallStillPicturesBesidePlainCairo(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    useFrame(kFrameW, kFrameH);
    FileUtils::getInstance()->setSearchPaths({kArt});
    static const char* const suits[4] = {"club.png", "diamond.png", "heart.png", "spade.png"};
    cairo_surface_t* pictures[4];
    for (int i = 0; i < 4; ++i)
        pictures[i] = cairo_image_surface_create_from_png((kArt + "/" + suits[i]).c_str());
    // A thousand fill the frame; more lie over them, a little to the side.
    auto place = [](int i) {
        return Vec2(20.3f + (i % 25) * 24.7f + (i / 1000) * 7.3f, 1116.6f - (i / 25 % 40) * 27.9f);
    };
    constexpr float kScale = 1.5f;
    Scene* scene = feltScene();
    for (int i = 0; i < count; ++i) {
        Sprite* picture = Sprite::create(suits[i % 4]);
        if (!picture) {
            state.SkipWithError("the game's art is not built");
            return;
        }
        picture->setScale(kScale);
        picture->setPosition(place(i));
        scene->addChild(picture);
    }
    RunningScene running(scene);
    cairo_surface_t* frame = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kFrameW, kFrameH);
    auto plain = [&] {
        cairo_t* cr = cairo_create(frame);
        cairo_set_source_rgb(cr, 10 / 255.0, 90 / 255.0, 50 / 255.0);
        cairo_paint(cr);
        for (int i = 0; i < count; ++i) {
            cairo_surface_t* picture = pictures[i % 4];
            const double w = cairo_image_surface_get_width(picture), h = cairo_image_surface_get_height(picture);
            const Vec2 at = place(i);
            cairo_save(cr);
            cairo_translate(cr, at.x - w * kScale / 2, kFrameH - at.y - h * kScale / 2);
            cairo_scale(cr, kScale, kScale);
            cairo_set_source_surface(cr, picture, 0, 0);
            cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
            cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
            cairo_rectangle(cr, 0, 0, w, h);
            cairo_fill(cr);
            cairo_restore(cr);
        }
        cairo_destroy(cr);
        cairo_surface_flush(frame);
        benchmark::DoNotOptimize(cairo_image_surface_get_data(frame));
    };
    bench::inTurn(
        state, [&] { running.frame(); }, plain);
    state.counters["kept_MB"] = static_cast<double>(KeptCopy::keptBytes()) / 1e6;
    state.counters["budget_MB"] = static_cast<double>(KeptCopy::budgetBytes()) / 1e6;
    cairo_surface_destroy(frame);
    for (cairo_surface_t* picture : pictures)
        cairo_surface_destroy(picture);
}
BENCHMARK(BM_SmallStillPicturesBesidePlainCairo)
    ->ArgName("pictures")
    ->Arg(10)
    ->Arg(100)
    ->Arg(250)
    ->Arg(400)
    ->Arg(1000)
    ->Arg(2000)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->MinTime(2.0);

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
