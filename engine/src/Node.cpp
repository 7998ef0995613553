/*
 * The scene tree: a node keeps its children sorted in drawing order, places itself relative to its
 * parent, and multiplies its colour and opacity by what the parent passes down. A child added to a
 * running node enters at once, and a running child exits before it is detached. Timers, actions
 * and event listeners are held by the Director's managers under the node's pointer; the node
 * pauses and resumes them together as it exits and enters. Drawing goes through visit, which hands
 * the accumulated transform down the tree.
 */
#include "engine/Node.h"

#include <algorithm>

#include "engine/ActionManager.h"
#include "engine/Actions.h"
#include "engine/Assert.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Renderer.h"
#include "engine/Scheduler.h"
#include "engine/Touch.h"

namespace engine {
namespace {

// Arrival numbers grow across the whole process, so a child re-added or re-ordered
// later always sorts after the siblings of its z that arrived before it.
std::uint64_t nextOrderOfArrival() {
    static std::uint64_t counter = 0;
    return ++counter;
}

// Arrival numbers are unique, so two different siblings never compare equal and their order is
// fully determined.
bool drawsBefore(const Node* left, const Node* right) {
    if (left->getLocalZOrder() != right->getLocalZOrder())
        return left->getLocalZOrder() < right->getLocalZOrder();
    return left->getOrderOfArrival() < right->getOrderOfArrival();
}

// Shares the key space of the node's other timers: a timer scheduled on the same node under this
// string is the same timer as the one from scheduleUpdate.
const char* const kUpdateKey = "engine.update";

}  // namespace

Node* Node::create() { return createWithInit<Node>(); }

Node::Node() = default;

Node::~Node() {
    // A node can die with listeners, actions or timers still registered (or never
    // initialised at all); nothing may keep pointing at it.
    Director* director = Director::getInstance();
    director->getEventDispatcher()->removeEventListenersForTarget(this);
    director->getActionManager()->removeAllActionsFromTarget(this);
    director->getScheduler()->unscheduleAllForTarget(this);
    // A child that somebody else has retained outlives this node, so its back pointer must not be
    // left dangling.
    for (Node* child : _children)
        child->_parent = nullptr;
}

bool Node::init() { return true; }

void Node::setPosition(const Vec2& position) { _position = position; }

void Node::setAnchorPoint(const Vec2& anchor) {
    _anchorPoint = anchor;
    // Derived from size and anchor, so both setters recompute it: a 200 x 100 node with anchor
    // (0.5, 0.5) gets (100, 50).
    _anchorPointInPoints = Vec2(_contentSize.width * anchor.x, _contentSize.height * anchor.y);
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) { _ignoreAnchorPointForPosition = ignore; }

void Node::setContentSize(const Size& size) {
    _contentSize = size;
    _anchorPointInPoints = Vec2(size.width * _anchorPoint.x, size.height * _anchorPoint.y);
}

void Node::setScale(float scale) {
    _scaleX = scale;
    _scaleY = scale;
}

void Node::setScaleX(float scaleX) { _scaleX = scaleX; }

void Node::setScaleY(float scaleY) { _scaleY = scaleY; }

void Node::setRotation(float degrees) { _rotation = degrees; }

void Node::setVisible(bool visible) { _visible = visible; }

void Node::setOpacity(std::uint8_t opacity) {
    _realOpacity = opacity;
    // A parent that does not cascade counts as fully opaque, as does having no parent. Only the
    // real value is stored as given; the displayed one is always recomputed from it, so repeated
    // changes do not accumulate rounding.
    std::uint8_t parentOpacity = (_parent && _parent->isCascadeOpacityEnabled()) ? _parent->getDisplayedOpacity() : 255;
    updateDisplayedOpacity(parentOpacity);
}

void Node::setColor(const Color3B& color) {
    _realColor = color;
    Color3B parentColor = (_parent && _parent->isCascadeColorEnabled()) ? _parent->getDisplayedColor() : Color3B::WHITE;
    updateDisplayedColor(parentColor);
}

void Node::updateDisplayedOpacity(std::uint8_t parentOpacity) {
    // The product is computed as int, so 255 * 255 does not overflow. Division rounds down: a real
    // opacity of 128 under a parent at 128 gives 16384 / 255 = 64.
    _displayedOpacity = static_cast<std::uint8_t>(_realOpacity * parentOpacity / 255);
    // Recursion stops at a node that does not cascade; its children keep the values they have.
    if (_cascadeOpacityEnabled)
        for (Node* child : _children)
            child->updateDisplayedOpacity(_displayedOpacity);
}

void Node::updateDisplayedColor(const Color3B& parentColor) {
    // Each channel is scaled like opacity, so a white parent leaves the child's colour as it is.
    _displayedColor = Color3B(static_cast<std::uint8_t>(_realColor.r * parentColor.r / 255),
                              static_cast<std::uint8_t>(_realColor.g * parentColor.g / 255),
                              static_cast<std::uint8_t>(_realColor.b * parentColor.b / 255));
    if (_cascadeColorEnabled)
        for (Node* child : _children)
            child->updateDisplayedColor(_displayedColor);
}

void Node::setCascadeOpacityEnabled(bool enabled) {
    if (_cascadeOpacityEnabled == enabled)
        return;
    _cascadeOpacityEnabled = enabled;
    updateCascadeOpacity();
}

void Node::setCascadeColorEnabled(bool enabled) {
    if (_cascadeColorEnabled == enabled)
        return;
    _cascadeColorEnabled = enabled;
    updateCascadeColor();
}

void Node::updateCascadeOpacity() {
    // When cascading is switched off the children are given 255, which brings them back to their
    // own opacity instead of leaving the last inherited one in place.
    std::uint8_t passed = _cascadeOpacityEnabled ? _displayedOpacity : 255;
    for (Node* child : _children)
        child->updateDisplayedOpacity(passed);
}

void Node::updateCascadeColor() {
    // White plays the part that 255 plays for opacity: multiplying by it changes nothing.
    Color3B passed = _cascadeColorEnabled ? _displayedColor : Color3B::WHITE;
    for (Node* child : _children)
        child->updateDisplayedColor(passed);
}

// --- tree --------------------------------------------------------------------

void Node::addChild(Node* child) { addChild(child, child ? child->_localZOrder : 0); }

void Node::addChild(Node* child, int localZOrder) {
    ENGINE_ASSERT(child != nullptr, "addChild of no node");
    ENGINE_ASSERT(child == nullptr || child->_parent == nullptr, "addChild of a node that already has a parent");
    ENGINE_ASSERT(child != this, "addChild of a node to itself");
    // The conditions are tested again apart from the assertions, so a refused call returns before
    // the tree is touched.
    if (!child || child->_parent || child == this)
        return;
    // Adding an ancestor would close a loop in the tree, and the walks up through _parent and down
    // through the children would never end.
    for (const Node* up = _parent; up; up = up->_parent)
        if (up == child) {
            ENGINE_ASSERT(false, "addChild of an ancestor");
            return;
        }
    insertChild(child, localZOrder);
    // Until now the child's displayed values did not include this parent. They are brought up to
    // date before onEnter, so the hook sees the final ones.
    if (_cascadeOpacityEnabled)
        child->updateDisplayedOpacity(_displayedOpacity);
    if (_cascadeColorEnabled)
        child->updateDisplayedColor(_displayedColor);
    // Under a parent that is not running the child just waits; the parent's own onEnter reaches it
    // later.
    if (_running) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    if (child)
        child->setTag(tag);
    addChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (child)
        child->setName(name);
    addChild(child, localZOrder);
}

void Node::insertChild(Node* child, int localZOrder) {
    child->_localZOrder = localZOrder;
    // Must be set before the search below, because drawsBefore compares it.
    child->_orderOfArrival = nextOrderOfArrival();
    child->_parent = this;
    // The newest arrival goes after every sibling of its z and below the higher ones.
    const auto& data = _children.data();
    // Binary search needs _children to be sorted already, which setLocalZOrder keeps true by
    // re-sorting. With siblings at z 0, 0 and 5, a new child at z 0 goes in at index 2.
    auto at = std::upper_bound(data.begin(), data.end(), child, drawsBefore);
    _children.insert(static_cast<std::size_t>(at - data.begin()), child);
}

void Node::setLocalZOrder(int z) {
    _localZOrder = z;
    // Taken even when z is unchanged, so setting the same z again moves the node in front of its
    // siblings at that z.
    _orderOfArrival = nextOrderOfArrival();
    if (_parent)
        _parent->sortChildren();
}

void Node::reorderChild(Node* child, int localZOrder) {
    ENGINE_ASSERT(child != nullptr && child->_parent == this, "reorderChild of a node that is not a child");
    if (child && child->_parent == this)
        child->setLocalZOrder(localZOrder);
}

void Node::sortChildren() { _children.stableSort(drawsBefore); }

void Node::removeFromParent() { removeFromParentAndCleanup(true); }

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (_parent)
        _parent->removeChild(this, cleanup);
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child)
        return;
    // A node that belongs to another parent, or to none, is ignored here without an assertion.
    if (!_children.contains(child))
        return;
    detachChild(child, cleanup);
}

