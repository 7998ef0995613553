#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>

#include "engine/Color.h"
#include "engine/Geometry.h"
#include "engine/Ref.h"

namespace engine {

class Action;
class Renderer;
class Touch;

/// A node of the scene graph: a transform, a look, children, actions and timers.
///
/// Every node honours its anchor point: the position is where the anchor lies in the
/// parent's space, and scale and rotation turn about it. With the anchor ignored for
/// position, the position is the node's lower-left corner (scale and rotation still
/// turn about the anchor). Rotation is in degrees, clockwise. Opacity and colour do not
/// reach the children unless cascading is switched on.
class Node : public Ref {
public:
    /// The tag a node has until one is set.
    static constexpr int INVALID_TAG = -1;
    /// A repeat count that never runs out.
    static constexpr unsigned int REPEAT_FOREVER = 0xfffffffeu;

    /// A new, autoreleased plain node.
    static Node* create();
    Node();
    ~Node() override;
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    /// The plain set-up; subclasses extend it. Returns whether it succeeded.
    virtual bool init();

    // --- transform -----------------------------------------------------------
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return _position; }
    void setPositionX(float x) { setPosition(Vec2(x, _position.y)); }
    void setPositionY(float y) { setPosition(Vec2(_position.x, y)); }
    float getPositionX() const { return _position.x; }
    float getPositionY() const { return _position.y; }
    /// Anchor as a fraction of the content size: (0, 0) lower left, (1, 1) upper right.
    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return _anchorPoint; }
    /// The anchor in points of the content size.
    const Vec2& getAnchorPointInPoints() const { return _anchorPointInPoints; }
    /// With true the position places the lower-left corner instead of the anchor.
    virtual void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return _ignoreAnchorPointForPosition; }
    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return _contentSize; }
    /// Sets both scales.
    virtual void setScale(float scale);
    void setScale(float scaleX, float scaleY) {
        setScaleX(scaleX);
        setScaleY(scaleY);
    }
    /// The uniform scale; the x scale when the two differ.
    float getScale() const { return _scaleX; }
    virtual void setScaleX(float scaleX);
    virtual void setScaleY(float scaleY);
    float getScaleX() const { return _scaleX; }
    float getScaleY() const { return _scaleY; }
    /// Rotation in degrees, clockwise.
    virtual void setRotation(float degrees);
    float getRotation() const { return _rotation; }

    // --- look ----------------------------------------------------------------
    virtual void setVisible(bool visible);
    bool isVisible() const { return _visible; }
    virtual void setOpacity(std::uint8_t opacity);
    std::uint8_t getOpacity() const { return _realOpacity; }
    /// The opacity drawn: the node's own, times its parent's when the parent cascades.
    std::uint8_t getDisplayedOpacity() const { return _displayedOpacity; }
    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return _realColor; }
    const Color3B& getDisplayedColor() const { return _displayedColor; }
    /// Whether the node's opacity multiplies into its children's.
    virtual void setCascadeOpacityEnabled(bool enabled);
    bool isCascadeOpacityEnabled() const { return _cascadeOpacityEnabled; }
    /// Whether the node's colour multiplies into its children's.
    virtual void setCascadeColorEnabled(bool enabled);
    bool isCascadeColorEnabled() const { return _cascadeColorEnabled; }
    /// Recomputes the displayed opacity from the parent's and passes it on when cascading.
    virtual void updateDisplayedOpacity(std::uint8_t parentOpacity);
    /// Recomputes the displayed colour from the parent's and passes it on when cascading.
    virtual void updateDisplayedColor(const Color3B& parentColor);

    // --- identity ------------------------------------------------------------
    virtual void setTag(int tag) { _tag = tag; }
    int getTag() const { return _tag; }
    virtual void setName(const std::string& name) { _name = name; }
    const std::string& getName() const { return _name; }
    /// The text the node shows, for nodes that show one (labels); empty otherwise.
    virtual std::string getNodeText() const { return std::string(); }

    // --- tree ----------------------------------------------------------------
    /// Adds a child at z 0 (or the given z and tag); the parent retains it.
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    /// Detaches from the parent; clean-up stops the subtree's actions and timers.
    virtual void removeFromParent();
    virtual void removeFromParentAndCleanup(bool cleanup);
    virtual void removeChild(Node* child, bool cleanup = true);
    virtual void removeChildByTag(int tag, bool cleanup = true);
    virtual void removeChildByName(const std::string& name, bool cleanup = true);
    virtual void removeAllChildren();
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    /// The first direct child with the tag, or none.
    Node* getChildByTag(int tag) const;
    /// The first direct child with the name, or none.
    Node* getChildByName(const std::string& name) const;
    /// The children in draw order: local z, then order of arrival.
    const RefVector<Node>& getChildren() const { return _children; }
    std::size_t getChildrenCount() const { return _children.size(); }
    Node* getParent() const { return _parent; }
    /// Draw order among siblings; a change also makes the node the latest arrival of its z.
    virtual void setLocalZOrder(int z);
    int getLocalZOrder() const { return _localZOrder; }
    /// Gives a child a new z (as the child's setLocalZOrder does).
    virtual void reorderChild(Node* child, int localZOrder);
    /// Tie-breaker among siblings of equal z: later arrivals draw on top.
    std::uint64_t getOrderOfArrival() const { return _orderOfArrival; }
    /// Stops the actions and timers of the node and its subtree.
    virtual void cleanup();

    // --- space ---------------------------------------------------------------
    /// The rectangle of the content in the parent's space, scale and rotation included.
    Rect getBoundingBox() const;
    AffineTransform getNodeToParentTransform() const;
    AffineTransform getParentToNodeTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    /// As convertToNodeSpace, measured from the anchor point.
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    /// As convertToWorldSpace, for a point measured from the anchor point.
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    /// The touch's location in the node's space.
    Vec2 convertTouchToNodeSpace(const Touch* touch) const;
    /// The rectangle the node draws in, in its own space: its content, or for a label the
    /// box of its laid-out text.
    virtual Rect getDrawnRect() const;
    /// The axis-aligned rectangle the drawn rectangle covers on the window after every
    /// transform of the node and its ancestors, in frame pixels: origin at the top-left
    /// corner, y growing downward, as touches and screenshots count them.
    Rect getWindowBox() const { return getWindowBoxOf(getDrawnRect()); }
    /// As getWindowBox, for a rectangle of the node's space.
    Rect getWindowBoxOf(const Rect& local) const;
    /// Whether the node is drawn as far as visibility goes: it and every ancestor are visible.
    bool isVisibleWithAncestors() const;

    // --- life cycle ----------------------------------------------------------
    /// Called when the node joins the running scene; resumes it.
    virtual void onEnter();
    /// Called after onEnter once the node's scene is shown.
    virtual void onEnterTransitionDidFinish();
    /// Called when the node leaves the running scene; pauses it.
    virtual void onExit();
    /// Whether the node is part of the running scene.
    bool isRunning() const { return _running; }
    /// Stops the node's timers, actions and input listeners (not its children's).
    virtual void pause();
    /// Lets the node's timers, actions and input listeners run again (once it is in the running scene).
    virtual void resume();
    /// Whether the node is held by pause() or by having left the running scene.
    bool isPaused() const { return _paused; }

    // --- actions -------------------------------------------------------------
    /// Starts the action on this node and returns it.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    /// The first running action with the tag, or none.
    Action* getActionByTag(int tag) const;
    std::size_t getNumberOfRunningActions() const;

    // --- timers --------------------------------------------------------------
    using TimerCallback = std::function<void(float)>;
    /// Runs the callback every interval (0: every frame), repeat + 1 times, first after delay
    /// (or after one interval when delay is 0). Scheduling a key again changes its interval.
    void schedule(const TimerCallback& callback, float interval, unsigned int repeat, float delay,
                  const std::string& key);
    /// Runs the callback every interval, forever.
    void schedule(const TimerCallback& callback, float interval, const std::string& key);
    /// Runs the callback every frame.
    void schedule(const TimerCallback& callback, const std::string& key);
    /// Runs the callback once after the delay.
    void scheduleOnce(const TimerCallback& callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    /// Stops every timer of the node, the per-frame update included.
    void unscheduleAllCallbacks();
    /// Calls update(dt) every frame.
    void scheduleUpdate();
    void unscheduleUpdate();
    /// The per-frame hook started by scheduleUpdate.
    virtual void update(float dt);

    /// Member-function timers, keyed by the member function itself.
    template <typename T>
    void schedule(void (T::*selector)(float), float interval = 0.0f, unsigned int repeat = REPEAT_FOREVER,
                  float delay = 0.0f) {
        T* self = static_cast<T*>(this);
        schedule([self, selector](float dt) { (self->*selector)(dt); }, interval, repeat, delay, selectorKey(selector));
    }
    template <typename T>
    void scheduleOnce(void (T::*selector)(float), float delay) {
        schedule(selector, 0.0f, 0, delay);
    }
    template <typename T>
    void unschedule(void (T::*selector)(float)) {
        unschedule(selectorKey(selector));
    }
    template <typename T>
    bool isScheduled(void (T::*selector)(float)) const {
        return isScheduled(selectorKey(selector));
    }

    // --- drawing -------------------------------------------------------------
    /// Draws the node and its visible subtree: children below z 0, the node, the rest.
    virtual void visit(Renderer& renderer, const AffineTransform& parentToWorld);
    /// Draws the node itself; nothing for a plain node.
    virtual void draw(Renderer& renderer, const AffineTransform& nodeToWorld);

    /// A free slot for the game's own pointer; the node never owns it.
    void setUserData(void* data) { _userData = data; }
    void* getUserData() const { return _userData; }

protected:
    /// The key a member-function timer is stored under.
    template <typename F>
    static std::string selectorKey(F selector) {
        std::string key("selector:");
        char bytes[sizeof(F)];
        std::memcpy(bytes, &selector, sizeof(F));
        key.append(bytes, sizeof(F));
        return key;
    }

private:
    void insertChild(Node* child, int localZOrder);
    void detachChild(Node* child, bool cleanup);
    void sortChildren();
    void updateCascadeOpacity();
    void updateCascadeColor();

    Vec2 _position;
    Vec2 _anchorPoint;
    Vec2 _anchorPointInPoints;
    Size _contentSize;
    float _scaleX = 1.0f;
    float _scaleY = 1.0f;
    float _rotation = 0.0f;
    bool _ignoreAnchorPointForPosition = false;

    bool _visible = true;
    std::uint8_t _realOpacity = 255;
    std::uint8_t _displayedOpacity = 255;
    Color3B _realColor = Color3B::WHITE;
    Color3B _displayedColor = Color3B::WHITE;
    bool _cascadeOpacityEnabled = false;
    bool _cascadeColorEnabled = false;

    int _tag = INVALID_TAG;
    std::string _name;
    int _localZOrder = 0;
    std::uint64_t _orderOfArrival = 0;
    Node* _parent = nullptr;
    RefVector<Node> _children;
    bool _running = false;
    bool _paused = false;
    void* _userData = nullptr;
};

}  // namespace engine
