// One drawn frame of the win animation at its busiest, 2.9 s in: all 52 cards of
// the game's sheet in flight on their spirals (each running its path, turn, shrink
// and end spin) and the first burst's four suit emitters, at 640 x 1136 through
// the cairo renderer. Beside it in every iteration, the baseline: plain cairo
// replaying the same draws, recorded from the same frame (the same card and suit
// pictures, transforms, alphas and cairo's filter choice: bilinear, or its
// averaging filter below half size). The frames are drawn with no time passing,
// so every frame is the same one.
#include <benchmark/benchmark.h>
#include <cairo.h>
#include <cmath>
#include <string>
#include <vector>

#include "Paired.h"
#include "app/Common.h"
#include "endgame/SpiralCards.h"
#include "engine/CairoRenderer.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Layer.h"
#include "engine/ParticleSystem.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture2D.h"
#include "engine/TexturePiece.h"
#include "table/CardCodes.h"
#include "table/CardPictures.h"

using namespace engine;

namespace {

constexpr int kFrameW = 640, kFrameH = 1136;
constexpr float kCardScale = 0.68f;
const std::string kArt = std::string(KESTROW_RESOURCES_DIR) + "/GamePlay";

// The play screen's stand-in: green cloth, and a table node holding the 52
// cards of the game's sheet on their foundations, kings first.
Scene* tableScene(RefVector<Sprite>& cards) {
    static const int suits[4] = {SuitType::CLUB, SuitType::DIAMOND, SuitType::HEART, SuitType::SPADE};
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B(10, 90, 50, 255)));
    Node* table = Node::create();
    table->setContentSize(Size(kFrameW, kFrameH));
    scene->addChild(table, 1);
    for (int i = 0; i < 52; ++i) {
        Sprite* card = Sprite::createWithSpriteFrameName(cardPictureName(suits[i / 13], 13 - i % 13, 0));
        if (!card)
            return nullptr;
        card->setScale(kCardScale);
        card->setPosition(Vec2(363.0f + 78.0f * (i / 13), 1001.0f));
        table->addChild(card, i % 13);
        cards.pushBack(card);
    }
    return scene;
}

// One frame's draws as the renderer is handed them, in device pixels.
class Recording : public Renderer {
public:
    struct Draw {
        cairo_matrix_t toDevice;
        bool picture = false;
        // A rectangle of colour.
        Rect rect;
        Color4B color;
        // A piece of a picture.
        RefPtr<Texture2D> texture;
        cairo_surface_t* surface = nullptr;
        TexturePiece piece;
    };

    void drawSolidRect(const AffineTransform& nodeToWorld, const Rect& rect, const Color4B& color) override {
        Draw d;
        d.toDevice = toDevice(nodeToWorld);
        d.rect = rect;
        d.color = color;
        draws.push_back(d);
    }
    void drawTexture(const AffineTransform& nodeToWorld, const TexturePiece& piece) override {
        Draw d;
        d.toDevice = toDevice(nodeToWorld);
        d.picture = true;
        d.texture = piece.texture;
        d.surface = piece.texture->getSurface(Color3B(piece.color.r, piece.color.g, piece.color.b),
                                              piece.effect == GLProgram::Effect::GREY);
        d.piece = piece;
        d.piece.kept = nullptr;
        draws.push_back(d);
    }

    std::vector<Draw> draws;

private:
    static cairo_matrix_t toDevice(const AffineTransform& nodeToWorld) {
        const AffineTransform m = nodeToWorld.concat(AffineTransform::make(1, 0, 0, -1, 0, kFrameH));
        cairo_matrix_t c;
        cairo_matrix_init(&c, m.a, m.b, m.c, m.d, m.tx, m.ty);
        return c;
    }
};

// Plain cairo drawing the recorded draws into a frame of its own.
class PlainReplay {
public:
    explicit PlainReplay(const Recording& recording) : _recording(recording) {
        _frame = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kFrameW, kFrameH);
    }
    ~PlainReplay() { cairo_surface_destroy(_frame); }
    PlainReplay(const PlainReplay&) = delete;
    PlainReplay& operator=(const PlainReplay&) = delete;

    void draw() {
        cairo_t* cr = cairo_create(_frame);
        for (const Recording::Draw& d : _recording.draws) {
            cairo_save(cr);
            cairo_set_matrix(cr, &d.toDevice);
            if (d.picture)
                paint(cr, d);
            else
                fill(cr, d);
            cairo_restore(cr);
        }
        cairo_destroy(cr);
        cairo_surface_flush(_frame);
        benchmark::DoNotOptimize(cairo_image_surface_get_data(_frame));
    }

