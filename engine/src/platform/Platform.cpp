/*
 * Holds the two replaceable platform services, a message box and a clock, and falls back to the
 * log and the system time when none is set. The setters and the callers share one function-local
 * instance behind a mutex. Callers copy the hook under the lock and run the copy after releasing
 * it.
 */
#include "engine/Platform.h"

#include <mutex>

#include "engine/Log.h"

namespace engine {
namespace {

struct PlatformHooks {
    std::mutex mutex;
    MessageBoxHook messageBox;
    std::function<std::time_t()> clock;
};

PlatformHooks& hooks() {
    static PlatformHooks instance;
    return instance;
}

}  // namespace

void messageBox(const std::string& message, const std::string& title) {
    MessageBoxHook hook;
    {
        std::lock_guard<std::mutex> lock(hooks().mutex);
        hook = hooks().messageBox;
    }
    // Called outside the lock: a hook may well show another box or log.
    if (hook) {
        hook(message, title);
    } else {
        logWithTag("messagebox", "%s: %s", title.c_str(), message.c_str());
    }
}

void setMessageBoxHook(MessageBoxHook hook) {
    std::lock_guard<std::mutex> lock(hooks().mutex);
    hooks().messageBox = std::move(hook);
}

void setClockSource(std::function<std::time_t()> source) {
    std::lock_guard<std::mutex> lock(hooks().mutex);
    hooks().clock = std::move(source);
}

std::tm localTime() {
    std::function<std::time_t()> clock;
    {
        std::lock_guard<std::mutex> lock(hooks().mutex);
        clock = hooks().clock;
    }
    std::time_t now = clock ? clock() : std::time(nullptr);
    std::tm broken{};
    // localtime_r fills the caller's struct, so threads share no static buffer. It fails when the
    // year does not fit, and the result is then all zeros.
    if (localtime_r(&now, &broken) == nullptr)
        broken = std::tm{};
    return broken;
}

}  // namespace engine
