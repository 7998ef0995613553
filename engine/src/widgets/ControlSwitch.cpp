/*
 * Runs a two-state switch put together from optional sprites and labels. A touch goes through
 * onTouchBegan, onTouchMoved and onTouchEnded, with _tracking marking one in progress and _moved
 * telling a drag from a tap. Both outcomes end in setOn(), which stores the state, has showState()
 * swap the visible parts and start the thumb's glide, and then reports the change. The glide is a
 * step scheduled under one key, so a new change takes the place of one still running.
 */
#include "engine/ControlSwitch.h"

#include <cmath>

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "media/Create.h"
#include "media/TouchListening.h"
#include "widgets/Glide.h"
#include "widgets/Hit.h"

namespace engine {

namespace {
constexpr float kThumbSeconds = 0.2f;
// Straight-line distance from where the touch began; reaching it exactly already makes a drag.
constexpr float kTapSlop = 7.0f;
const char* const kGlideKey = "switch.glide";
}  // namespace

ControlSwitch::ControlSwitch() : _glide(std::make_unique<widgets::Glide>()) {}

ControlSwitch::~ControlSwitch() {
    if (_listener)
        Director::getInstance()->getEventDispatcher()->removeEventListener(_listener.get());
}

ControlSwitch* ControlSwitch::create(Sprite* mask, Sprite* on, Sprite* off, Sprite* thumb, Label* onLabel,
                                     Label* offLabel) {
    return media::createWith<ControlSwitch>(
        [&](ControlSwitch* s) { return s->initWithSprites(mask, on, off, thumb, onLabel, offLabel); });
}

bool ControlSwitch::initWithSprites(Sprite* mask, Sprite* on, Sprite* off, Sprite* thumb, Label* onLabel,
                                    Label* offLabel) {
    if (!Node::init())
        return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    _mask = mask;
    _onSprite = on;
    _offSprite = off;
    _thumb = thumb;
    _onLabel = onLabel;
    _offLabel = offLabel;
    // The mask gives the switch its size; without one the on picture does, then the off one.
    Size size(0, 0);
    // A sprite of zero width is passed over too, and the next one gets to set the size.
    for (Sprite* s : {mask, on, off})
        if (s && size.width <= 0)
            size = s->getContentSize();
    setContentSize(size);
    const Vec2 centre(size.width / 2, size.height / 2);
    // Child order is drawing order, with the thumb on top. A missing part still uses up its
    // number, so the thumb gets 5 whether or not there are labels.
    int z = 0;
    for (Node* part : std::initializer_list<Node*>{on, off, mask, onLabel, offLabel, thumb}) {
        if (!part) {
            ++z;
            continue;
        }
        part->setAnchorPoint(Vec2(0.5f, 0.5f));
        part->setPosition(centre);
        addChild(part, z++);
    }
    // The mask only shapes the switch; its picture is not shown over the track.
    if (mask)
        mask->setVisible(false);
    if (onLabel)
        onLabel->setPosition(Vec2(size.width * 0.25f, centre.y));
    if (offLabel)
        offLabel->setPosition(Vec2(size.width * 0.75f, centre.y));
    _listener = media::listenToTouches(this, true);
    showState(false);
    return true;
}

// The thumb's centre stays half a thumb in from the edge, so its picture ends flush with the
// switch. With a switch 80 wide and a thumb 30 wide, x is 15 when off and 65 when on.
Vec2 ControlSwitch::thumbPlace(bool on) const {
    const Size& size = getContentSize();
    const float half = _thumb ? _thumb->getBoundingBox().size.width / 2 : 0.0f;
    return Vec2(on ? size.width - half : half, size.height / 2);
}

void ControlSwitch::showState(bool animated) {
    if (_onSprite)
        _onSprite->setVisible(_on);
    if (_offSprite)
        _offSprite->setVisible(!_on);
    if (_onLabel)
        _onLabel->setVisible(_on);
    if (_offLabel)
        _offLabel->setVisible(!_on);
    if (!_thumb)
        return;
    // A glide still running would move the thumb again on its next step, so it goes before either
    // branch.
    unschedule(kGlideKey);
    if (!animated) {
        _glide->active = false;
        _thumb->setPosition(thumbPlace(_on));
        return;
    }
    // Starts from wherever the thumb is now, so a flip in mid-glide turns back without a jump.
    _glide->start(_thumb->getPosition(), thumbPlace(_on), kThumbSeconds);
    schedule(
        [this](float dt) {
            _thumb->setPosition(_glide->step(dt));
            if (!_glide->active)
                unschedule(kGlideKey);
        },
        kGlideKey);
}

bool ControlSwitch::isAnimating() const { return _glide->active; }

// The callback fires on each call, even if the state stays the same, and for calls from code as
// well as touches.
void ControlSwitch::setOn(bool on, bool animated) {
    _on = on;
    showState(animated);
    RefPtr<ControlSwitch> keep(this);
    if (_callback)
        _callback(this, EventType::VALUE_CHANGED);
}

bool ControlSwitch::isInside(const Vec2& worldPoint) const {
    return widgets::containsWorldPoint(*this, worldPoint, getContentSize());
}

bool ControlSwitch::onTouchBegan(Touch* touch) {
    if (_tracking || !_enabled)
        return false;
    if (!widgets::isShownInTree(this))
        return false;
    if (!isInside(touch->getLocation()))
        return false;
    _tracking = true;
    _moved = false;
    return true;
}

void ControlSwitch::onTouchMoved(Touch* touch) {
    if (!_tracking)
        return;
    const Vec2 travel = touch->getLocation() - touch->getStartLocation();
    // _moved stays set until the next touch, so a finger that wanders off and returns is still
    // dragging.
    if (std::hypot(travel.x, travel.y) >= kTapSlop)
        _moved = true;
}

void ControlSwitch::onTouchEnded(Touch* touch) {
    if (!_tracking)
        return;
    // Cleared before setOn(), so its callback finds the switch free for a new touch.
    _tracking = false;
    if (!_moved) {
        setOn(!_on, true);
        return;
    }
    // A drag picks the half where the finger was lifted, whatever the state was: on a switch 80
    // wide, x of 40 or more means on.
    const float x = convertToNodeSpace(touch->getLocation()).x;
    setOn(x >= getContentSize().width / 2, true);
}

void ControlSwitch::onTouchCancelled(Touch*) { _tracking = false; }

// A stale _tracking would make onTouchBegan refuse touches once the switch is back in a scene.
void ControlSwitch::onExit() {
    _tracking = false;
    Node::onExit();
}

}  // namespace engine
