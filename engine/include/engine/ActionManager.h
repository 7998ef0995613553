#pragma once

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/Ref.h"

namespace engine {

class Action;
class Node;

/// Runs every node's actions, one frame at a time. A paused target's actions stand
/// still. Actions may be added and stopped from inside other actions' callbacks; an
/// action added during a frame (between beginFrame and endFrame, or during update)
/// first runs in the next one.
class ActionManager {
public:
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    /// Starts the action on the target (retaining it); a target seen for the first time
    /// starts paused when asked.
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    void removeAllActions();
    /// The first running action of the target with the tag, or none.
    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    /// The number of running actions of all targets.
    std::size_t getNumberOfRunningActions() const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;

    /// Advances every running action of every target that is not paused by dt seconds.
    void update(float dt);
    /// Opens a frame: actions added from now on wait for the next frame.
    void beginFrame() { _inFrame = true; }
    /// Closes the frame: what was added during it runs from the next update.
    void endFrame();

private:
    struct Entry;
    Entry* find(const Node* target) const;
    void stopAt(Entry& entry, std::size_t index);
    void removeByTag(int tag, Node* target, bool all);
    void compact();

    std::vector<std::unique_ptr<Entry>> _entries;
    std::unordered_map<const Node*, Entry*> _byTarget;
    int _updating = 0;
    bool _needsCompaction = false;
    bool _inFrame = false;
};

}  // namespace engine
