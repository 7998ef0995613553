// One drawn frame of the win animation at its busiest, 2.9 s in, on the real play
// screen at 640 x 1136: a dealt game's 52 cards laid home on the foundations, the
// win found as a player's last move finds it, then all 52 cards in flight on
// their spirals (each running its path, turn, shrink and end spin) and the first
// burst's four suit emitters over the screen's table, bars, buttons and labels,
// through the cairo renderer. Beside it in every iteration, the baseline: plain
// cairo and pango replaying the same draws, recorded from the same frame (the
// same pictures, transforms, alphas and cairo's filter choice: bilinear, or its
// averaging filter below half size; the same laid-out texts). The frames are
// drawn with no time passing, so every frame is the same one; the engine's frame
// is held to the replay's picture.
#include <benchmark/benchmark.h>
#include <cairo.h>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "FrameDifference.h"
#include "Paired.h"
#include "app/Common.h"
#include "app/GameManager.h"
#include "app/LanguageManager.h"
#include "app/LayerTag.h"
#include "endgame/SpiralCards.h"
#include "engine/CairoRenderer.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Layer.h"
#include "engine/ParticleSystem.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/SettingsStore.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture2D.h"
#include "engine/TexturePiece.h"
#include "media/TextLayout.h"
#include "table/CardCodes.h"
#include "table/CardPictures.h"
#include "table/GameHandler.h"
#include "table/GamePlayScene.h"

using namespace engine;

namespace {

constexpr int kFrameW = 640, kFrameH = 1136;
constexpr float kCardScale = 0.68f;
const std::string kArt = std::string(KESTROW_RESOURCES_DIR) + "/GamePlay";

const std::string kResources = KESTROW_RESOURCES_DIR;

// The stored settings and the writable folder in a folder of the benchmark's own,
// the art under the game's search paths and its sheets loaded, as a launch has them.
struct GameFiles {
    GameFiles() {
        char name[] = "/tmp/kestrow-bench-XXXXXX";
        if (mkdtemp(name))
            folder = name;
        engine::SettingsStore::getInstance()->setFilePath(folder + "/settings.txt");
        FileUtils* files = FileUtils::getInstance();
        files->setWritablePath(folder);
        files->setResourceRootPath(kResources);
        files->setSearchPaths({"fonts", "BackgroundImg", "GamePlay", "Languages", "HomeScreen", "Sound", "SideMenu",
                               "SideMenu/green", "Solution", "Miscellenious", "Settings", "achievement", "gameover",
                               "leaderboard", "StatsScreen", "howtoplay", "avtar", folder});
        for (const char* sheet : {"kestrow_cards_style0.plist", "misc.plist", "bg_green.plist", "bg_grey.plist",
                                  "bg_red.plist", "bgs.plist", "arrows_buttons.plist", "gameover.plist"})
            loaded = SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet) && loaded;
    }
    ~GameFiles() {
        if (!folder.empty())
            std::system(("rm -rf " + folder).c_str());
    }
    std::string folder;
    bool loaded = true;
};

// The play screen of deal 164 with every card laid home, its win found; null
// when the screen or its cards are not there.
GamePlayScene* wonPlayScreen() {
    Common::IS_SPLASH = false;
    Common::IS_RANDOM_DEAL = false;
    Common::CURRENT_THEME = 1;
    LanguageManager::getInstance()->setLanguageFile("en");
    GameManager::getInstance()->setHasShownHowToPlayPopUpFirstTime(true);
    GameManager::getInstance()->setHasShownEducateHint(true);
    GameManager::getInstance()->setHasComeThroughDeepLinking(false);
    GameHandler* board = GameHandler::getInstance();
    board->clearBoard();
    Director* director = Director::getInstance();
    director->runWithScene(GamePlayScene::scene(164, true));
    for (int frame = 0; frame < 60; ++frame)
        director->mainLoop(1.0f / 60);
    auto* screen = dynamic_cast<GamePlayScene*>(director->getRunningScene()->getChildByTag(LayerTag::kGamePlay));
    if (!screen || board->foundations.size() != 4)
        return nullptr;
    for (Foundation* foundation : board->foundations) {
        // Top card first: the king, down to the ace the foundation takes first.
        std::vector<CardFace> faces;
        for (int rank = 13; rank >= 1; --rank)
            faces.push_back(CardFace{foundation->cardType, rank});
        const RefVector<Card> cards = board->cardsOf(faces);
        if (cards.size() != 13)
            return nullptr;
        // Laid as a move lays them, each checked for the game's end as it lands.
        board->placeCardsToNewFoundation(screen->getTableLayer(), true, foundation->pileId, cards, false);
    }
    return screen;
}