void Node::detachChild(Node* child, bool cleanup) {
    // Keep the child alive through its exit and clean-up even if the parent held the last reference.
    RefPtr<Node> keep(child);
    // The exit and clean-up run while _parent is still set and the child is still in the list, so
    // an onExit override can still reach its parent.
    if (child->_running)
        child->onExit();
    if (cleanup)
        child->cleanup();
    child->_parent = nullptr;
    // Looked up only now because the exit hooks may have added, removed or reordered siblings,
    // which would make an earlier index wrong. A negative index means the child has already left
    // the list.
    long now = _children.getIndex(child);
    if (now >= 0)
        _children.erase(static_cast<std::size_t>(now));
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag))
        removeChild(child, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (Node* child = getChildByName(name))
        removeChild(child, cleanup);
}

void Node::removeAllChildren() { removeAllChildrenWithCleanup(true); }

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    // A child's exit hook may touch its siblings: walk a copy.
    RefVector<Node> children = _children;
    // The copy may hold children that an earlier sibling's exit hook has already removed or moved
    // to another parent; those are skipped.
    for (Node* child : children)
        if (child->_parent == this)
            removeChild(child, cleanup);
}

// Searches direct children only, in drawing order, so among duplicates the one drawn first is
// found. The removal by tag therefore takes out one child, not all that match.
Node* Node::getChildByTag(int tag) const {
    for (Node* child : _children)
        if (child->_tag == tag)
            return child;
    return nullptr;
}

