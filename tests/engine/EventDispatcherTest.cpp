/*
 * Checks which listeners get a touch or a key, and in what order. Recorder layers, each with a
 * touch and a key listener, write to one shared log, so a test builds a tree of them, sends input
 * through the fixture and compares the log. A layer's claims flag decides whether it accepts a
 * touch at its start, and that in turn decides who hears the moves, the end or the cancel. Later
 * tests change the tree or the listeners while a touch is under way.
 */
#include "engine/EventDispatcher.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "engine/EventListener.h"
#include "engine/Layer.h"
#include "engine/Touch.h"
#include "kit/SceneFixture.h"

using namespace engine;

namespace {

/// A layer with a touch listener and a key listener that write what they get to a shared log.
class Recorder : public Layer {
public:
    // The layer comes back autoreleased, so the caller owns nothing and must add it to a parent
    // before the next frame drains the pool. The log is held by reference and has to outlive the
    // layer.
    static Recorder* make(const std::string& name, std::vector<std::string>& log, bool claims = true) {
        auto* layer = new Recorder(name, log, claims);
        layer->init();
        layer->autorelease();
        return layer;
    }

    bool init() override {
        Layer::init();
        // Swallowing is on from the start, so a recorder that claims a touch hides it from those
        // below. Tests that want sharing turn it off.
        touch = EventListenerTouchOneByOne::create();
        touch->setSwallowTouches(true);
        touch->onTouchBegan = [this](Touch* t, Event*) {
            note("began", t);
            // Read at each touch, not fixed at creation, so a test can change its mind between two
            // drags.
            return claims;
        };
        touch->onTouchMoved = [this](Touch* t, Event*) { note("moved", t); };
        touch->onTouchEnded = [this](Touch* t, Event*) { note("ended", t); };
        touch->onTouchCancelled = [this](Touch* t, Event*) { note("cancelled", t); };
        // Tying the listener to this node makes its turn follow the node's place in the scene, and
        // ends its registration with the node.
        dispatcher()->addEventListenerWithSceneGraphPriority(touch, this);
        keys = EventListenerKeyboard::create();
        keys->onKeyReleased = [this](KeyCode key, Event*) {
            _log.push_back(_name + " key " + std::to_string(static_cast<int>(key)));
        };
        dispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
        return true;
    }

    static EventDispatcher* dispatcher() { return Director::getInstance()->getEventDispatcher(); }

    // Plain pointers that own nothing, there so that tests can change a listener after it is
    // registered.
    EventListenerTouchOneByOne* touch = nullptr;
    EventListenerKeyboard* keys = nullptr;
    bool claims;

private:
    Recorder(std::string name, std::vector<std::string>& log, bool claimsTouches)
        : claims(claimsTouches), _name(std::move(name)), _log(log) {}
    // Gives entries such as "above moved 20,10"; %g prints whole coordinates without a decimal
    // point, which keeps the expected strings short.
    void note(const char* what, Touch* t) {
        char at[48];
        std::snprintf(at, sizeof at, " %g,%g", t->getLocation().x, t->getLocation().y);
        _log.push_back(_name + " " + what + at);
    }
    std::string _name;
    std::vector<std::string>& _log;
};

// GoogleTest builds a new fixture object for each test, so the log starts out empty.
class EventDispatcherTest : public kit::SceneFixture {
protected:
    std::vector<std::string> log;
};

}  // namespace

TEST_F(EventDispatcherTest, TopmostIsOfferedFirstAndChildrenBeforeParents) {
    // screen (z 0) holds a button; a popup at z 10 lies above it; a backdrop at z -1 below.
    auto* screen = Recorder::make("screen", log, false);
    auto* button = Recorder::make("button", log, false);
    auto* popup = Recorder::make("popup", log, false);
    auto* backdrop = Recorder::make("backdrop", log, false);
    auto* late = Recorder::make("late", log, false);
    scene()->addChild(screen);
    screen->addChild(button);
    scene()->addChild(popup, 10);
    screen->addChild(backdrop, -1);
    scene()->addChild(late);  // same z as screen, arrived later: drawn above it
    // All five decline, so the touch passes through the whole tree and the log shows the complete
    // order. The backdrop is a child of the screen but comes after it, because of its negative z.
    tap(Vec2(1, 1));
    const std::vector<std::string> expected = {"popup began 1,1", "late began 1,1", "button began 1,1",
                                               "screen began 1,1", "backdrop began 1,1"};
    EXPECT_EQ(log, expected);
}

