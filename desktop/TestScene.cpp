/*
 * Builds a small scene that exercises drawing, touch, the back key, fonts and sprite sheets
 * without the game itself. createTestScene lays everything out from the director's visible area,
 * so it has to run once the director knows its view. The pad is the live part: its listeners and
 * update change three counters, and getNodeText reports them for a dump to read. Those listeners
 * exist only between onEnter and onExit.
 */
#include "TestScene.h"

#include <algorithm>
#include <string>

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Touch.h"

namespace desktop {

namespace {

const engine::Color4B kPadRed(200, 40, 40, 255);
const engine::Color4B kPadBlue(40, 60, 200, 255);

/// The tappable pad; its node text tells a dump what it has seen.
class TapPad : public engine::LayerColor {
public:
    // Returns null when the colour layer cannot be initialised; that pad is deleted by hand
    // because it has not yet been handed to autorelease.
    static TapPad* create(float width, float height) {
        auto* pad = new TapPad();
        if (!pad->initWithColor(kPadRed, width, height)) {
            delete pad;
            return nullptr;
        }
        pad->autorelease();
        return pad;
    }

    // Tests can read this text, so its form matters: two taps, no back press and 57 frames give
    // "taps=2 backs=0 frames=57".
    std::string getNodeText() const override {
        return "taps=" + std::to_string(taps_) + " backs=" + std::to_string(backs_) +
               " frames=" + std::to_string(frames_);
    }

    // Counts the frames the engine runs, which stop while the app is in the background.
    void update(float) override { ++frames_; }

    // The callbacks capture this as a bare pointer, so the registration here and the removal in
    // onExit must stay paired.
    void onEnter() override {
        engine::LayerColor::onEnter();
        scheduleUpdate();
        auto* touch = engine::EventListenerTouchOneByOne::create();
        touch->setSwallowTouches(true);
        // Only a touch that starts on the pad is claimed.
        touch->onTouchBegan = [this](engine::Touch* t, engine::Event*) { return contains(t->getLocation()); };
        // A drag carries the pad along with the finger; only a touch that stays put is a tap.
        touch->onTouchMoved = [this](engine::Touch* t, engine::Event*) { setPosition(getPosition() + t->getDelta()); };
        touch->onTouchEnded = [this](engine::Touch* t, engine::Event*) {
            // The pad follows the finger, so the finger is usually still over it after a drag and
            // contains alone could not tell a drag from a tap. The squared travel is compared with
            // 10 squared: a move of (6, 8) gives 100 and still counts, (8, 7) gives 113 and does
            // not.
            const engine::Vec2 travel = t->getLocation() - t->getStartLocation();
            if (travel.x * travel.x + travel.y * travel.y > 100 || !contains(t->getLocation()))
                return;
            ++taps_;
            // An odd count shows blue and an even one red, so the first tap turns the pad blue.
            setColor(engine::Color3B(taps_ % 2 ? kPadBlue.r : kPadRed.r, taps_ % 2 ? kPadBlue.g : kPadRed.g,
                                     taps_ % 2 ? kPadBlue.b : kPadRed.b));
            engine::logWithTag("desktop", "test scene: tap %d", taps_);
        };
        auto* keys = engine::EventListenerKeyboard::create();
        // Back is counted on the key's release, so a press without its release leaves the count
        // alone.
        keys->onKeyReleased = [this](engine::KeyCode key, engine::Event*) {
            if (key != engine::KeyCode::KEY_BACK)
                return;
            ++backs_;
            engine::logWithTag("desktop", "test scene: back %d", backs_);
        };
        auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
        dispatcher->addEventListenerWithSceneGraphPriority(touch, this);
        dispatcher->addEventListenerWithSceneGraphPriority(keys, this);
    }

    // Without the removal, entering the scene again would add a second set of listeners and count
    // each tap twice.
    void onExit() override {
        engine::Director::getInstance()->getEventDispatcher()->removeEventListenersForTarget(this);
        engine::LayerColor::onExit();
    }

private:
    // Converting to the pad's own space keeps the test right after a drag has moved it. Points
    // exactly on an edge count as inside.
    bool contains(const engine::Vec2& world) const {
        const engine::Vec2 local = convertToNodeSpace(world);
        const engine::Size& size = getContentSize();
        return local.x >= 0 && local.y >= 0 && local.x <= size.width && local.y <= size.height;
    }

    // The counters are never reset, so they carry on when the pad leaves and enters again.
    int taps_ = 0;
    int backs_ = 0;
    int frames_ = 0;
};

}  // namespace

engine::Scene* createTestScene() {
    auto* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();

    auto* scene = engine::Scene::create();
    auto* felt = engine::LayerColor::create(engine::Color4B(20, 110, 60, 255));
    felt->setName("felt");
    scene->addChild(felt);

    // Bands at the visible area's top and bottom show where the design is cropped.
    const float band = visible.height / 10;
    auto* top = engine::LayerColor::create(engine::Color4B(240, 200, 40, 255), visible.width, band);
    top->setName("top-band");
    top->setPosition(origin.x, origin.y + visible.height - band);
    scene->addChild(top);
    auto* bottom = engine::LayerColor::create(engine::Color4B(235, 235, 235, 255), visible.width, band);
    bottom->setName("bottom-band");
    bottom->setPosition(origin);
    scene->addChild(bottom);

    // The shorter side sets the pad's size, so it fits in either orientation: 800x600 gives a side
    // of 240, placed at (280, 180) from the origin.
    const float side = std::min(visible.width, visible.height) * 0.4f;
    auto* pad = TapPad::create(side, side);
    pad->setName(kTapPadName);
    pad->setPosition(origin.x + (visible.width - side) / 2, origin.y + (visible.height - side) / 2);
    // The pad and cards are added at 1 and the title at 2, above the felt and bands.
    scene->addChild(pad, 1);

    // Text and pictures from the generated resources show fonts and sheets load.
    if (auto* title = engine::Label::createWithTTF("Kestrow desktop host", "fonts/NotoSans-Bold.ttf", band * 0.4f)) {
        title->setName("title");
        title->setColor(engine::Color3B(20, 40, 30));
        // The anchor is the label's middle, so the position below is the centre of the top band.
        title->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        title->setPosition(origin.x + visible.width / 2, origin.y + visible.height - band / 2);
        scene->addChild(title, 2);
    }
    // The sheet has to be loaded first, because the cards are looked up by frame name.
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("GamePlay/kestrow_cards_style0.plist");
    const char* const cards[] = {"Heart/heart_1_0.png", "Spade/spade_13_0.png"};
    for (int i = 0; i < 2; ++i) {
        auto* card = engine::Sprite::createWithSpriteFrameName(cards[i]);
        if (!card)
            continue;  // the sheet is missing: the host still runs
        card->setName(cards[i]);
        // The cards stand at 20% and 80% of the width and tilt in opposite directions.
        const float x = i == 0 ? visible.width * 0.2f : visible.width * 0.8f;
        card->setPosition(origin.x + x, origin.y + band * 2.5f);
        card->setRotation(i == 0 ? -8.0f : 8.0f);
        scene->addChild(card, 1);
    }
    return scene;
}

}  // namespace desktop
