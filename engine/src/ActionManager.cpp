/*
 * Runs actions on nodes: a target gets an Entry with its list of actions, kept in _entries in
 * order of arrival and looked up through _byTarget. update walks both lists by index, steps the
 * actions that are due by the frame time and stops those that finish. A step may call back into
 * the manager, so stopping only empties a slot, and compact drops empty slots and forgotten
 * entries once no update is running. Actions added in mid-frame carry a wait flag that endFrame
 * clears.
 */
#include "engine/ActionManager.h"

#include <algorithm>

#include "engine/Actions.h"
#include "engine/Assert.h"
#include "engine/Node.h"

namespace engine {

// Lives behind a unique_ptr, so the raw pointers in _byTarget and in a running update stay valid
// when _entries grows. A null target marks an entry that is forgotten and waits for compact.
struct ActionManager::Entry {
    Node* target = nullptr;
    bool paused = false;
    // Stopped actions stay as empty slots while a frame is running and are compacted later.
    std::vector<RefPtr<Action>> actions;
    // Counts the filled slots; actions.size() can be larger until the next compact.
    std::size_t live = 0;
};

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() = default;

ActionManager::Entry* ActionManager::find(const Node* target) const {
    auto it = _byTarget.find(target);
    return it == _byTarget.end() ? nullptr : it->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    ENGINE_ASSERT(action != nullptr && target != nullptr, "addAction needs an action and a target");
    if (!action || !target)
        return;
    // One action object drives one node at a time; a second node needs a clone.
    ENGINE_ASSERT(!action->_running, "the action already runs");
    if (action->_running)
        return;
    Entry* entry = find(target);
    // The paused argument counts only for a new entry. A target already known keeps its own state,
    // so an action added to a paused node waits for resumeTarget.
    if (!entry) {
        _entries.emplace_back(new Entry());
        entry = _entries.back().get();
        entry->target = target;
        entry->paused = paused;
        _byTarget[target] = entry;
    }
    entry->actions.emplace_back(action);
    action->_running = true;
    ++entry->live;
    // Without _inFrame, an action added earlier in a frame than update would be stepped by that
    // frame's whole dt.
    action->_waitsForNextFrame = _inFrame || _updating > 0;
    action->startWithTarget(target);
}

// Empties the slot before calling stop, so a call from stop that lands here again finds nothing to
// stop twice. The local RefPtr keeps the action alive until stop returns.
void ActionManager::stopAt(Entry& entry, std::size_t index) {
    RefPtr<Action> action = entry.actions[index];
    if (!action)
        return;
    entry.actions[index] = nullptr;
    --entry.live;
    _needsCompaction = true;
    action->_running = false;
    action->stop();
}

void ActionManager::removeAction(Action* action) {
    if (!action)
        return;
    // Looked up by the original target, because stop clears the current one and leaves this one.
    Entry* entry = find(action->getOriginalTarget());
    if (!entry)
        return;
    for (std::size_t i = 0; i < entry->actions.size(); ++i)
        if (entry->actions[i].get() == action) {
            stopAt(*entry, i);
            break;
        }
    if (_updating == 0)
        compact();
}

void ActionManager::removeActionByTag(int tag, Node* target) { removeByTag(tag, target, false); }

void ActionManager::removeAllActionsByTag(int tag, Node* target) { removeByTag(tag, target, true); }

void ActionManager::removeByTag(int tag, Node* target, bool all) {
    Entry* entry = find(target);
    if (!entry)
        return;
    for (std::size_t i = 0; i < entry->actions.size(); ++i)
        if (entry->actions[i] && entry->actions[i]->getTag() == tag) {
            stopAt(*entry, i);
            if (!all)
                break;
        }
    if (_updating == 0)
        compact();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Entry* entry = find(target);
    if (!entry)
        return;
    for (std::size_t i = 0; i < entry->actions.size(); ++i)
        stopAt(*entry, i);
    // The target may be going away: forget it now, so a new node at its address starts clean.
    _byTarget.erase(target);
    // An update may be inside this entry's loop right now; the null target makes it leave.
    entry->target = nullptr;
    _needsCompaction = true;
    if (_updating == 0)
        compact();
}

void ActionManager::removeAllActions() {
    // Copied first, since removing a target may compact _entries, which would break a loop over
    // it.
    std::vector<Node*> targets;
    for (const auto& entry : _entries)
        if (entry->target)
            targets.push_back(entry->target);
    for (Node* target : targets)
        removeAllActionsFromTarget(target);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    Entry* entry = find(target);
    if (!entry)
        return nullptr;
    for (const auto& action : entry->actions)
        if (action && action->getTag() == tag)
            return action.get();
    return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    Entry* entry = find(target);
    return entry ? entry->live : 0;
}

std::size_t ActionManager::getNumberOfRunningActions() const {
    std::size_t count = 0;
    for (const auto& entry : _entries)
        if (entry->target)
            count += entry->live;
    return count;
}

void ActionManager::pauseTarget(Node* target) {
    if (Entry* entry = find(target))
        entry->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (Entry* entry = find(target))
        entry->paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const {
    Entry* entry = find(target);
    return entry && entry->paused;
}

void ActionManager::update(float dt) {
    // A counter, so a nested update does not compact the lists the outer one is still walking.
    ++_updating;
    // Targets and actions added during this frame wait for the next one.
    const std::size_t entryCount = _entries.size();
    for (std::size_t e = 0; e < entryCount; ++e) {
        Entry* entry = _entries[e].get();
        if (!entry->target)
            continue;
        const std::size_t actionCount = entry->actions.size();
        for (std::size_t i = 0; i < actionCount; ++i) {
            // Checked on each action: one action's callback may pause or remove the target.
            if (!entry->target || entry->paused)
                break;
            // Held here, so the action outlives a callback that removes it.
            RefPtr<Action> action = entry->actions[i];
            if (!action || action->_waitsForNextFrame)
                continue;
            action->step(dt);
            // The step may have stopped this action already; its slot is then empty and must not
            // be stopped again.
            if (action->isDone() && entry->target && entry->actions[i] == action)
                stopAt(*entry, i);
        }
    }
    --_updating;
    if (_updating == 0 && !_inFrame)
        endFrame();
    if (_updating == 0 && _needsCompaction)
        compact();
}

void ActionManager::endFrame() {
    _inFrame = false;
    for (auto& entry : _entries)
        for (auto& action : entry->actions)
            if (action)
                action->_waitsForNextFrame = false;
}

void ActionManager::compact() {
    _needsCompaction = false;
    for (auto& entry : _entries) {
        entry->actions.erase(std::remove(entry->actions.begin(), entry->actions.end(), RefPtr<Action>()),
                             entry->actions.end());
        // A paused entry stays even when empty, or the pause would be lost and the next action
        // would take the state passed to addAction.
        if (entry->target && entry->actions.empty() && !entry->paused) {
            _byTarget.erase(entry->target);
            entry->target = nullptr;
        }
    }
    _entries.erase(std::remove_if(_entries.begin(), _entries.end(),
                                  [](const std::unique_ptr<Entry>& entry) { return entry->target == nullptr; }),
                   _entries.end());
}

}  // namespace engine
