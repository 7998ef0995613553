#pragma once

#include <array>
#include <cstddef>

typedef struct _cairo_surface cairo_surface_t;

namespace engine {

/// A node's drawing kept from one frame to the next: a label's drawn text or a
/// scaled picture, drawn once into a surface of its own and laid on the frame
/// as it is while what it was drawn from (its key) stays the same. It goes with
/// the node that holds it. All kept copies together stay under a fixed budget;
/// past it, nodes draw as if they kept nothing.
class KeptCopy {
public:
    /// What the drawing depends on, as the renderer sees it.
    using Key = std::array<double, 20>;

    KeptCopy() = default;
    ~KeptCopy();
    KeptCopy(const KeptCopy&) = delete;
    KeptCopy& operator=(const KeptCopy&) = delete;

    /// The copy drawn for this key, or null (none yet, or another key's).
    cairo_surface_t* find(const Key& key) const;
    /// Whether the key was seen on the draw before too: a node whose key changes
    /// on every frame (one that moves) is drawn straight, as making a copy each
    /// time would only add work.
    bool steady(const Key& key);
    /// Keeps the surface (taking its reference) as the copy for the key; false,
    /// with the surface let go, when the budget has no room for it.
    bool keep(const Key& key, cairo_surface_t* surface, int x, int y);
    /// Where the copy's top-left pixel lies, relative to the whole-pixel part of the drawing's place.
    int x() const { return _x; }
    int y() const { return _y; }
    /// Lets the copy go.
    void drop();

    /// The bytes of every kept copy together, and the most they may take.
    static size_t keptBytes();
    static constexpr size_t kBudgetBytes = 6u << 20;

private:
    cairo_surface_t* _surface = nullptr;
    size_t _bytes = 0;
    Key _key{};
    Key _seen{};
    bool _seenAny = false;
    int _x = 0;
    int _y = 0;
};

}  // namespace engine
