/*
 * Runs timed callbacks and work handed over from other threads. A timer is owned by _timers and
 * also listed under its target, which carries the pause shared by that target's timers.
 * Unscheduling marks a timer dead and takes it off the target's list at once, but compact frees it
 * only when no update is running, because update walks _timers by index. Only the queue of
 * handed-over work is guarded by a mutex; timers and targets belong to one thread.
 */
#include "engine/Scheduler.h"

#include <algorithm>

#include "engine/Assert.h"

namespace engine {
namespace {

// Sums of float frame steps land a hair either side of a deadline; a timer due within
// this much counts as due, so 60 steps of 1/60 s fire a 1 s timer on the 60th frame.
constexpr double kDueTolerance = 1e-6;

}  // namespace

struct Scheduler::TargetEntry {
    bool paused = false;
    // Borrowed pointers: a timer must leave this list before compact drops it from _timers.
    std::vector<Timer*> timers;
};

struct Scheduler::Timer {
    Callback callback;
    void* target = nullptr;
    // Stays valid for a live timer because compact erases only entries whose list is empty.
    TargetEntry* entry = nullptr;
    std::string key;
    double interval = 0.0;
    double delay = 0.0;
    double elapsed = 0.0;
    unsigned int repeat = 0;
    unsigned int timesRun = 0;
    bool useDelay = false;
    bool alive = true;
    bool waitsForNextFrame = false;

