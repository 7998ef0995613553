/*
 * Drives CustomLayerColor through a running scene: the fixture sends touches and back keys and
 * moves time forward, and the tests then read what arrived. ProbeLayer stands in for both screens
 * and popups, counting the calls to its hooks. A test usually gets its base layer from screen()
 * and adds popups as children with a higher z order, so that they are offered a touch first. The
 * pause, picture and permission tests also need time to pass before their results can be checked.
 */
#include "app/CustomLayerColor.h"

#include <gtest/gtest.h>
#include <string>

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/RenderTexture.h"
#include "engine/Scene.h"
#include "help/GrantPermissionPopUp.h"
#include "kit/ShellScreenFixture.h"

namespace {

/// A base layer that counts what reaches its hooks.
class ProbeLayer : public CustomLayerColor {
public:
    // The claims argument is stored after construction, as the kit's factory is called without
    // arguments.
    static ProbeLayer* create(bool claims = true) {
        ProbeLayer* layer = kit::createTransparentLayer<ProbeLayer>();
        layer->claims = claims;
        return layer;
    }
    // The return value decides whether layers beneath see the touch. The count goes up either way,
    // so a layer that lets a touch through still shows that it was asked.
    bool onTouchDown(engine::Touch*, engine::Event*) override {
        ++downs;
        return claims;
    }
    void onTouchDrag(engine::Touch*, engine::Event*) override { ++drags; }
    void onTouchUp(engine::Touch*, engine::Event*) override { ++ups; }
    void onKeyUp(engine::KeyCode key, engine::Event*) override {
        if (key == engine::KeyCode::KEY_BACK)
            ++backs;
    }
    bool claims = true;
    int downs = 0, drags = 0, ups = 0, backs = 0;
};

// A design taller than the visible area: a 768 x 1024 frame shows 640 x 853 of 640 x 1136.
class BaseLayerTest : public kit::ShellScreenTest {
protected:
    // The width sets the scale, 768 / 640 = 1.2, which leaves 1024 / 1.2 = 853 units of height in
    // view.
    BaseLayerTest() : ShellScreenTest(engine::Size(768, 1024), engine::Size(640, 1136)) {}

