#pragma once

#include <functional>
#include <string>

#include "app/ActionCodeReceiver.h"
#include "engine/Event.h"
#include "engine/Geometry.h"
#include "engine/Layer.h"

namespace engine {
class EventListenerKeyboard;
class EventListenerTouchOneByOne;
class RenderTexture;
class Touch;
}  // namespace engine

/// The base layer of every screen and popup: a swallowing one-touch listener and a
/// back-key listener bound to virtual hooks, the action-code callback, the four
/// answer hooks the generic dialog calls on its opener, pausing a whole subtree, and
/// saving a node as a picture file.
class CustomLayerColor : public engine::LayerColor, public ActionCodeReceiver {
public:
    /// What saveFile calls after its write: the render target and the file's full path.
    using SaveFileCallback = std::function<void(engine::RenderTexture*, const std::string&)>;

    ~CustomLayerColor() override;

    /// Plain set-up: the engine's default colour and size, then touches and the back key on.
    bool init() override;
    /// The colour over the whole window, then touches and the back key on.
    bool initWithColor(const engine::Color4B& color) override;
    /// The colour over the given size, then touches and the back key on.
    bool initWithColor(const engine::Color4B& color, float width, float height) override;

    /// Receives one action code and its text; empty here.
    void callbackToCppWithActionAndResponse(int actionCode, std::string response) override;
    /// A completion hook for saveFile; empty here (screens pass their own completion).
    virtual void onSaveFileCallBack(engine::RenderTexture* target, const std::string& filePath);
    /// The generic dialog's answers, called on its opener with the dialog as sender; empty here.
    virtual void onPositiveButtonClicked(engine::Ref* sender);
    virtual void onNegativeButtonClicked(engine::Ref* sender);
    virtual void onNeutralButtonClicked(engine::Ref* sender);
    virtual void onCrossButtonClicked(engine::Ref* sender);

    /// Touch began; claims every touch here.
    virtual bool onTouchDown(engine::Touch* touch, engine::Event* event);
    /// Touch moved; nothing here.
    virtual void onTouchDrag(engine::Touch* touch, engine::Event* event);
    /// Touch ended; nothing here.
    virtual void onTouchUp(engine::Touch* touch, engine::Event* event);
    /// Key released (the back key is code 6); nothing here.
    virtual void onKeyUp(engine::KeyCode keyCode, engine::Event* event);

    /// Switches this layer's own touch listener on or off.
    void setTouchEnable(bool on);
    /// Switches this layer's own back-key listener on or off.
    void setKeyBackEnable(bool on);
    bool isTouchEnabled() const { return m_touchListener != nullptr; }
    bool isKeyBackEnabled() const { return m_keyboardListener != nullptr; }

    /// Pauses the timers, actions and input listeners of the node and of every descendant.
    static void pauseAllSchedulerAndAction(engine::Node* node);
    /// Resumes the timers, actions and input listeners of the node and of every descendant.
    static void resumeAllSchedulerAndAction(engine::Node* node);

    /// Renders the part of the node inside the visible area into a PNG-requested file
    /// of the writable folder. The completion runs after the write, also a failed one:
    /// check savedFileExists before handing the file on.
    void saveFile(engine::Node* node, const std::string& fileName, const SaveFileCallback& completion);
    /// Renders one rectangle of the node into a JPEG-requested file; completion as above.
    void saveFile(engine::Node* node, const std::string& fileName, const engine::Rect& rect,
                  const SaveFileCallback& completion);
    /// Whether a file saveFile reported is really there and not empty.
    static bool savedFileExists(const std::string& filePath);

    /// Pauses this layer, switches its back key off and opens the storage-permission popup.
    void showGrantPermissionPopUp();
    /// Removes this layer from its parent with clean-up.
    void destroyInstance();

protected:
    CustomLayerColor() = default;

private:
    bool listenAfterSetUp(bool setUpDone);

    engine::EventListenerKeyboard* m_keyboardListener = nullptr;
    engine::EventListenerTouchOneByOne* m_touchListener = nullptr;
    bool m_destroying = false;
};