    bool forever() const { return repeat == REPEAT_FOREVER; }
};

Scheduler::Scheduler() = default;

Scheduler::~Scheduler() = default;

Scheduler::TargetEntry* Scheduler::findTarget(const void* target) const {
    auto it = _targets.find(target);
    return it == _targets.end() ? nullptr : it->second.get();
}

Scheduler::TargetEntry& Scheduler::targetFor(void* target, bool paused) {
    auto& slot = _targets[target];
    // The paused argument counts only for a new entry; a target already known keeps its present
    // state.
    if (!slot) {
        slot.reset(new TargetEntry());
        slot->paused = paused;
    }
    return *slot;
}

void Scheduler::schedule(const Callback& callback, void* target, float interval, unsigned int repeat, float delay,
                         bool paused, const std::string& key) {
    ENGINE_ASSERT(target != nullptr, "schedule without a target");
    ENGINE_ASSERT(static_cast<bool>(callback), "schedule without a callback");
    if (!target || !callback)
        return;
    TargetEntry& entry = targetFor(target, paused);
    // A live timer with this key gets the new interval and nothing else: its callback, delay,
    // repeat count and elapsed time stay as they were.
    for (Timer* timer : entry.timers)
        if (timer->alive && timer->key == key) {
            timer->interval = std::max(0.0f, interval);
            return;
        }
    auto timer = std::make_shared<Timer>();
    timer->callback = callback;
    timer->target = target;
    timer->entry = &entry;
    timer->key = key;
    timer->interval = std::max(0.0f, interval);
    timer->repeat = repeat;
    timer->delay = std::max(0.0f, delay);
    timer->useDelay = delay > 0.0f;
    // A timer made during a frame does not take part in it, so it is not charged for time that
    // passed before it existed.
    timer->waitsForNextFrame = _inFrame || _updating > 0;
    // The raw pointer has to be taken before the shared pointer is moved away in the next step.
    entry.timers.push_back(timer.get());
    _timers.push_back(std::move(timer));
}

void Scheduler::schedule(const Callback& callback, void* target, float interval, bool paused, const std::string& key) {
    schedule(callback, target, interval, REPEAT_FOREVER, 0.0f, paused, key);
}

void Scheduler::unschedule(const std::string& key, void* target) {
    TargetEntry* entry = findTarget(target);
    if (!entry)
        return;
    for (auto it = entry->timers.begin(); it != entry->timers.end(); ++it)
        if ((*it)->key == key) {
            (*it)->alive = false;
            // Leaving the list at once frees the key for a new timer. The erase invalidates the
            // iterator, so the loop must end here.
            entry->timers.erase(it);
            _needsCompaction = true;
            break;
        }
    if (_updating == 0)
        compact();
}

void Scheduler::unscheduleAllForTarget(void* target) {
    TargetEntry* entry = findTarget(target);
    if (!entry)
        return;
    for (Timer* timer : entry->timers)
        timer->alive = false;
    entry->timers.clear();
    // The target may be going away; a new object at its address must not inherit its pause.
    entry->paused = false;
    _needsCompaction = true;
    if (_updating == 0)
        compact();
}

void Scheduler::unscheduleAll() {
    // Timers are marked dead here as well, so an update already in progress skips the rest of
    // them.
    for (auto& timer : _timers)
        timer->alive = false;
    for (auto& target : _targets) {
        target.second->timers.clear();
        target.second->paused = false;
    }
    _needsCompaction = true;
    if (_updating == 0)
        compact();
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    TargetEntry* entry = findTarget(target);
    if (!entry)
        return false;
    for (Timer* timer : entry->timers)
        if (timer->alive && timer->key == key)
            return true;
    return false;
}

std::size_t Scheduler::getTimerCount() const {
    std::size_t count = 0;
    for (const auto& timer : _timers)
        if (timer->alive)
            ++count;
    return count;
}

void Scheduler::pauseTarget(void* target) {
    // Creates an entry even for a target without timers, so that timers scheduled later start out
    // paused.
    if (target)
        targetFor(target, true).paused = true;
}

void Scheduler::resumeTarget(void* target) {
    TargetEntry* entry = findTarget(target);
    if (!entry)
        return;
    entry->paused = false;
    // An entry without timers existed only to remember the pause, so it can go now.
    if (entry->timers.empty()) {
        _needsCompaction = true;
        if (_updating == 0)
            compact();
    }
}

bool Scheduler::isTargetPaused(const void* target) const {
    TargetEntry* entry = findTarget(target);
    return entry && entry->paused;
}

void Scheduler::runOnEngineThread(std::function<void()> work) {
    if (!work)
        return;
    std::lock_guard<std::mutex> lock(_workMutex);
    _work.push_back(std::move(work));
}

void Scheduler::runPendingWork() {
    std::vector<std::function<void()>> work;
    {
        // The lock covers only the swap. Work items may call runOnEngineThread themselves, which
        // would deadlock if the mutex were held while they run.
        std::lock_guard<std::mutex> lock(_workMutex);
        work.swap(_work);
    }
    // Work handed over while this runs waits for the next frame.
    for (auto& item : work)
        item();
}

void Scheduler::discardPendingWork() {
    std::lock_guard<std::mutex> lock(_workMutex);
    _work.clear();
}

void Scheduler::update(float dt) {
    ++_updating;
    // Taken once, so timers appended by callbacks are not visited. Existing indices hold because
    // compact waits for _updating to fall to zero.
    const std::size_t count = _timers.size();
    for (std::size_t i = 0; i < count; ++i) {
        // A copy, not a reference: a callback may schedule a timer and make _timers reallocate.
        std::shared_ptr<Timer> timer = _timers[i];
        if (!timer->alive || timer->waitsForNextFrame || timer->entry->paused)
            continue;
        timer->elapsed += dt;
        auto fire = [&](double passed) {
            // With repeat 2 the third run brings the count to 3, which is over 2, and the timer
            // ends after three runs in all.
            ++timer->timesRun;
            // Finished before the call, so the callback may schedule the same key again.
            if (!timer->forever() && timer->timesRun > timer->repeat)
                unschedule(timer->key, timer->target);
            timer->callback(static_cast<float>(passed));
        };
        if (timer->useDelay) {
            if (timer->elapsed + kDueTolerance < timer->delay)
                continue;
            // Time beyond the delay counts towards the interval: delay 1.0, interval 0.5 and
            // elapsed 1.6 leave 0.6, so the loop below runs once more and leaves 0.1.
            timer->elapsed -= timer->delay;
            timer->useDelay = false;
            fire(timer->delay);
            // A zero interval must not reach the catch-up loop, which would subtract nothing and
            // never finish.
            if (timer->interval <= 0.0) {
                timer->elapsed = 0.0;
                continue;
            }
        } else if (timer->interval <= 0.0) {
            fire(timer->elapsed);
            timer->elapsed = 0.0;
            continue;
        }
        // Catch-up: a timer shorter than the frame runs once per interval that has passed.
        while (timer->alive && !timer->entry->paused && timer->elapsed + kDueTolerance >= timer->interval) {
            // With interval 0.1 and elapsed 0.25 there are two runs and 0.05 is carried over.
            // Subtracting first keeps the remainder right even if the callback unschedules or
            // pauses the timer, which ends the loop.
            timer->elapsed -= timer->interval;
            fire(timer->interval);
        }
    }
    --_updating;
    // Only the outermost update gets here with a count of zero. While _inFrame is set, new timers
    // keep waiting until endFrame is called separately.
    if (_updating == 0 && !_inFrame)
        endFrame();
    if (_updating == 0 && _needsCompaction)
        compact();
}

void Scheduler::endFrame() {
    _inFrame = false;
    for (auto& timer : _timers)
        timer->waitsForNextFrame = false;
}

// Must not run during an update, since erasing shifts the indices it walks by. Callers have
// already taken dead timers off their targets' lists, so no entry is left pointing at a freed one.
void Scheduler::compact() {
    _needsCompaction = false;
    _timers.erase(
        std::remove_if(_timers.begin(), _timers.end(), [](const std::shared_ptr<Timer>& t) { return !t->alive; }),
        _timers.end());
    for (auto it = _targets.begin(); it != _targets.end();) {
        // A paused target is kept even without timers, or its pause would be forgotten.
        if (it->second->timers.empty() && !it->second->paused)
            it = _targets.erase(it);
        else
            ++it;
    }
}

}  // namespace engine
