#pragma once

#include <new>

#include "engine/Ref.h"

namespace engine::media {

/// Allocates a T, runs the set-up on it and hands it to the autorelease pool; a
/// failed set-up destroys the object and yields none.
template <typename T, typename SetUp>
T* createWith(SetUp&& setUp) {
    T* object = new (std::nothrow) T();
    if (object && setUp(object)) {
        object->autorelease();
        return object;
    }
    delete object;
    return nullptr;
}

/// A handle holding the one reference a freshly made object starts with.
template <typename T>
RefPtr<T> adopt(T* fresh) {
    RefPtr<T> handle(fresh);
    if (fresh)
        fresh->release();
    return handle;
}

}  // namespace engine::media
