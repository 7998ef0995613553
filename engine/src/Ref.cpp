#include "engine/Ref.h"

#include <algorithm>

#include "engine/Assert.h"

namespace engine {

Ref::~Ref() = default;

void Ref::retain() {
    ENGINE_ASSERT(_referenceCount > 0, "retain of a destroyed object");
    ++_referenceCount;
}

void Ref::release() {
    ENGINE_ASSERT(_referenceCount > 0, "release of a destroyed object");
    if (_referenceCount == 0)
        return;
    if (--_referenceCount == 0)
        delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::current().addObject(this);
    return this;
}

namespace {

// Pools made on the stack sit above the process's own pool, which never goes away.
std::vector<AutoreleasePool*>& poolStack() {
    static std::vector<AutoreleasePool*> stack;
    return stack;
}

}  // namespace

AutoreleasePool::AutoreleasePool() { poolStack().push_back(this); }

AutoreleasePool::~AutoreleasePool() {
    clear();
    auto& stack = poolStack();
    auto it = std::find(stack.begin(), stack.end(), this);
    if (it != stack.end())
        stack.erase(it);
}

AutoreleasePool& AutoreleasePool::current() {
    // The process pool is never destroyed: objects may be autoreleased during exit.
    static AutoreleasePool* processPool = new AutoreleasePool();
    auto& stack = poolStack();
    return stack.empty() ? *processPool : *stack.back();
}

void AutoreleasePool::addObject(Ref* object) {
    if (object)
        _objects.push_back(object);
}

void AutoreleasePool::clear() {
    // Releasing may destroy objects whose destructors autorelease others; those wait.
    std::vector<Ref*> objects;
    objects.swap(_objects);
    for (Ref* object : objects)
        object->release();
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(_objects.begin(), _objects.end(), object) != _objects.end();
}

}  // namespace engine