// Same search and same rule for duplicates as getChildByTag.
Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : _children)
        if (child->_name == name)
            return child;
    return nullptr;
}

// Drops actions and timers for the whole subtree. Detaching with cleanup false skips this, so they
// stay registered, paused by onExit, and go on when the node enters again.
void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    // A copy keeps the walk valid, and the children alive, if an override changes the list.
    RefVector<Node> children = _children;
    for (Node* child : children)
        child->cleanup();
}

// --- space -------------------------------------------------------------------

AffineTransform Node::getNodeToParentTransform() const {
    // The leftmost transform applies first: the anchor is moved to the origin, then scaled and
    // rotated about, then moved into place. With anchor point (100, 50), scale 2 and position
    // (300, 200), the local point (0, 0) goes to (-100, -50), then (-200, -100), then (100, 100).
    Vec2 at = _position;
    // Adding the anchor back makes the position name the local origin instead of the anchor, as
    // long as the node is not scaled or rotated. Scaling and rotation still turn about the anchor.
    if (_ignoreAnchorPointForPosition)
        at += _anchorPointInPoints;
    AffineTransform t = AffineTransform::translation(-_anchorPointInPoints.x, -_anchorPointInPoints.y)
                            .concat(AffineTransform::scale(_scaleX, _scaleY));
    if (_rotation != 0.0f)
        t = t.concat(AffineTransform::rotation(_rotation));
    return t.concat(AffineTransform::translation(at.x, at.y));
}