// One frame's draws as the renderer is handed them, in device pixels.
class Recording : public Renderer {
public:
    enum class Kind { RECT, PICTURE, TEXT, PATH };
    struct Draw {
        cairo_matrix_t toDevice;
        Kind kind = Kind::RECT;
        // A rectangle of colour, or a text's colour.
        Rect rect;
        Color4B color;
        // A piece of a picture.
        RefPtr<Texture2D> texture;
        cairo_surface_t* surface = nullptr;
        TexturePiece piece;
        // A laid-out text (the label holds it while nothing changes).
        const media::TextLayout* text = nullptr;
        // A path.
        std::vector<Vec2> points;
        bool closed = false;
        Color4F fill, border;
        float borderWidth = 0;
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
        d.texture = piece.texture;
        d.surface = piece.texture->getSurface(Color3B(piece.color.r, piece.color.g, piece.color.b),
                                              piece.effect == GLProgram::Effect::GREY);
        d.piece = piece;
        d.piece.kept = nullptr;
        d.kind = Kind::PICTURE;
        draws.push_back(d);
    }
    void drawText(const AffineTransform& nodeToWorld, const media::TextLayout& text, const Color4B& color,
                  KeptCopy*) override {
        Draw d;
        d.toDevice = toDevice(nodeToWorld);
        d.kind = Kind::TEXT;
        d.text = &text;
        d.color = color;
        draws.push_back(d);
    }
    void drawPath(const AffineTransform& nodeToWorld, const Vec2* points, std::size_t count, bool closed,
                  const Color4F& fill, float borderWidth, const Color4F& border) override {
        Draw d;
        d.toDevice = toDevice(nodeToWorld);
        d.kind = Kind::PATH;
        d.points.assign(points, points + count);
        d.closed = closed;
        d.fill = fill;
        d.borderWidth = borderWidth;
        d.border = border;
        draws.push_back(d);
    }
    void beginStencil() override { ++stencils; }

    int stencils = 0;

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
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_paint(cr);
        for (const Recording::Draw& d : _recording.draws) {
            cairo_save(cr);
            cairo_set_matrix(cr, &d.toDevice);
            switch (d.kind) {
            case Recording::Kind::PICTURE:
                paint(cr, d);
                break;
            case Recording::Kind::TEXT:
                show(cr, d);
                break;
            case Recording::Kind::PATH:
                stroke(cr, d);
                break;
            default:
                fill(cr, d);
            }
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
    static void show(cairo_t* cr, const Recording::Draw& d) {
        cairo_translate(cr, 0, d.text->height());
        cairo_scale(cr, 1, -1);
        cairo_set_source_rgba(cr, d.color.r / 255.0, d.color.g / 255.0, d.color.b / 255.0, d.color.a / 255.0);
        d.text->draw(cr);
    }
    static void stroke(cairo_t* cr, const Recording::Draw& d) {
        if (d.points.empty())
            return;
        cairo_move_to(cr, d.points[0].x, d.points[0].y);
        for (size_t i = 1; i < d.points.size(); ++i)
            cairo_line_to(cr, d.points[i].x, d.points[i].y);
        if (d.closed)
            cairo_close_path(cr);
        if (d.closed && d.fill.a > 0) {
            cairo_set_source_rgba(cr, d.fill.r, d.fill.g, d.fill.b, d.fill.a);
            cairo_fill_preserve(cr);
        }
        if (d.borderWidth > 0 && d.border.a > 0) {
            cairo_set_source_rgba(cr, d.border.r, d.border.g, d.border.b, d.border.a);
            cairo_set_line_width(cr, d.borderWidth);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            cairo_stroke(cr);
        }
        cairo_new_path(cr);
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

public:
    cairo_surface_t* frame() const { return _frame; }
};

// The win show among the screen's children, or null.
SpiralCards* showOf(Node* screen) {
    for (Node* child : screen->getChildren())
        if (auto* show = dynamic_cast<SpiralCards*>(child))
            return show;
    return nullptr;
}

void BM_WinAnimationBusiestFrameBesidePlainCairoReplay(benchmark::State& state) {
    Common::CURRENT_ORIENTATION = 1;
    Director* director = Director::getInstance();
    director->reset();
    director->setFrameSize(kFrameW, kFrameH);
    director->setDesignResolutionSize(kFrameW, kFrameH, ResolutionPolicy::NO_BORDER);
    GameFiles files;
    GamePlayScene* screen = files.loaded ? wonPlayScreen() : nullptr;
    if (!screen) {
        state.SkipWithError("the game's art is not built");
        director->reset();
        return;
    }
    // The win is found on the frame after the last card lands; the show starts a moment later.
    SpiralCards* show = nullptr;
    for (int frame = 0; frame < 600 && !(show && show->isStarted()); ++frame) {
        director->mainLoop(1.0f / 60);
        show = showOf(screen);
    }
    if (!show || !show->isStarted()) {
        state.SkipWithError("the win show did not start");
        director->reset();
        return;
    }
    for (int frame = 0; frame < 174; ++frame)  // 2.9 s
        director->mainLoop(1.0f / 60);
    int flying = 0, turned = 0, shrunk = 0;
    for (Sprite* card : show->getCards()) {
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
    if (recording.stencils > 0) {
        state.SkipWithError("the replay draws no stencils");
        director->reset();
        return;
    }
    PlainReplay plain(recording);
    CairoRenderer renderer;
    director->setRenderer(&renderer);
    bench::inTurn(
        state, [&] { director->mainLoop(0.0f); }, [&] { plain.draw(); });
    const bench::Difference d = bench::differenceOf(renderer.getFrameSurface(), plain.frame());
    if (d.meanPerChannel > 2 || d.farPixels > 100)
        state.SkipWithError("the engine's frame is not the replay's picture");
    director->setRenderer(nullptr);
    director->reset();
    GameHandler::getInstance()->clearBoard();
    state.counters["cards_in_flight"] = flying;
    state.counters["turned"] = turned;
    state.counters["below_half_size"] = shrunk;
    state.counters["emitters"] = emitters;
    state.counters["draws"] = static_cast<double>(recording.draws.size());
    state.counters["mean_difference"] = d.meanPerChannel;
    state.counters["pixels_over_48"] = d.farPixels;
}

}  // namespace

BENCHMARK(BM_WinAnimationBusiestFrameBesidePlainCairoReplay)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->MinTime(2.0);