private:
    static void fill(cairo_t* cr, const Recording::Draw& d) {
        cairo_rectangle(cr, d.rect.origin.x, d.rect.origin.y, d.rect.size.width, d.rect.size.height);
        cairo_set_source_rgba(cr, d.color.r / 255.0, d.color.g / 255.0, d.color.b / 255.0, d.color.a / 255.0);
        cairo_fill(cr);
    }
    static void paint(cairo_t* cr, const Recording::Draw& d) {
        const Rect& r = d.piece.textureRect;
        const Rect& q = d.piece.quad;
        cairo_translate(cr, q.origin.x, q.origin.y + q.size.height);
        cairo_scale(cr, 1, -1);
        if (d.piece.flippedX) {
            cairo_translate(cr, q.size.width, 0);
            cairo_scale(cr, -1, 1);
        }
        if (d.piece.flippedY) {
            cairo_translate(cr, 0, q.size.height);
            cairo_scale(cr, 1, -1);
        }
        cairo_scale(cr, q.size.width / r.size.width, q.size.height / r.size.height);
        cairo_matrix_t m;
        cairo_get_matrix(cr, &m);
        const bool shrunk = std::fabs(m.xx * m.yy - m.xy * m.yx) < 0.25;
        cairo_surface_t* cut =
            cairo_surface_create_for_rectangle(d.surface, r.origin.x, r.origin.y, r.size.width, r.size.height);
        cairo_set_source_surface(cr, cut, 0, 0);
        cairo_surface_destroy(cut);
        cairo_pattern_set_filter(cairo_get_source(cr), shrunk ? CAIRO_FILTER_GOOD : CAIRO_FILTER_BILINEAR);
        cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
        cairo_set_operator(cr, d.piece.blend.dst == GL_ONE ? CAIRO_OPERATOR_ADD : CAIRO_OPERATOR_OVER);
        cairo_rectangle(cr, 0, 0, r.size.width, r.size.height);
        cairo_clip(cr);
        cairo_paint_with_alpha(cr, d.piece.color.a / 255.0);
    }

    const Recording& _recording;
    cairo_surface_t* _frame = nullptr;
};

void BM_WinAnimationBusiestFrameBesidePlainCairoReplay(benchmark::State& state) {
    Common::CURRENT_ORIENTATION = 1;
    Director* director = Director::getInstance();
    director->reset();
    director->setFrameSize(kFrameW, kFrameH);
    director->setDesignResolutionSize(kFrameW, kFrameH, ResolutionPolicy::NO_BORDER);
    // The cards come from the game's sheet; the emitters load their suit pictures by file name.
    FileUtils::getInstance()->setSearchPaths({kArt});
    RefVector<Sprite> cards;
    Scene* scene = SpriteFrameCache::getInstance()->addSpriteFramesWithFile("kestrow_cards_style0.plist")
                       ? tableScene(cards)
                       : nullptr;
    if (!scene) {
        state.SkipWithError("the game's art is not built");
        return;
    }
    director->runWithScene(scene);
    SpiralCards* show = SpiralCards::create(cards);
    scene->addChild(show, 10);
    show->startAnimation();
    for (int frame = 0; frame < 174; ++frame)  // 2.9 s
        director->mainLoop(1.0f / 60);
    int flying = 0, turned = 0, shrunk = 0;
    for (Sprite* card : cards) {
        flying += card->getNumberOfRunningActions() > 0 ? 1 : 0;
        turned += std::fmod(card->getRotation(), 90.0f) != 0 ? 1 : 0;
        shrunk += card->getScale() < 0.5f ? 1 : 0;
    }
    int emitters = 0;
    for (Node* child : show->getChildren())
        emitters += dynamic_cast<ParticleSystem*>(child) != nullptr ? 1 : 0;
    if (flying != 52 || emitters != 4) {
        state.SkipWithError("the show is not at its busiest");
        director->reset();
        return;
    }
    Recording recording;
    director->getRunningScene()->visit(recording, AffineTransform::IDENTITY);
    PlainReplay plain(recording);
    CairoRenderer renderer;
    director->setRenderer(&renderer);
    bench::inTurn(
        state, [&] { director->mainLoop(0.0f); }, [&] { plain.draw(); });
    director->setRenderer(nullptr);
    director->reset();
    state.counters["cards_in_flight"] = flying;
    state.counters["turned"] = turned;
    state.counters["below_half_size"] = shrunk;
    state.counters["emitters"] = emitters;
    state.counters["draws"] = static_cast<double>(recording.draws.size());
}

}  // namespace

BENCHMARK(BM_WinAnimationBusiestFrameBesidePlainCairoReplay)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->MinTime(2.0);
