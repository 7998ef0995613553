#pragma once

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/Event.h"
#include "engine/Node.h"
#include "engine/Scene.h"

namespace kit {

// --- finders and dump over any node tree (the root included, depth first) ----------

engine::Node* findByTag(engine::Node* root, int tag);
engine::Node* findByName(engine::Node* root, const std::string& name);
/// The first node whose shown text (getNodeText) is exactly the text.
engine::Node* findByText(engine::Node* root, const std::string& text);
/// Every node in the tree, depth first, children in draw order.
std::vector<engine::Node*> allNodes(engine::Node* root);

/// The first node of the type (or a type derived from it).
template <typename T>
T* findByType(engine::Node* root) {
    for (engine::Node* node : allNodes(root))
        if (auto* found = dynamic_cast<T*>(node))
            return found;
    return nullptr;
}

/// Every node of the type (or a type derived from it).
template <typename T>
std::vector<T*> findAllByType(engine::Node* root) {
    std::vector<T*> found;
    for (engine::Node* node : allNodes(root))
        if (auto* typed = dynamic_cast<T*>(node))
            found.push_back(typed);
    return found;
}

/// Where the centre of the node's content lies in the world.
engine::Vec2 worldCentre(const engine::Node* node);
/// The node's class name, without the engine's namespace.
std::string typeName(const engine::Node* node);
/// One line per node, indented by depth: type, tag, name, position, size, z, visibility
/// ("hidden" when it or an ancestor is invisible), text, and last the window box
/// ("box=(x0,y0,x1,y1)", Node::getWindowBox to one decimal).
std::string dumpTree(const engine::Node* root);

/// The headless scene fixture: a director with a frame and a design size and no renderer,
/// driven on the virtual clock. Touches and keys go through the same dispatcher a host
/// feeds. A failing test prints the running scene's tree.
class SceneFixture : public ::testing::Test {
protected:
    /// A 768 x 1024 frame showing a 768 x 1024 design.
    SceneFixture();
    SceneFixture(engine::Size frame, engine::Size design,
                 engine::ResolutionPolicy policy = engine::ResolutionPolicy::NO_BORDER);

    void SetUp() override;
    void TearDown() override;

    engine::Director* director() const { return engine::Director::getInstance(); }
    /// The running scene; an empty one is made and run when there is none.
    engine::Scene* scene();
    /// A new plain node added to the running scene.
    engine::Node* addNode(int localZOrder = 0);
    /// Runs (or replaces with) the scene and steps one empty frame so it is showing.
    engine::Scene* runScene(engine::Scene* scene);

    /// Runs frames of the director's frame interval until the seconds have passed; a
    /// remainder shorter than a frame is one last, shorter frame.
    void advance(double seconds);
    /// Runs one frame of dt seconds.
    void step(float dt);
    /// Runs n frames of the frame interval.
    void advanceFrames(int frames);
    /// Runs frames until the condition holds (checked before each frame) or the seconds
    /// have passed; returns whether it held.
    bool advanceUntil(const std::function<bool()>& condition, double maxSeconds);

    // Touches at world (design) points.
    void touchDown(const engine::Vec2& at, int id = 0);
    void touchMove(const engine::Vec2& to, int id = 0);
    void touchUp(const engine::Vec2& at, int id = 0);
    void touchCancel(const engine::Vec2& at, int id = 0);
    /// Down and up at the same point.
    void tap(const engine::Vec2& at, int id = 0);
    /// Taps the centre of the node's content, wherever it is on the screen.
    void tapOn(const engine::Node* node, int id = 0);
    /// Down at one point, moves in even steps, up at the other.
    void drag(const engine::Vec2& from, const engine::Vec2& to, int steps = 4, int id = 0);
    /// Presses and releases the back key (code 6).
    void pressBack();
    /// Presses and releases a key.
    void pressKey(engine::KeyCode key);

    // Finders over the running scene.
    engine::Node* findByTag(int tag) { return kit::findByTag(scene(), tag); }
    engine::Node* findByName(const std::string& name) { return kit::findByName(scene(), name); }
    engine::Node* findByText(const std::string& text) { return kit::findByText(scene(), text); }
    template <typename T>
    T* findByType() {
        return kit::findByType<T>(scene());
    }
    /// The running scene's tree (empty when none runs).
    std::string dump() const;

private:
    engine::Size _frame;
    engine::Size _design;
    engine::ResolutionPolicy _policy;
};

}  // namespace kit
