#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

/// Runs timed callbacks for targets on the engine's virtual clock. A timer due several
/// times within one frame runs that many times (catch-up); paused targets' timers stand
/// still. Callbacks may schedule and unschedule freely, themselves included.
class Scheduler {
public:
    using Callback = std::function<void(float)>;
    /// A repeat count that never runs out.
    static constexpr unsigned int REPEAT_FOREVER = 0xfffffffeu;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    /// Runs callback(elapsed) every interval (0: once per frame), repeat + 1 times,
    /// the first time after delay, or after one interval when delay is 0. Scheduling a
    /// key the target already has only changes its interval, keeping its phase.
    /// A target seen for the first time starts paused when asked.
    void schedule(const Callback& callback, void* target, float interval, unsigned int repeat, float delay, bool paused,
                  const std::string& key);
    /// Runs the callback every interval, forever.
    void schedule(const Callback& callback, void* target, float interval, bool paused, const std::string& key);
    void unschedule(const std::string& key, void* target);
    void unscheduleAllForTarget(void* target);
    /// Drops every timer and every target's pause.
    void unscheduleAll();
    bool isScheduled(const std::string& key, const void* target) const;
    /// The number of live timers (all targets).
    std::size_t getTimerCount() const;

    /// Stops the target's timers until resumed (remembered even while it has none).
    void pauseTarget(void* target);
    void resumeTarget(void* target);
    bool isTargetPaused(const void* target) const;

    /// Hands work to the engine thread; safe from any thread. It runs at the next frame.
    void runOnEngineThread(std::function<void()> work);
    /// Runs the work handed over from other threads so far.
    void runPendingWork();
    /// Drops the work handed over and not yet run.
    void discardPendingWork();

    /// Advances every timer by dt seconds. Timers scheduled during a frame (between
    /// beginFrame and endFrame, or during update) start counting in the next one.
    void update(float dt);
    /// Opens a frame: timers scheduled from now on wait for the next frame.
    void beginFrame() { _inFrame = true; }
    /// Closes the frame.
    void endFrame();

private:
    struct Timer;
    struct TargetEntry;
    TargetEntry* findTarget(const void* target) const;
    TargetEntry& targetFor(void* target, bool paused);
    void compact();

    std::vector<std::shared_ptr<Timer>> _timers;
    std::unordered_map<const void*, std::unique_ptr<TargetEntry>> _targets;
    int _updating = 0;
    bool _needsCompaction = false;
    bool _inFrame = false;
    std::mutex _workMutex;
    std::vector<std::function<void()>> _work;
};

}  // namespace engine
