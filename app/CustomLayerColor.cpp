/*
 * Connects a layer to touches and keys, and adds subtree pausing and picture saving for the
 * screens built on it. Each init path runs the engine's set-up and then creates two listeners,
 * whose lambdas forward to virtual hooks, so a subclass overrides hooks and leaves the listeners
 * alone. A listener pointer is also its on/off state: null means off. The destructor switches both
 * off before the children go. Saving draws a node into an off-screen target, cuts out the wanted
 * part through a second target and writes that to a file.
 */
#include "app/CustomLayerColor.h"

#include <sys/stat.h>

#include "app/GenericPopUpScreen.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/Log.h"
#include "engine/RenderTexture.h"
#include "engine/Sprite.h"
#include "help/GrantPermissionPopUp.h"

namespace {

engine::EventDispatcher* dispatcher() { return engine::Director::getInstance()->getEventDispatcher(); }

// Draws the node with its own transform into a new target of its bounding box's size.
engine::RenderTexture* renderNode(engine::Node* node) {
    // The box includes the node's own scale, and the casts below drop fractions: a width of 720.9
    // gives a target 720 wide.
    const engine::Rect box = node->getBoundingBox();
    engine::RenderTexture* target =
        engine::RenderTexture::create(static_cast<int>(box.size.width), static_cast<int>(box.size.height));
    if (target == nullptr)
        return nullptr;
    target->begin();
    target->visitNode(node);
    target->end();
    return target;
}

}  // namespace

CustomLayerColor::~CustomLayerColor() {
    // Children going with this layer (a dialog's destructor) may ask for the back key
    // again; a layer being destroyed must not make a listener nobody would release.
    m_destroying = true;
    // Called while this layer is still whole and its children are still attached, so the dialog
    // code learns that its opener is going before any dialog below is removed.
    GenericPopUpScreen::openerGone(this);
    // Both listeners hold lambdas that capture this layer as a raw pointer, so they must be
    // unregistered before it is gone.
    setKeyBackEnable(false);
    setTouchEnable(false);
    unscheduleUpdate();
    unscheduleAllCallbacks();
    // Done here and not left to the base destructor, because a child's destructor may still call
    // this class's methods, which read m_destroying and the listener pointers.
    removeAllChildrenWithCleanup(true);
}

// The argument is evaluated first, so the engine's set-up has finished before any listener is
// attached. Both initWithColor overloads work the same way.
bool CustomLayerColor::init() { return listenAfterSetUp(engine::LayerColor::init()); }

bool CustomLayerColor::initWithColor(const engine::Color4B& color) {
    return listenAfterSetUp(engine::LayerColor::initWithColor(color));
}

bool CustomLayerColor::initWithColor(const engine::Color4B& color, float width, float height) {
    return listenAfterSetUp(engine::LayerColor::initWithColor(color, width, height));
}

// Failed set-up attaches nothing and passes the failure on. Running this twice is harmless, since
// a listener that exists is not created again.
bool CustomLayerColor::listenAfterSetUp(bool setUpDone) {
    if (!setUpDone)
        return false;
    setTouchEnable(true);
    setKeyBackEnable(true);
    return true;
}

void CustomLayerColor::callbackToCppWithActionAndResponse(int /*actionCode*/, std::string /*response*/) {}
void CustomLayerColor::onSaveFileCallBack(engine::RenderTexture* /*target*/, const std::string& /*filePath*/) {}
void CustomLayerColor::onPositiveButtonClicked(engine::Ref* /*sender*/) {}
void CustomLayerColor::onNegativeButtonClicked(engine::Ref* /*sender*/) {}
void CustomLayerColor::onNeutralButtonClicked(engine::Ref* /*sender*/) {}
void CustomLayerColor::onCrossButtonClicked(engine::Ref* /*sender*/) {}

// True claims the touch, and as the listener swallows, layers underneath do not get it. An
// override that returns false lets the touch go on to them.
bool CustomLayerColor::onTouchDown(engine::Touch* /*touch*/, engine::Event* /*event*/) { return true; }
void CustomLayerColor::onTouchDrag(engine::Touch* /*touch*/, engine::Event* /*event*/) {}
void CustomLayerColor::onTouchUp(engine::Touch* /*touch*/, engine::Event* /*event*/) {}
void CustomLayerColor::onKeyUp(engine::KeyCode /*keyCode*/, engine::Event* /*event*/) {}

void CustomLayerColor::setTouchEnable(bool on) {
    // Asking for a state that already holds falls through both branches and does nothing, so calls
    // need not be paired.
    if (on && m_touchListener == nullptr && !m_destroying) {
        m_touchListener = engine::EventListenerTouchOneByOne::create();
        m_touchListener->setSwallowTouches(true);
        // The hook is called through the virtual method, so a subclass's override runs without
        // registering anything itself.
        m_touchListener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) {
            return onTouchDown(touch, event);
        };
        m_touchListener->onTouchMoved = [this](engine::Touch* touch, engine::Event* event) {
            onTouchDrag(touch, event);
        };
        m_touchListener->onTouchEnded = [this](engine::Touch* touch, engine::Event* event) { onTouchUp(touch, event); };
        // A cancelled touch is the system's, not the player's: no hook hears of it.
        m_touchListener->retain();
        // Tying the listener to this layer's place in the scene graph lets layers drawn on top get
        // the touch first.
        dispatcher()->addEventListenerWithSceneGraphPriority(m_touchListener, this);
    } else if (!on && m_touchListener != nullptr) {
        // Removal comes first, while the layer's own reference still keeps the listener alive; the
        // release then balances the retain made when it was switched on.
        dispatcher()->removeEventListener(m_touchListener);
        m_touchListener->release();
        // Null marks touches as off, so a second switch-off does nothing and a later switch-on
        // builds a new listener.
        m_touchListener = nullptr;
    }
}