AffineTransform Node::getParentToNodeTransform() const { return getNodeToParentTransform().invert(); }

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    // Works from the inside out, appending one parent at a time. The result is computed afresh on
    // each call, so its cost grows with the node's depth.
    for (const Node* up = _parent; up; up = up->_parent)
        t = t.concat(up->getNodeToParentTransform());
    return t;
}

AffineTransform Node::getWorldToNodeTransform() const { return getNodeToWorldTransform().invert(); }

Rect Node::getBoundingBox() const {
    // The result is in the parent's coordinates, not the world's.
    return getNodeToParentTransform().apply(Rect(0, 0, _contentSize.width, _contentSize.height));
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const { return getWorldToNodeTransform().apply(worldPoint); }

Rect Node::getDrawnRect() const { return Rect(0, 0, _contentSize.width, _contentSize.height); }

Rect Node::getWindowBoxOf(const Rect& local) const {
    // Two steps: local to world through all the ancestors, then world to window frame by the
    // Director.
    return Director::getInstance()->convertWorldToFrame(getNodeToWorldTransform().apply(local));
}

// Looks only at the visible flags, so a node outside the running scene can still give true.
bool Node::isVisibleWithAncestors() const {
    for (const Node* n = this; n; n = n->_parent)
        if (!n->_visible)
            return false;
    return true;
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const { return getNodeToWorldTransform().apply(nodePoint); }

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    // Measured from the anchor instead of the local origin: with the anchor at (100, 50), the
    // local point (120, 50) becomes (20, 0). convertToWorldSpaceAR adds the same offset back
    // before converting.
    return convertToNodeSpace(worldPoint) - _anchorPointInPoints;
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    return convertToWorldSpace(nodePoint + _anchorPointInPoints);
}

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const {
    // No touch gives the zero vector, which a caller cannot tell from a touch at the local origin.
    return touch ? convertToNodeSpace(touch->getLocation()) : Vec2::ZERO;
}

// --- life cycle --------------------------------------------------------------

void Node::onEnter() {
    // Set before the children enter, so a child added by one of their hooks is entered by
    // addChild. The loop walks a copy without it and does not enter it a second time.
    _running = true;
    RefVector<Node> children = _children;
    for (Node* child : children)
        child->onEnter();
    // Needs _running to be set, or it would return early. It also clears a pause made before the
    // node entered.
    resume();
}

void Node::onEnterTransitionDidFinish() {
    RefVector<Node> children = _children;
    for (Node* child : children)
        child->onEnterTransitionDidFinish();
}

void Node::onExit() {
    // The node's own timers, actions and listeners stop before its children exit.
    pause();
    _running = false;
    RefVector<Node> children = _children;
    for (Node* child : children)
        child->onExit();
}

void Node::pause() {
    // Affects this node alone; its children keep running. The flag is also read by runAction and
    // schedule, so what is added during a pause is handed over as paused.
    _paused = true;
    Director* director = Director::getInstance();
    director->getScheduler()->pauseTarget(this);
    director->getActionManager()->pauseTarget(this);
    director->getEventDispatcher()->pauseEventListenersForTarget(this);
}

void Node::resume() {
    _paused = false;
    // Outside the running scene nothing runs; entering resumes the node.
    if (!_running)
        return;
    Director* director = Director::getInstance();
    director->getScheduler()->resumeTarget(this);
    director->getActionManager()->resumeTarget(this);
    director->getEventDispatcher()->resumeEventListenersForTarget(this);
}

// --- actions -----------------------------------------------------------------

Action* Node::runAction(Action* action) {
    ENGINE_ASSERT(action != nullptr, "runAction of no action");
    // Returning here keeps a null action from reaching the manager.
    if (!action)
        return nullptr;
    // A node outside the running scene keeps its actions waiting until it enters.
    Director::getInstance()->getActionManager()->addAction(action, this, !_running || _paused);
    return action;
}

void Node::stopAllActions() { Director::getInstance()->getActionManager()->removeAllActionsFromTarget(this); }

void Node::stopAction(Action* action) { Director::getInstance()->getActionManager()->removeAction(action); }

void Node::stopActionByTag(int tag) { Director::getInstance()->getActionManager()->removeActionByTag(tag, this); }

void Node::stopAllActionsByTag(int tag) {
    Director::getInstance()->getActionManager()->removeAllActionsByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    return Director::getInstance()->getActionManager()->getActionByTag(tag, this);
}

std::size_t Node::getNumberOfRunningActions() const {
    return Director::getInstance()->getActionManager()->getNumberOfRunningActionsInTarget(this);
}

// --- timers ------------------------------------------------------------------

void Node::schedule(const TimerCallback& callback, float interval, unsigned int repeat, float delay,
                    const std::string& key) {
    // The paused argument follows the same rule as for actions. The timer is registered under this
    // node, so unscheduleAllCallbacks and the destructor find it.
    Director::getInstance()->getScheduler()->schedule(callback, this, interval, repeat, delay, !_running || _paused,
                                                      key);
}

void Node::schedule(const TimerCallback& callback, float interval, const std::string& key) {
    schedule(callback, interval, REPEAT_FOREVER, 0.0f, key);
}

void Node::schedule(const TimerCallback& callback, const std::string& key) {
    // An interval of zero means once per frame, with the time since the last run passed to the
    // callback.
    schedule(callback, 0.0f, REPEAT_FOREVER, 0.0f, key);
}

void Node::scheduleOnce(const TimerCallback& callback, float delay, const std::string& key) {
    // Repeat counts the runs after the first, so 0 gives exactly one.
    schedule(callback, 0.0f, 0, delay, key);
}

void Node::unschedule(const std::string& key) { Director::getInstance()->getScheduler()->unschedule(key, this); }

bool Node::isScheduled(const std::string& key) const {
    return Director::getInstance()->getScheduler()->isScheduled(key, this);
}

void Node::unscheduleAllCallbacks() { Director::getInstance()->getScheduler()->unscheduleAllForTarget(this); }

void Node::scheduleUpdate() {
    // Capturing this is sound because the destructor unschedules the node's timers. A second call
    // while the timer is live finds the same key and adds no second one.
    schedule([this](float dt) { update(dt); }, 0.0f, REPEAT_FOREVER, 0.0f, kUpdateKey);
}

void Node::unscheduleUpdate() { unschedule(kUpdateKey); }

void Node::update(float) {}

// --- drawing -----------------------------------------------------------------

void Node::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    // Returning before the children are walked hides the whole subtree.
    if (!_visible)
        return;
    // The parent's product arrives ready-made, so a full walk computes one local transform per
    // node instead of climbing to the root each time.
    AffineTransform toWorld = getNodeToParentTransform().concat(parentToWorld);
    // Children may be added or removed by drawing code: walk a copy.
    RefVector<Node> children = _children;
    std::size_t i = 0;
    // Relies on the sorted order: children at z -1, 0 and 3 are split after the first, which is
    // drawn behind this node, while the other two are drawn over it.
    for (; i < children.size() && children[i]->_localZOrder < 0; ++i)
        children[i]->visit(renderer, toWorld);
    draw(renderer, toWorld);
    for (; i < children.size(); ++i)
        children[i]->visit(renderer, toWorld);
}

// A plain node draws nothing itself and serves to group and place its children.
void Node::draw(Renderer&, const AffineTransform&) {}

}  // namespace engine