    // The layer is made and added to the scene on the first call; later calls return the same one,
    // so tests may call this freely.
    ProbeLayer* screen() {
        if (screen_ == nullptr) {
            screen_ = ProbeLayer::create();
            scene()->addChild(screen_);
        }
        return screen_;
    }
    ProbeLayer* screen_ = nullptr;
    const engine::Vec2 centre{320, 568};
};

TEST_F(BaseLayerTest, ListenersSwitchOnAndOffOnce) {
    ProbeLayer* layer = screen();
    ASSERT_TRUE(layer->isTouchEnabled());
    ASSERT_TRUE(layer->isKeyBackEnabled());
    layer->setTouchEnable(true);  // already on: still one listener
    tap(centre);
    EXPECT_EQ(layer->downs, 1);
    EXPECT_EQ(layer->ups, 1);

    layer->setTouchEnable(false);
    layer->setTouchEnable(false);  // already off: nothing
    tap(centre);
    EXPECT_EQ(layer->downs, 1);

    // Switching off twice and on once brings the key back, so the setting is a plain on or off and
    // not a count.
    layer->setKeyBackEnable(false);
    layer->setKeyBackEnable(false);
    pressBack();
    EXPECT_EQ(layer->backs, 0);
    layer->setKeyBackEnable(true);
    pressBack();
    EXPECT_EQ(layer->backs, 1);
}

// A cancel ends the touch without onTouchUp, so a layer that starts something in onTouchDown
// cannot rely on onTouchUp to finish it.
TEST_F(BaseLayerTest, CancelledTouchEndsInNoHook) {
    ProbeLayer* layer = screen();
    touchDown(centre);
    touchMove(centre + engine::Vec2(5, 5));
    touchCancel(centre);
    EXPECT_EQ(layer->downs, 1);
    EXPECT_EQ(layer->drags, 1);
    EXPECT_EQ(layer->ups, 0);
}

TEST_F(BaseLayerTest, ClaimedTouchNeverReachesTheScreenBeneath) {
    ProbeLayer* popup = ProbeLayer::create();  // fully transparent, over the whole window
    screen()->addChild(popup, 10);
    tap(centre);
    EXPECT_EQ(popup->downs, 1);
    // The popup claims by default, and being transparent does not stop it from doing so.
    EXPECT_EQ(screen()->downs, 0);
    // A layer that does not claim lets the touch through.
    popup->claims = false;
    tap(centre);
    EXPECT_EQ(screen()->downs, 1);
}

TEST_F(BaseLayerTest, BackKeyReachesOnlyThePopupOnceTheOpenerSwitchesItsOff) {
    ProbeLayer* popup = ProbeLayer::create();
    screen()->addChild(popup, 10);
    pressBack();
    EXPECT_EQ(popup->backs, 1);
    EXPECT_EQ(screen()->backs, 1);  // keys are never claimed
    // Since a key goes to every listening layer, the opener has to switch its own off, or one
    // press would act on both layers.
    screen()->setKeyBackEnable(false);
    pressBack();
    EXPECT_EQ(popup->backs, 2);
    EXPECT_EQ(screen()->backs, 1);
}

TEST_F(BaseLayerTest, PausedSubtreeStandsStillWhileAPopupAddedLaterRuns) {
    ProbeLayer* popupBefore = ProbeLayer::create();
    screen()->addChild(popupBefore, 10);
    engine::Node* card = engine::Node::create();
    screen()->addChild(card);
    int ticks = 0;
    // The timer and the movement show separately that schedulers and actions both stop.
    card->schedule([&ticks](float) { ++ticks; }, 0.1f, "tick");
    card->runAction(engine::MoveTo::create(1.0f, engine::Vec2(100, 0)));

    // The pause covers the subtree as it is at this call. popupBefore is already in it and stops;
    // popupAfter joins later and runs.
    CustomLayerColor::pauseAllSchedulerAndAction(screen());
    ProbeLayer* popupAfter = ProbeLayer::create();
    popupAfter->runAction(engine::FadeTo::create(0.5f, 0));
    screen()->addChild(popupAfter, 20);
    advance(1.0);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(card->getPosition(), engine::Vec2(0, 0));
    EXPECT_EQ(popupAfter->getOpacity(), 0);
    tap(centre);
    pressBack();
    EXPECT_EQ(popupAfter->downs, 1);
    EXPECT_EQ(popupAfter->backs, 1);
    // Counters never go below zero, so a sum of 0 means that each of them is 0.
    EXPECT_EQ(popupBefore->downs + popupBefore->backs + screen()->downs + screen()->backs, 0);

    // It has to go before the last tap, because at z order 20 it would claim the touch ahead of
    // popupBefore.
    popupAfter->removeFromParent();
    CustomLayerColor::resumeAllSchedulerAndAction(screen());
    advance(1.0);
    EXPECT_GT(ticks, 0);
    // The move takes one second and made no progress while paused, so the full second after
    // resuming brings it exactly to its end.
    EXPECT_EQ(card->getPosition(), engine::Vec2(100, 0));
    tap(centre);
    EXPECT_EQ(popupBefore->downs, 1);
}

TEST_F(BaseLayerTest, SavedPicturesHaveTheVisibleOrTheAskedSize) {
    ProbeLayer* layer = screen();
    layer->setColor(engine::Color3B(200, 30, 30));
    layer->setOpacity(255);
    struct Saved {
        std::string path;
        bool called = false;
    } whole, clipped;
    layer->saveFile(layer, "whole.png", [&whole](engine::RenderTexture*, const std::string& path) {
        whole = {path, true};
    });
    // Fractions of the asked size are dropped, not rounded: 100.7 x 50.2 gives a picture of 100 x
    // 50.
    layer->saveFile(layer, "part.jpg", engine::Rect(10, 20, 100.7f, 50.2f),
                    [&clipped](engine::RenderTexture*, const std::string& path) {
                        clipped = {path, true};
                    });
    // The results are read after a frame has run. The callbacks write into whole and clipped by
    // reference, so both must still exist by then.
    step(1.0f / 60);
    ASSERT_TRUE(whole.called);
    ASSERT_TRUE(clipped.called);
    engine::Image image;
    ASSERT_TRUE(image.initWithImageFile(whole.path));
    const engine::Size visible = director()->getVisibleSize();
    EXPECT_EQ(image.getWidth(), static_cast<int>(visible.width));
    EXPECT_EQ(image.getHeight(), static_cast<int>(visible.height));
    // Shows that the picture takes the visible height, about 853, and not the design's 1136.
    EXPECT_LT(image.getHeight(), 1136);
    engine::Image part;
    ASSERT_TRUE(part.initWithImageFile(clipped.path));
    EXPECT_EQ(part.getWidth(), 100);
    EXPECT_EQ(part.getHeight(), 50);
    EXPECT_EQ(part.getFileType(), engine::Image::Format::JPEG);
    EXPECT_TRUE(CustomLayerColor::savedFileExists(clipped.path));
}

// The callback runs on failure too, so being called does not prove that there is a picture. A
// caller has to ask savedFileExists about the reported path before using it.
TEST_F(BaseLayerTest, AFailedSaveStillCallsBackWithNoFileToShare) {
    bool called = false;
    std::string reported;
    // A folder already holds the file's name, so the write cannot succeed.
    ASSERT_TRUE(engine::FileUtils::getInstance()->createDirectory(dir.file("shot.png")));
    screen()->saveFile(screen(), "shot.png", [&](engine::RenderTexture*, const std::string& path) {
        called = true;
        reported = path;
    });
    step(1.0f / 60);
    EXPECT_TRUE(called);
    EXPECT_FALSE(CustomLayerColor::savedFileExists(reported));
}

TEST_F(BaseLayerTest, PermissionPopupHoldsTheLayerUntilItCloses) {
    ProbeLayer* layer = screen();
    int ticks = 0;
    layer->schedule([&ticks](float) { ++ticks; }, 0.1f, "tick");
    layer->showGrantPermissionPopUp();
    // Stops the test here if there is no child, since the next line reads the first one.
    ASSERT_EQ(layer->getChildrenCount(), 1u);
    auto* popup = dynamic_cast<GrantPermissionPopUp*>(layer->getChildren().at(0));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getLocalZOrder(), 50);
    advance(0.5);
    // The timer is due every 0.1 seconds, so half a second without a tick shows that the layer is
    // paused.
    EXPECT_EQ(ticks, 0);
    EXPECT_FALSE(layer->isKeyBackEnabled());
    pressBack();
    // A step of zero seconds lets the closing finish without giving the timer any time.
    step(0);
    EXPECT_EQ(layer->getChildrenCount(), 0u);
    EXPECT_TRUE(layer->isKeyBackEnabled());
    // Closing the popup must also resume the layer's timer, not just its back key.
    advance(0.5);
    EXPECT_GT(ticks, 0);
}

}  // namespace
