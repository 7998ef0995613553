#pragma once

#include <algorithm>
#include <cstddef>
#include <new>
#include <utility>
#include <vector>

namespace engine {

/// Base of every reference-counted engine object. A new object holds one reference.
class Ref {
public:
    virtual ~Ref();

    /// Adds one reference.
    void retain();
    /// Drops one reference; the object is destroyed when none is left.
    void release();
    /// Hands one reference to the current autorelease pool, dropped when it drains.
    Ref* autorelease();
    /// The number of references held.
    unsigned int getReferenceCount() const { return _referenceCount; }

protected:
    Ref() = default;
    Ref(const Ref&) : _referenceCount(1) {}
    Ref& operator=(const Ref&) { return *this; }

private:
    unsigned int _referenceCount = 1;
};

/// Allocates a T, runs its init(args...) and hands it to the autorelease pool.
/// A failed set-up destroys the object and yields none.
template <typename T, typename... Args>
T* createWithInit(Args&&... args) {
    T* object = new (std::nothrow) T();
    if (object && object->init(std::forward<Args>(args)...)) {
        object->autorelease();
        return object;
    }
    delete object;
    return nullptr;
}

/// Holds references handed to autorelease and drops them all when drained.
/// The director drains the current pool once per frame. A pool made on the stack
/// becomes current until it is destroyed (it drains then).
class AutoreleasePool {
public:
    AutoreleasePool();
    ~AutoreleasePool();
    AutoreleasePool(const AutoreleasePool&) = delete;
    AutoreleasePool& operator=(const AutoreleasePool&) = delete;

    /// The pool that autorelease currently hands references to.
    static AutoreleasePool& current();

    /// Takes over one reference of the object.
    void addObject(Ref* object);
    /// Drops every reference held (objects handed over while draining wait for the next drain).
    void clear();
    /// Whether the pool holds a reference of the object.
    bool contains(const Ref* object) const;
    /// The number of references held.
    std::size_t size() const { return _objects.size(); }

private:
    std::vector<Ref*> _objects;
};

/// A handle that holds one reference to its object.
template <typename T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    RefPtr(T* object) : _object(object) {
        if (_object)
            _object->retain();
    }
    RefPtr(const RefPtr& other) : RefPtr(other._object) {}
    RefPtr(RefPtr&& other) noexcept : _object(other._object) { other._object = nullptr; }
    template <typename U>
    RefPtr(const RefPtr<U>& other) : RefPtr(other.get()) {}
    ~RefPtr() { reset(); }

    RefPtr& operator=(const RefPtr& other) {
        reset(other._object);
        return *this;
    }
    RefPtr& operator=(RefPtr&& other) noexcept {
        if (this != &other) {
            T* old = _object;
            _object = other._object;
            other._object = nullptr;
            if (old)
                old->release();
        }
        return *this;
    }
    RefPtr& operator=(T* object) {
        reset(object);
        return *this;
    }

    /// Lets go of the object held and holds the new one (retained).
    void reset(T* object = nullptr) {
        if (object)
            object->retain();
        T* old = _object;
        _object = object;
        if (old)
            old->release();
    }

    T* get() const { return _object; }
    T* operator->() const { return _object; }
    T& operator*() const { return *_object; }
    explicit operator bool() const { return _object != nullptr; }
    bool operator==(const RefPtr& other) const { return _object == other._object; }
    bool operator!=(const RefPtr& other) const { return _object != other._object; }
    bool operator==(const T* object) const { return _object == object; }
    bool operator!=(const T* object) const { return _object != object; }

private:
    T* _object = nullptr;
};

/// A vector that holds one reference to each of its objects; copies hold their own.
template <typename T>
class RefVector {
public:
    using iterator = typename std::vector<T*>::iterator;
    using const_iterator = typename std::vector<T*>::const_iterator;

    RefVector() = default;
    RefVector(const RefVector& other) : _data(other._data) { retainAll(); }
    RefVector(RefVector&& other) noexcept : _data(std::move(other._data)) { other._data.clear(); }
    ~RefVector() { clear(); }
    RefVector& operator=(const RefVector& other) {
        if (this != &other) {
            std::vector<T*> old;
            old.swap(_data);
            _data = other._data;
            retainAll();
            for (T* object : old)
                object->release();
        }
        return *this;
    }
    RefVector& operator=(RefVector&& other) noexcept {
        if (this != &other) {
            clear();
            _data = std::move(other._data);
            other._data.clear();
        }
        return *this;
    }

    std::size_t size() const { return _data.size(); }
    bool empty() const { return _data.empty(); }
    void reserve(std::size_t n) { _data.reserve(n); }
    T* at(std::size_t i) const { return _data.at(i); }
    T* operator[](std::size_t i) const { return _data[i]; }
    T* front() const { return _data.front(); }
    T* back() const { return _data.back(); }
    iterator begin() { return _data.begin(); }
    iterator end() { return _data.end(); }
    const_iterator begin() const { return _data.begin(); }
    const_iterator end() const { return _data.end(); }

    /// Appends and retains the object; a null object is ignored.
    void pushBack(T* object) {
        if (!object)
            return;
        object->retain();
        _data.push_back(object);
    }
    /// Inserts and retains the object at the index (clamped to the end).
    void insert(std::size_t index, T* object) {
        if (!object)
            return;
        if (index > _data.size())
            index = _data.size();
        object->retain();
        _data.insert(_data.begin() + static_cast<std::ptrdiff_t>(index), object);
    }
    /// Removes and releases the last object.
    void popBack() {
        if (_data.empty())
            return;
        T* object = _data.back();
        _data.pop_back();
        object->release();
    }
    /// Removes and releases the object at the index; an index out of range does nothing.
    void erase(std::size_t index) {
        if (index >= _data.size())
            return;
        T* object = _data[index];
        _data.erase(_data.begin() + static_cast<std::ptrdiff_t>(index));
        object->release();
    }
    /// Removes the first occurrence (or every one) of the object.
    void eraseObject(const T* object, bool all = false) {
        for (std::size_t i = 0; i < _data.size();) {
            if (_data[i] == object) {
                erase(i);
                if (!all)
                    return;
            } else {
                ++i;
            }
        }
    }
    /// Removes and releases every object.
    void clear() {
        std::vector<T*> old;
        old.swap(_data);
        for (T* object : old)
            object->release();
    }
    bool contains(const T* object) const { return getIndex(object) >= 0; }
    /// The index of the first occurrence, or -1.
    long getIndex(const T* object) const {
        for (std::size_t i = 0; i < _data.size(); ++i)
            if (_data[i] == object)
                return static_cast<long>(i);
        return -1;
    }
    /// Reorders the objects by the comparison, keeping the order of equal ones.
    template <typename Compare>
    void stableSort(Compare compare) {
        std::stable_sort(_data.begin(), _data.end(), compare);
    }
    /// The raw pointers, for algorithms that only read.
    const std::vector<T*>& data() const { return _data; }

private:
    void retainAll() {
        for (T* object : _data)
            object->retain();
    }
    std::vector<T*> _data;
};

}  // namespace engine