TEST_F(EventDispatcherTest, ClaimedTouchSwallowsAndStaysWithItsClaimer) {
    auto* below = Recorder::make("below", log, true);
    auto* above = Recorder::make("above", log, true);
    scene()->addChild(below);
    scene()->addChild(above, 5);
    // Two steps from x = 10 to 30 give moves at 20 and 30, and the touch ends where the last move
    // was.
    drag(Vec2(10, 10), Vec2(30, 10), 2);
    const std::vector<std::string> expected = {"above began 10,10", "above moved 20,10", "above moved 30,10",
                                               "above ended 30,10"};
    EXPECT_EQ(log, expected);

    // Without swallowing the touch goes on down, and each claimer gets its own moves.
    log.clear();
    // Both layers claim, so each later phase is delivered twice, in the same front-to-back order
    // as the start.
    above->touch->setSwallowTouches(false);
    drag(Vec2(1, 1), Vec2(2, 2), 1);
    const std::vector<std::string> shared = {"above began 1,1", "below began 1,1", "above moved 2,2",
                                             "below moved 2,2", "above ended 2,2", "below ended 2,2"};
    EXPECT_EQ(log, shared);

    // One that declines the touch at began hears nothing more of it.
    log.clear();
    // Swallowing counts only together with a claim: above is asked first and refuses, so below is
    // still offered the touch.
    above->touch->setSwallowTouches(true);
    above->claims = false;
    drag(Vec2(1, 1), Vec2(2, 2), 1);
    const std::vector<std::string> declined = {"above began 1,1", "below began 1,1", "below moved 2,2",
                                               "below ended 2,2"};
    EXPECT_EQ(log, declined);
}

TEST_F(EventDispatcherTest, CancelledTouchReachesOnlyItsClaimer) {
    auto* below = Recorder::make("below", log, true);
    auto* above = Recorder::make("above", log, false);
    scene()->addChild(below);
    scene()->addChild(above, 5);
    touchDown(Vec2(3, 4));
    // The cancel comes at another place than the start, which shows that the listener sees the
    // touch's latest position.
    touchCancel(Vec2(5, 6));
    const std::vector<std::string> expected = {"above began 3,4", "below began 3,4", "below cancelled 5,6"};
    EXPECT_EQ(log, expected);
    // A cancelled touch is forgotten at once, so its id is free for the next one.
    EXPECT_FALSE(director()->getEventDispatcher()->isTouchActive(0));
    // A listener without a cancel hook (the base layer's) just lets the touch go.
    log.clear();
    below->touch->onTouchCancelled = nullptr;
    touchDown(Vec2(1, 1));
    touchCancel(Vec2(1, 1));
    touchUp(Vec2(1, 1));  // no such touch any more
    EXPECT_EQ(log, (std::vector<std::string>{"above began 1,1", "below began 1,1"}));
    // Every touch still down can be taken away at once, as when the app leaves the screen.
    log.clear();
    // Two fingers are down and only below has claimed them. The other layer therefore logs two
    // starts but no cancel, and the cancels come in the order of the ids.
    below->touch->onTouchCancelled = [&](Touch* t, Event*) { log.push_back("cancel " + std::to_string(t->getId())); };
    touchDown(Vec2(1, 1), 0);
    touchDown(Vec2(2, 2), 1);
    director()->getEventDispatcher()->cancelAllTouches();
    EXPECT_FALSE(director()->getEventDispatcher()->isTouchActive(0));
    EXPECT_FALSE(director()->getEventDispatcher()->isTouchActive(1));
    EXPECT_EQ(log, (std::vector<std::string>{"above began 1,1", "below began 1,1", "above began 2,2", "below began 2,2",
                                             "cancel 0", "cancel 1"}));
}

TEST_F(EventDispatcherTest, PausedNodesHearNothingButScenePauseStillDelivers) {
    auto* screen = Recorder::make("screen", log, true);
    auto* popup = Recorder::make("popup", log, true);
    scene()->addChild(screen);
    screen->addChild(popup);
    // The popup lies in front and would claim the touch; while it is paused, the touch goes on to
    // its parent.
    popup->pause();
    tap(Vec2(0, 0));
    pressBack();
    // The 6 is the number of the key code that pressBack releases.
    EXPECT_EQ(log, (std::vector<std::string>{"screen began 0,0", "screen ended 0,0", "screen key 6"}));
    popup->resume();
    log.clear();
    // The director's pause freezes time, not input.
    director()->pause();
    tap(Vec2(0, 0));
    pressBack();
    // The popup swallows the touch, so the screen gets none of it, but keys are not swallowed and
    // reach both.
    EXPECT_EQ(log, (std::vector<std::string>{"popup began 0,0", "popup ended 0,0", "popup key 6", "screen key 6"}));
}

