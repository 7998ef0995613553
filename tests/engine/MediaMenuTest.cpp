/*
 * Simulated touches drive a menu item and a button, and each control writes what happens to it
 * into a string log that the tests compare as a whole. Both fixtures place the control on a layer
 * whose listener claims touches, so an entry "layer" shows that the control let a touch go by. The
 * touch tables restore the control's ordinary state, apply a change where the row has one, clear
 * the log and then send the touches.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "kit/SceneFixture.h"

using namespace engine;

namespace {

using Log = std::vector<std::string>;

// An image item that writes down the steps the menu calls, as the game's button overrides them.
class RecordingItem : public MenuItemSprite {
public:
    // The log is set before init because the overrides write through it without a null check. If
    // init fails the item is deleted by hand, as it has not been handed to the autorelease pool
    // yet.
    static RecordingItem* create(Log* log) {
        auto* item = new RecordingItem();
        item->log = log;
        LayerColor* look = LayerColor::create(Color4B(255, 255, 255, 255), 50, 50);
        if (!item->initWithNormalSprite(look, nullptr, nullptr, [log](Ref*) { log->push_back("callback"); })) {
            delete item;
            return nullptr;
        }
        item->autorelease();
        return item;
    }
    void selected() override {
        log->push_back("selected");
        MenuItemSprite::selected();
    }
    void unselected() override {
        log->push_back("unselected");
        MenuItemSprite::unselected();
    }
    void activate() override {
        log->push_back("activate");
        MenuItemSprite::activate();
    }
    Log* log = nullptr;
};

// The layer under the menu: it claims every touch offered to it.
LayerColor* claimingLayer(Log* log) {
    LayerColor* layer = LayerColor::create(Color4B(0, 0, 0, 0));
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [log](Touch*, Event*) {
        log->push_back("layer");
        return true;
    };
    // Scene graph priority ties the listener to the layer's place in the tree, so the menu or
    // button above it is asked first and the layer gets what they refuse.
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, layer);
    return layer;
}

class MediaMenu : public kit::SceneFixture {
protected:
    void SetUp() override {
        kit::SceneFixture::SetUp();
        LayerColor* layer = claimingLayer(&log);
        scene()->addChild(layer);
        item = RecordingItem::create(&log);
        item->setPosition(Vec2(100, 100));
        menu = Menu::createWithItem(item);
        layer->addChild(menu);
        advanceFrames(1);
    }
    Log log;
    RecordingItem* item = nullptr;
    Menu* menu = nullptr;
};

// (110, 90) lies 10 from the item's position on each axis, within the half side of 25 of its 50 x
// 50 look.
const Vec2 kOn(110, 90), kOff(300, 300);

}  // namespace

TEST_F(MediaMenu, TouchRulesPressReleaseAndActivate) {
    const struct {
        const char* name;
        std::function<void()> prepare;
        std::function<void()> touches;
        Log expected;
    } cases[] = {
        {"tap on the item", nullptr, [this]() { tap(kOn); }, {"selected", "unselected", "activate", "callback"}},
        {"slide off and lift there",
         nullptr,
         [this]() {
             touchDown(kOn);
             touchMove(kOff);
             touchUp(kOff);
         },
         {"selected", "unselected"}},
        {"slide off and back on",
         nullptr,
         [this]() {
             touchDown(kOn);
             touchMove(kOff);
             // Leaving the item has already unselected it. Coming back selects it again, which
             // makes the release count as a tap, so the log holds two selected/unselected pairs
             // before "activate".
             touchMove(kOn);
             touchUp(kOn);
         },
         {"selected", "unselected", "selected", "unselected", "activate", "callback"}},
        {"lifted off without a move",
         nullptr,
         [this]() {
             touchDown(kOn);
             // No move came first, so the release has to check its own position: it unselects the
             // item without activating it.
             touchUp(kOff);
         },
         {"selected", "unselected"}},
        {"cancelled by the system",
         nullptr,
         [this]() {
             touchDown(kOn);
             touchCancel(kOn);
         },
         {"selected", "unselected"}},
        {"begins beside the item", nullptr, [this]() { tap(kOff); }, {"layer"}},
        {"disabled item", [this]() { item->setEnabled(false); }, [this]() { tap(kOn); }, {"layer"}},
        {"hidden item", [this]() { item->setVisible(false); }, [this]() { tap(kOn); }, {"layer"}},
        {"paused menu", [this]() { menu->pause(); }, [this]() { tap(kOn); }, {"layer"}},
        {"disabled menu", [this]() { menu->setEnabled(false); }, [this]() { tap(kOn); }, {"layer"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Rows share one item and menu, so changes made by a former row are undone first.
        // Otherwise the item left disabled by one row would make the hidden and paused rows pass
        // for the wrong reason.
        item->setEnabled(true);
        item->setVisible(true);
        menu->resume();
        menu->setEnabled(true);
        if (c.prepare)
            c.prepare();
        // Clearing after the preparation keeps steps the setters may cause out of the comparison.
        log.clear();
        c.touches();
        EXPECT_EQ(log, c.expected);
        EXPECT_FALSE(item->isSelected());
    }
}

TEST_F(MediaMenu, ReplacedCallbackGetsTheItemAsSenderAndMayCloseTheMenu) {
    Ref* sender = nullptr;
    // This takes the place of the callback given at creation, so "callback" no longer reaches the
    // log. It removes the menu while the menu is still handling the release, so menu and item must
    // stay alive until activation has returned.
    item->setCallback([&](Ref* s) {
        sender = s;
        menu->removeFromParent();
    });
    tap(kOn);
    // Compared as addresses only, because the removal may have dropped the last reference to the
    // menu and its item.
    EXPECT_EQ(sender, item);
    log.clear();
    tap(kOn);
    EXPECT_EQ(log, Log{"layer"});
}

TEST_F(MediaMenu, RemovedMidTouchTakesTheNextTouchWhenBack) {
    // Removal gives up the layer's reference, and this one keeps the menu alive until it is added
    // again.
    RefPtr<Menu> keep(menu);
    Node* layer = menu->getParent();
    touchDown(kOn);
    menu->removeFromParentAndCleanup(false);
    // The touch ends while the menu is off the tree. If the menu went on waiting for that release,
    // it would turn down the next tap and the layer would log it instead.
    touchUp(kOn);
    layer->addChild(menu);
    log.clear();
    tap(kOn);
    EXPECT_EQ(log, (Log{"selected", "unselected", "activate", "callback"}));
}

TEST_F(MediaMenu, ImageItemShowsTheLookOfItsState) {
    TextureCache::getInstance()->removeTextureForKey("test:look");
    Image white;
    std::vector<unsigned char> px(8 * 8 * 4, 255);
    ASSERT_TRUE(white.initWithRawData(px.data(), 8, 8));
    Texture2D* texture = TextureCache::getInstance()->addImage(white, "test:look");
    Sprite* normal = Sprite::createWithTexture(texture);
    Sprite* pressed = Sprite::createWithTexture(texture);
    Sprite* disabled = Sprite::createWithTexture(texture);
    MenuItemSprite* button = MenuItemSprite::create(normal, pressed, disabled);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getContentSize().width, 8);
    // One digit for each look in the order normal, pressed, disabled, so "010" means that just the
    // pressed look is visible.
    const auto shown = [&]() {
        std::string s;
        for (Sprite* look : {normal, pressed, disabled})
            s += look->isVisible() ? "1" : "0";
        return s;
    };
    EXPECT_EQ(shown(), "100");
    button->selected();
    EXPECT_EQ(shown(), "010");
    button->unselected();
    button->setEnabled(false);
    EXPECT_EQ(shown(), "001");
    button->setEnabled(true);
    // Replacing a look puts the new one in its place.
    Sprite* other = Sprite::createWithTexture(texture);
    button->setSelectedImage(other);
    EXPECT_EQ(button->getSelectedImage(), other);
    // Setting the new look detaches the old one. It can still be read here because no frame has
    // drained the autorelease pool since it was created.
    EXPECT_EQ(pressed->getParent(), nullptr);
    button->selected();
    EXPECT_TRUE(other->isVisible());
    EXPECT_FALSE(normal->isVisible());
    EXPECT_EQ(MenuItemImage::create("no-such-picture.png", ""), nullptr);
}

namespace {

class MediaButton : public kit::SceneFixture {
protected:
    void SetUp() override {
        kit::SceneFixture::SetUp();
        LayerColor* layer = claimingLayer(&log);
        scene()->addChild(layer);
        button = ui::Button::create();
        // The button has no picture to take a size from, so the 100 x 40 set next gives its touch
        // area: x 150 to 250 and y 180 to 220 around (200, 200).
        button->setScale9Enabled(true);
        button->setContentSize(Size(100, 40));
        button->setPosition(Vec2(200, 200));
        button->setTag(1);
        button->addTouchEventListener([this](Ref* sender, ui::Widget::TouchEventType type) {
            EXPECT_EQ(sender, button);
            // Indexed by the event type's number, so the names must keep the order of the enum.
            static const char* names[] = {"BEGAN", "MOVED", "ENDED", "CANCELED"};
            log.push_back(names[static_cast<int>(type)]);
        });
        layer->addChild(button);
        advanceFrames(1);
    }
    Log log;
    ui::Button* button = nullptr;
};

}  // namespace

TEST_F(MediaButton, ReportsBeganMovedAndEndedOrCanceledAheadOfItsLayer) {
    const Vec2 on(230, 210), off(400, 400);
    const struct {
        const char* name;
        std::function<void()> prepare;
        std::function<void()> touches;
        Log expected;
    } cases[] = {
        {"tap", nullptr, [&]() { tap(on); }, {"BEGAN", "ENDED"}},
        {"lifted elsewhere",
         nullptr,
         [&]() {
             touchDown(on);
             touchMove(off);
             // The move off the button is still reported as MOVED, and the lift outside ends the
             // touch as CANCELED instead of ENDED.
             touchUp(off);
         },
         {"BEGAN", "MOVED", "CANCELED"}},
        {"moved about on it",
         nullptr,
         [&]() {
             touchDown(on);
             touchMove(on + Vec2(5, 5));
             touchUp(on);
         },
         {"BEGAN", "MOVED", "ENDED"}},
        {"system cancel",
         nullptr,
         [&]() {
             touchDown(on);
             touchCancel(on);
         },
         {"BEGAN", "CANCELED"}},
        {"beside it", nullptr, [&]() { tap(off); }, {"layer"}},
        {"disabled", [this]() { button->setEnabled(false); }, [&]() { tap(on); }, {"layer"}},
        {"paused with its subtree", [this]() { button->pause(); }, [&]() { tap(on); }, {"layer"}},
        {"touch off", [this]() { button->setTouchEnabled(false); }, [&]() { tap(on); }, {"layer"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        button->setEnabled(true);
        button->resume();
        button->setTouchEnabled(true);
        if (c.prepare)
            c.prepare();
        log.clear();
        c.touches();
        EXPECT_EQ(log, c.expected);
    }
}

TEST_F(MediaButton, RemovedMidTouchTakesTheNextTouchWhenBack) {
    RefPtr<ui::Button> keep(button);
    Node* layer = button->getParent();
    touchDown(Vec2(230, 210));
    button->removeFromParentAndCleanup(false);
    // The release comes while the button has no parent. A press left open here would stop it from
    // reporting the tap that follows.
    touchUp(Vec2(230, 210));
    layer->addChild(button);
    log.clear();
    tap(Vec2(230, 210));
    EXPECT_EQ(log, (Log{"BEGAN", "ENDED"}));
}

TEST_F(MediaButton, PressedZoomGrowsThePictureNotTheButton) {
    TextureCache::getInstance()->removeTextureForKey("test:button");
    Image picture;
    std::vector<unsigned char> px(20 * 10 * 4, 200);
    ASSERT_TRUE(picture.initWithRawData(px.data(), 20, 10));
    SpriteFrameCache::getInstance()->addSpriteFrame(
        SpriteFrame::createWithTexture(TextureCache::getInstance()->addImage(picture, "test:button"),
                                       Rect(0, 0, 20, 10)),
        "popup_button2.png");
    // The PLIST type makes the button look the name up among the sprite frames, where the 20 x 10
    // frame was just added, instead of opening a file.
    ui::Button* b = ui::Button::create("popup_button2.png", "", "", ui::TextureResType::PLIST);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->getContentSize().width, 20);
    b->setPressedActionEnabled(true);
    b->setScale(0.7f);
    b->setPosition(Vec2(500, 500));
    Label* caption = Label::createWithSystemFont("yes", "", 12);
    caption->setTag(230);
    b->addChild(caption);
    scene()->addChild(b);
    advanceFrames(1);
    EXPECT_EQ(b->getChildByTag(230), caption);
    touchDown(Vec2(500, 500));
    // 0.2 s lets the zoom run to its end. It scales the picture inside the button to 1.1 and
    // leaves the button's own scale at 0.7.
    advance(0.2);
    EXPECT_FLOAT_EQ(b->getRendererNormal()->getScale(), 1.1f);
    EXPECT_FLOAT_EQ(b->getScale(), 0.7f);
    touchUp(Vec2(500, 500));
    advance(0.2);
    EXPECT_FLOAT_EQ(b->getRendererNormal()->getScale(), 1.0f);
    SpriteFrameCache::getInstance()->removeSpriteFrameByName("popup_button2.png");
}
