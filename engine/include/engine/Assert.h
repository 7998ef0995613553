#pragma once

namespace engine {

/// Receives a failed engine check: the expression, a message, the file and line.
using AssertHandler = void (*)(const char* expression, const char* message, const char* file, int line);

/// Replaces the handler of failed checks; nullptr restores the default. Returns the previous one.
AssertHandler setAssertHandler(AssertHandler handler);

/// Reports a failed check to the current handler.
void reportAssert(const char* expression, const char* message, const char* file, int line);

}  // namespace engine

// A programmer error inside the engine. The default handler aborts in debug builds and
// writes one line to stderr in release builds, where the caller then fails safe.
#define ENGINE_ASSERT(cond, msg)                                                                                       \
    do {                                                                                                               \
        if (!(cond))                                                                                                   \
            ::engine::reportAssert(#cond, (msg), __FILE__, __LINE__);                                                  \
    } while (false)