TEST_F(EventDispatcherTest, BackKeyReachesEveryEnabledListener) {
    auto* home = Recorder::make("home", log, true);
    auto* menu = Recorder::make("menu", log, true);
    auto* dialog = Recorder::make("dialog", log, true);
    scene()->addChild(home);
    home->addChild(menu);
    menu->addChild(dialog);
    // Switches off this one listener; the dialog below it in the tree must still get the key.
    menu->keys->setEnabled(false);
    pressBack();
    EXPECT_EQ(log, (std::vector<std::string>{"dialog key 6", "home key 6"}));
    // A node outside the running scene hears nothing.
    log.clear();
    // Passing false leaves the clean-up out, so the silence checked here comes from the node's
    // place outside the scene.
    dialog->removeFromParentAndCleanup(false);
    pressBack();
    EXPECT_EQ(log, (std::vector<std::string>{"home key 6"}));
}

TEST_F(EventDispatcherTest, ListenersMayBeAddedAndRemovedDuringDelivery) {
    auto* a = Recorder::make("a", log, false);
    auto* b = Recorder::make("b", log, false);
    auto* c = Recorder::make("c", log, false);
    scene()->addChild(c);
    scene()->addChild(b);
    scene()->addChild(a);
    // Declared outside the callback so that the new listener is still held after the callback has
    // returned.
    RefPtr<EventListenerTouchOneByOne> added;
    // a, offered first, removes b's listener, removes c from the scene and adds a new listener.
    a->touch->onTouchBegan = [&](Touch*, Event*) {
        log.push_back("a began");
        Recorder::dispatcher()->removeEventListener(b->touch);
        c->removeFromParent();
        added = EventListenerTouchOneByOne::create();
        added->onTouchBegan = [&](Touch*, Event*) {
            log.push_back("added began");
            return false;
        };
        Recorder::dispatcher()->addEventListenerWithSceneGraphPriority(added.get(), a);
        return false;
    };
    touchDown(Vec2(0, 0));
    touchUp(Vec2(0, 0));
    // Changes made during delivery count at once for removals: neither b nor c is offered this
    // touch. The added listener has to wait for the next touch.
    EXPECT_EQ(log, (std::vector<std::string>{"a began"}));
    advanceFrames(1);  // c is gone now
    log.clear();
    // With its own hook gone a's first listener stays silent, so the line expected below can come
    // only from the added one, which hangs on the same node.
    a->touch->onTouchBegan = nullptr;
    tap(Vec2(0, 0));
    EXPECT_EQ(log, (std::vector<std::string>{"added began"}));
}

TEST_F(EventDispatcherTest, TouchKnowsItsStartPreviousAndCurrentPlaces) {
    auto* layer = Recorder::make("layer", log, true);
    scene()->addChild(layer);
    std::vector<std::string> seen;
    // Only the move hook is replaced. The start still goes through the recorder's own hook, which
    // claims the touch; without that no moves would arrive.
    layer->touch->onTouchMoved = [&](Touch* t, Event* e) {
        char text[160];
        std::snprintf(text, sizeof text, "id %d start %g,%g prev %g,%g now %g,%g target %d", t->getId(),
                      t->getStartLocation().x, t->getStartLocation().y, t->getPreviousLocation().x,
                      t->getPreviousLocation().y, t->getLocation().x, t->getLocation().y,
                      e->getCurrentTarget() == layer);
        seen.push_back(text);
    };
    touchDown(Vec2(10, 20), 3);
    touchMove(Vec2(15, 20), 3);
    touchMove(Vec2(15, 40), 3);
    touchUp(Vec2(15, 40), 3);
    // At the first move the previous place is the start. At the second it is where the first move
    // ended, while the start stays at 10,20.
    EXPECT_EQ(seen, (std::vector<std::string>{"id 3 start 10,20 prev 10,20 now 15,20 target 1",
                                              "id 3 start 10,20 prev 15,20 now 15,40 target 1"}));
}

TEST_F(EventDispatcherTest, DestroyedNodeTakesItsListenersAlong) {
    auto* layer = Recorder::make("layer", log, true);
    scene()->addChild(layer);
    // One touch listener and one key listener, both registered when the layer was made.
    EXPECT_EQ(Recorder::dispatcher()->getListenerCount(), 2u);
    // The touch is claimed and still down when the layer goes, so the dispatcher is left with a
    // touch whose claimer no longer exists.
    touchDown(Vec2(0, 0));
    layer->removeFromParent();
    advanceFrames(1);  // the layer is destroyed in the drain
    EXPECT_EQ(Recorder::dispatcher()->getListenerCount(), 0u);
    // Neither this end nor the key may reach the destroyed layer, so the log keeps its single
    // entry.
    touchUp(Vec2(0, 0));
    pressBack();
    EXPECT_EQ(log, (std::vector<std::string>{"layer began 0,0"}));
}