void CustomLayerColor::setKeyBackEnable(bool on) {
    if (on && m_keyboardListener == nullptr && !m_destroying) {
        m_keyboardListener = engine::EventListenerKeyboard::create();
        // Every released key arrives here, not just the back key, so an override of onKeyUp must
        // test the code.
        m_keyboardListener->onKeyReleased = [this](engine::KeyCode key, engine::Event* event) { onKeyUp(key, event); };
        m_keyboardListener->retain();
        dispatcher()->addEventListenerWithSceneGraphPriority(m_keyboardListener, this);
    } else if (!on && m_keyboardListener != nullptr) {
        dispatcher()->removeEventListener(m_keyboardListener);
        m_keyboardListener->release();
        m_keyboardListener = nullptr;
    }
}

void CustomLayerColor::pauseAllSchedulerAndAction(engine::Node* node) {
    if (node == nullptr)
        return;
    node->pause();
    // The list is copied, so a change to the node's children during the walk does not disturb the
    // loop.
    engine::RefVector<engine::Node> children = node->getChildren();
    for (engine::Node* child : children)
        pauseAllSchedulerAndAction(child);
}

// No record is kept of what was already paused, so a descendant paused earlier for a reason of its
// own starts again too.
void CustomLayerColor::resumeAllSchedulerAndAction(engine::Node* node) {
    if (node == nullptr)
        return;
    node->resume();
    engine::RefVector<engine::Node> children = node->getChildren();
    for (engine::Node* child : children)
        resumeAllSchedulerAndAction(child);
}

void CustomLayerColor::saveFile(engine::Node* node, const std::string& fileName, const SaveFileCallback& completion) {
    if (node == nullptr)
        return;
    engine::RenderTexture* whole = renderNode(node);
    // When the first target cannot be made, the function returns without writing and the
    // completion is not called.
    if (whole == nullptr)
        return;
    engine::RenderTexture* visible = nullptr;
    if (engine::Sprite* picture = whole->getSprite()) {
        auto* director = engine::Director::getInstance();
        const engine::Size size = director->getVisibleSize();
        const engine::Vec2 origin = director->getVisibleOrigin();
        visible = engine::RenderTexture::create(static_cast<int>(size.width), static_cast<int>(size.height));
        if (visible != nullptr) {
            picture->setAnchorPoint(engine::Vec2(0, 0));
            // With the anchor at the lower left corner, the shift moves the visible origin to the
            // target's corner: for an origin of (0, 60) the picture stands at (0, -60), and its
            // lowest 60 units fall outside.
            picture->setPosition(-origin.x, -origin.y);
            visible->begin();
            visible->visitNode(picture);
            visible->end();
        }
    }
    // Without a sprite or a second target, the uncropped picture is saved instead.
    engine::RenderTexture* target = visible != nullptr ? visible : whole;
    target->saveToFile(fileName, engine::Image::Format::PNG, true, completion);
}

void CustomLayerColor::saveFile(engine::Node* node, const std::string& fileName, const engine::Rect& rect,
                                const SaveFileCallback& completion) {
    if (node == nullptr)
        return;
    engine::RenderTexture* whole = renderNode(node);
    if (whole == nullptr)
        return;
    engine::RenderTexture* clipped = nullptr;
    if (engine::Sprite* picture = whole->getSprite()) {
        const engine::Vec2 origin = engine::Director::getInstance()->getVisibleOrigin();
        engine::log("%f,%f,%f,%f,%f,%f", origin.x, origin.y, rect.origin.x, rect.origin.y, rect.size.width,
                    rect.size.height);
        picture->setAnchorPoint(engine::Vec2(0, 0));
        // Moves the rectangle's lower left corner to the target's corner. A rectangle starting at
        // (40, 100) puts the picture at (-40, -100), and the target's size cuts off the rest.
        picture->setPosition(-rect.origin.x, -rect.origin.y);
        // This box is only logged; the size of the cut comes from the rectangle.
        const engine::Rect box = picture->getBoundingBox();
        engine::log("finalSprite %f,%f", box.size.width, box.size.height);
        clipped = engine::RenderTexture::create(static_cast<int>(rect.size.width), static_cast<int>(rect.size.height));
        if (clipped != nullptr) {
            clipped->begin();
            clipped->visitNode(picture);
            clipped->end();
        }
    }
    engine::RenderTexture* target = clipped != nullptr ? clipped : whole;
    target->saveToFile(fileName, engine::Image::Format::JPEG, true, completion);
}

bool CustomLayerColor::savedFileExists(const std::string& filePath) {
    struct stat info {};
    // The order matters: info is filled only when stat succeeds, so its fields are read after that
    // test. A folder or a file of zero bytes counts as not saved.
    return !filePath.empty() && ::stat(filePath.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0;
}

void CustomLayerColor::showGrantPermissionPopUp() {
    // Must come before the popup is added, or the walk over the children would pause the popup as
    // well.
    pauseAllSchedulerAndAction(this);
    // Keeps a back key press meant for the popup from also reaching this layer. Neither this nor
    // the pause is undone here; setKeyBackEnable(true) and resumeAllSchedulerAndAction are the
    // counterparts.
    setKeyBackEnable(false);
    if (GrantPermissionPopUp* popup = GrantPermissionPopUp::create())
        addChild(popup, 50);
}

// The parent may hold the last reference, so the layer can be destroyed inside this call; do not
// touch its members afterwards.
void CustomLayerColor::destroyInstance() { removeFromParentAndCleanup(true); }
