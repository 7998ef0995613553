#pragma once

#include <functional>
#include <memory>

#include "engine/EventListener.h"
#include "engine/Node.h"

namespace engine {

class Label;
class Sprite;
class Touch;
namespace widgets {
struct Glide;
}

/// An on/off switch built from a mask picture (its size is the switch's size), on and
/// off pictures, a thumb and two labels; any of them may be missing. A tap flips it;
/// a drag leaves it on the side the finger ends on. Every setting of the value reports
/// a value change, a value set in code included, even when it equals the current one:
/// screens rely on that to build their rows from the switch's own handler.
class ControlSwitch : public Node {
public:
    enum class EventType { VALUE_CHANGED };
    using Callback = std::function<void(Ref* sender, EventType event)>;

    static ControlSwitch* create(Sprite* mask, Sprite* on, Sprite* off, Sprite* thumb, Label* onLabel = nullptr,
                                 Label* offLabel = nullptr);
    ControlSwitch();
    ~ControlSwitch() override;
    bool initWithSprites(Sprite* mask, Sprite* on, Sprite* off, Sprite* thumb, Label* onLabel, Label* offLabel);

    /// Sets the value and reports it; animated, the thumb glides to its side.
    void setOn(bool on, bool animated = false);
    bool isOn() const { return _on; }
    /// The handler of value changes (one; a new one replaces it).
    void addValueChangedListener(const Callback& callback) { _callback = callback; }

    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }
    /// Whether the thumb is still gliding after an animated change.
    bool isAnimating() const;

    Sprite* getThumbSprite() const { return _thumb; }
    Sprite* getOnSprite() const { return _onSprite; }
    Sprite* getOffSprite() const { return _offSprite; }
    Label* getOnLabel() const { return _onLabel; }
    Label* getOffLabel() const { return _offLabel; }

    /// The touch steps, as its listener calls them.
    bool onTouchBegan(Touch* touch);
    void onTouchMoved(Touch* touch);
    void onTouchEnded(Touch* touch);
    void onTouchCancelled(Touch* touch);

    void onExit() override;

private:
    Vec2 thumbPlace(bool on) const;
    void showState(bool animated);
    bool isInside(const Vec2& worldPoint) const;

    Sprite* _mask = nullptr;
    Sprite* _onSprite = nullptr;
    Sprite* _offSprite = nullptr;
    Sprite* _thumb = nullptr;
    Label* _onLabel = nullptr;
    Label* _offLabel = nullptr;
    Callback _callback;
    RefPtr<EventListenerTouchOneByOne> _listener;
    std::unique_ptr<widgets::Glide> _glide;
    bool _on = true;
    bool _enabled = true;
    bool _tracking = false;
    bool _moved = false;
};

}  // namespace engine
