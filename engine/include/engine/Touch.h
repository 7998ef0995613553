#pragma once

#include "engine/Geometry.h"
#include "engine/Ref.h"

namespace engine {

/// One finger on the screen, in world (design) coordinates.
class Touch : public Ref {
public:
    Touch(int id, const Vec2& location) : _id(id), _start(location), _previous(location), _location(location) {}

    int getId() const { return _id; }
    /// Where the finger is now.
    const Vec2& getLocation() const { return _location; }
    /// Where the finger was at the event before.
    const Vec2& getPreviousLocation() const { return _previous; }
    /// Where the finger came down.
    const Vec2& getStartLocation() const { return _start; }
    /// The move since the event before.
    Vec2 getDelta() const { return _location - _previous; }
    /// Records a new location (the dispatcher does this).
    void moveTo(const Vec2& location) {
        _previous = _location;
        _location = location;
    }

private:
    int _id;
    Vec2 _start;
    Vec2 _previous;
    Vec2 _location;
};

}  // namespace engine
