/*
 * Sends failed checks to one replaceable handler, by default one that prints to stderr and, unless
 * NDEBUG is defined, aborts.
 */
#include "engine/Assert.h"

#include <cstdio>
#include <cstdlib>

namespace engine {
namespace {

void defaultHandler(const char* expression, const char* message, const char* file, int line) {
    std::fprintf(stderr, "engine check failed: %s (%s) at %s:%d\n", message ? message : "", expression, file, line);
#ifndef NDEBUG
    std::abort();
#endif
}

AssertHandler currentHandler = &defaultHandler;

}  // namespace

AssertHandler setAssertHandler(AssertHandler handler) {
    AssertHandler previous = currentHandler;
    // Null restores the default, so reportAssert can call the handler unchecked. A handler may
    // return, and reportAssert then returns too.
    currentHandler = handler ? handler : &defaultHandler;
    return previous;
}

void reportAssert(const char* expression, const char* message, const char* file, int line) {
    currentHandler(expression, message, file, line);
}

}  // namespace engine
