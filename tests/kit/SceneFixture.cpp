/*
 * Drives a scene without a window and looks things up in its node tree. The finders share one
 * depth-first walk, and the dump follows the same parent-before-children order. Frames all pass
 * through step, so time moves only when a test asks for it, while touches and keys go straight to
 * the dispatcher without running a frame. The director is a single shared instance, so it is reset
 * both before and after each test.
 */
#include "kit/SceneFixture.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <typeinfo>

#include "engine/EventDispatcher.h"

namespace kit {
namespace {

// The parent goes in before its children, so the finders return the outermost match first, and a
// null root gives an empty list.
void collect(engine::Node* node, std::vector<engine::Node*>& out) {
    if (!node)
        return;
    out.push_back(node);
    for (engine::Node* child : node->getChildren())
        collect(child, out);
}

std::string number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

// A window coordinate to one decimal, never "-0.0".
std::string tenths(float value) {
    double rounded = std::round(static_cast<double>(value) * 10.0) / 10.0;
    // Rounding -0.04 gives -0.0, which compares equal to zero and is replaced by a plain 0.0, so
    // dumps do not differ by a sign alone.
    if (rounded == 0.0)
        rounded = 0.0;
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", rounded);
    return text;
}

// Tag, name, z order, hidden and text are printed only when they differ from their defaults, which
// keeps the lines short.
void dumpInto(const engine::Node* node, int depth, std::string& out) {
    out.append(static_cast<std::size_t>(depth) * 2, ' ');
    out += typeName(node);
    if (node->getTag() != engine::Node::INVALID_TAG)
        out += " tag=" + std::to_string(node->getTag());
    if (!node->getName().empty())
        out += " name=\"" + node->getName() + "\"";
    const engine::Vec2& p = node->getPosition();
    const engine::Size& s = node->getContentSize();
    out += " pos=(" + number(p.x) + "," + number(p.y) + ")";
    out += " size=" + number(s.width) + "x" + number(s.height);
    if (node->getLocalZOrder() != 0)
        out += " z=" + std::to_string(node->getLocalZOrder());
    // Hidden through an ancestor too: the node is not drawn either way.
    if (!node->isVisibleWithAncestors())
        out += " hidden";
    std::string text = node->getNodeText();
    if (!text.empty())
        out += " text=\"" + text + "\"";
    const engine::Rect box = node->getWindowBox();
    out += " box=(" + tenths(box.getMinX()) + "," + tenths(box.getMinY()) + "," + tenths(box.getMaxX()) + "," +
           tenths(box.getMaxY()) + ")";
    out += "\n";
    for (const engine::Node* child : node->getChildren())
        dumpInto(child, depth + 1, out);
}

}  // namespace

// The list holds plain pointers and keeps no node alive, so it should not be used after nodes are
// removed from the tree.
std::vector<engine::Node*> allNodes(engine::Node* root) {
    std::vector<engine::Node*> nodes;
    collect(root, nodes);
    return nodes;
}

engine::Node* findByTag(engine::Node* root, int tag) {
    for (engine::Node* node : allNodes(root))
        if (node->getTag() == tag)
            return node;
    return nullptr;
}

engine::Node* findByName(engine::Node* root, const std::string& name) {
    for (engine::Node* node : allNodes(root))
        if (node->getName() == name)
            return node;
    return nullptr;
}

engine::Node* findByText(engine::Node* root, const std::string& text) {
    for (engine::Node* node : allNodes(root))
        if (node->getNodeText() == text)
            return node;
    return nullptr;
}

engine::Vec2 worldCentre(const engine::Node* node) {
    if (!node)
        return engine::Vec2::ZERO;
    const engine::Size& size = node->getContentSize();
    return node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
}

std::string typeName(const engine::Node* node) {
    if (!node)
        return "(none)";
    // Dereferencing matters: typeid of the object gives its actual class, where the pointer would
    // give only Node.
    const char* mangled = typeid(*node).name();
    int status = 0;
    // The demangler allocates its result with malloc, hence the free deleter. If it fails, the
    // mangled name is used.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    const std::string prefix = "engine::";
    if (name.compare(0, prefix.size(), prefix) == 0)
        name.erase(0, prefix.size());
    return name;
}

std::string dumpTree(const engine::Node* root) {
    std::string out;
    if (root)
        dumpInto(root, 0, out);
    return out;
}

SceneFixture::SceneFixture() : SceneFixture(engine::Size(768, 1024), engine::Size(768, 1024)) {}

SceneFixture::SceneFixture(engine::Size frame, engine::Size design, engine::ResolutionPolicy policy)
    : _frame(frame), _design(design), _policy(policy) {}

void SceneFixture::SetUp() {
    engine::Director* d = director();
    // The reset comes before the sizes, so each test starts from a fresh director and then gets
    // its own frame and design.
    d->reset();
    d->setFrameSize(_frame.width, _frame.height);
    d->setDesignResolutionSize(_design.width, _design.height, _policy);
}

void SceneFixture::TearDown() {
    // The tree has to be printed before the reset below, while the scene is still running.
    if (HasFailure() && director()->getRunningScene())
        std::printf("Running scene at the failure:\n%s", dump().c_str());
    director()->reset();
}

engine::Scene* SceneFixture::scene() {
    if (!director()->getRunningScene())
        director()->runWithScene(engine::Scene::create());
    return director()->getRunningScene();
}

engine::Node* SceneFixture::addNode(int localZOrder) {
    engine::Node* node = engine::Node::create();
    scene()->addChild(node, localZOrder);
    return node;
}

engine::Scene* SceneFixture::runScene(engine::Scene* newScene) {
    if (director()->getRunningScene())
        director()->replaceScene(newScene);
    else
        director()->runWithScene(newScene);
    // A zero-length frame lets the director take up the new scene without moving time on; the
    // scene returned is read after it.
    step(0.0f);
    return director()->getRunningScene();
}

void SceneFixture::advance(double seconds) {
    const double frame = director()->getAnimationInterval();
    // The small addition keeps a division landing just under a whole number from losing a frame.
    // With an interval of 1/60, 0.04 seconds gives 2.4, so two full frames run and the rest is
    // about 0.0067.
    const double frames = std::floor(seconds / frame + 1e-6);
    for (long i = 0; i < static_cast<long>(frames); ++i)
        step(static_cast<float>(frame));
    const double rest = seconds - frames * frame;
    // Leftovers this small, or slightly below zero, are rounding noise and get no frame of their
    // own.
    if (rest > 1e-6)
        step(static_cast<float>(rest));
}

void SceneFixture::step(float dt) { director()->mainLoop(dt); }

void SceneFixture::advanceFrames(int frames) {
    for (int i = 0; i < frames; ++i)
        step(static_cast<float>(director()->getAnimationInterval()));
}

// The condition is checked once more after the last frame, so a change made by that frame still
// counts. With maxSeconds 0 a condition that does not hold at once still gets one frame.
bool SceneFixture::advanceUntil(const std::function<bool()>& condition, double maxSeconds) {
    const double frame = director()->getAnimationInterval();
    for (double passed = 0.0; passed < maxSeconds + 1e-9; passed += frame) {
        if (condition())
            return true;
        step(static_cast<float>(frame));
    }
    return condition();
}

void SceneFixture::touchDown(const engine::Vec2& at, int id) {
    director()->getEventDispatcher()->handleTouchBegan(id, at);
}

void SceneFixture::touchMove(const engine::Vec2& to, int id) {
    director()->getEventDispatcher()->handleTouchMoved(id, to);
}

void SceneFixture::touchUp(const engine::Vec2& at, int id) {
    director()->getEventDispatcher()->handleTouchEnded(id, at);
}

void SceneFixture::touchCancel(const engine::Vec2& at, int id) {
    director()->getEventDispatcher()->handleTouchCancelled(id, at);
}

// No frame runs between down and up, so anything that waits on the clock needs a step afterwards.
void SceneFixture::tap(const engine::Vec2& at, int id) {
    touchDown(at, id);
    touchUp(at, id);
}

void SceneFixture::tapOn(const engine::Node* node, int id) {
    // EXPECT records the failure but lets the test go on, so the null check below is still needed.
    EXPECT_NE(node, nullptr) << "tapOn: no node to tap";
    if (node)
        tap(worldCentre(node), id);
}

void SceneFixture::drag(const engine::Vec2& from, const engine::Vec2& to, int steps, int id) {
    touchDown(from, id);
    // At least one move is sent, so the touch reaches the end point before it lifts.
    if (steps < 1)
        steps = 1;
    for (int i = 1; i <= steps; ++i)
        touchMove(from + (to - from) * (static_cast<float>(i) / steps), id);
    touchUp(to, id);
}

void SceneFixture::pressBack() { pressKey(engine::KeyCode::KEY_BACK); }

void SceneFixture::pressKey(engine::KeyCode key) {
    director()->getEventDispatcher()->handleKeyPressed(key);
    director()->getEventDispatcher()->handleKeyReleased(key);
}

// Asks the director directly, since scene() would create and run an empty scene when there is
// none.
std::string SceneFixture::dump() const { return dumpTree(director()->getRunningScene()); }

}  // namespace kit
