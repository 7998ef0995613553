#pragma once

#include <array>
#include <cstddef>

typedef struct _cairo_surface cairo_surface_t;

namespace engine {

/// A node's drawing kept from one frame to the next: a label's drawn text or a
/// scaled picture, drawn once into a surface of its own and laid on the frame
/// as it is while what it was drawn from (its key) stays the same. It goes with
/// the node that holds it. All kept copies together stay within a budget sized
/// to the frame; to make room the copies unused longest go first, and a copy
/// that still finds none is refused, remembered as refused while its key holds,
/// and its node draws as if it kept nothing.
class KeptCopy {
public:
    /// What the drawing depends on, as the renderer sees it.
    using Key = std::array<double, 20>;

    KeptCopy() = default;
    ~KeptCopy();
    KeptCopy(const KeptCopy&) = delete;
    KeptCopy& operator=(const KeptCopy&) = delete;

    /// The copy drawn for this key, or null (none yet, another key's, or let go
    /// for room); a copy found counts as used in this frame.
    cairo_surface_t* find(const Key& key);
    /// Whether the key was seen on the draw before too: a node whose key changes
    /// on every frame (one that moves) is drawn straight, as making a copy each
    /// time would only add work.
    bool steady(const Key& key);
    /// Whether a copy of this many bytes may be kept for the key, decided before
    /// it is drawn: room is made from copies unused in this frame, oldest use
    /// first. A refusal is remembered until the key changes or the budget does.
    bool admit(const Key& key, size_t bytes);
    /// Whether the key was refused a copy (so it is drawn straight, with no work spent on a copy).
    bool refused(const Key& key) const;
    /// Keeps the surface (taking its reference) as the copy for the key, at the
    /// place given; admit() made room for it.
    void keep(const Key& key, cairo_surface_t* surface, int x, int y);
    /// Where the copy's top-left pixel lies, relative to the whole-pixel part of the drawing's place.
    int x() const { return _x; }
    int y() const { return _y; }
    /// A box measured for the key (a text's ink, from which the copy's size comes),
    /// kept beside the copy so it is measured once for the key, not on every frame.
    bool measured(const Key& key, int box[4]) const;
    void rememberMeasure(const Key& key, const int box[4]);
    /// Forgets everything: the copy, the key seen, a refusal and a measure (what it was drawn from changed).
    void drop();

    /// The bytes of every kept copy together, and the most they may take.
    static size_t keptBytes();
    static size_t budgetBytes();
    /// Sizes the budget to a frame of the given pixels: kFramesKept frames' worth.
    /// Copies past a smaller budget are let go, oldest use first.
    static void budgetForFrame(int width, int height);
    /// A new frame begins: the copies used before it may be let go for room.
    static void nextFrame();
    /// Frames' worth of pixels the budget holds: a table's cards and its two
    /// full-window pictures at the frame's own resolution, with room to spare
    /// for a popup over them.
    static constexpr size_t kFramesKept = 4;
    /// The budget before any frame has sized it.
    static constexpr size_t kFirstBudgetBytes = 6u << 20;

private:
    void release();
    void unlink();
    void useNow();
    /// Lets copies unused in this frame go, oldest use first, until the bytes fit; whether they do.
    static bool makeRoom(size_t bytes);

    cairo_surface_t* _surface = nullptr;
    size_t _bytes = 0;
    Key _key{};
    Key _seen{};
    bool _seenAny = false;
    Key _refusedKey{};
    bool _refusedAny = false;
    unsigned long _refusedUnder = 0;
    Key _measuredKey{};
    bool _measuredAny = false;
    int _measure[4] = {0, 0, 0, 0};
    int _x = 0;
    int _y = 0;
    /// The frame this copy was last laid in, and its place among the kept
    /// copies from the oldest use to the newest.
    unsigned long _usedIn = 0;
    KeptCopy* _older = nullptr;
    KeptCopy* _newer = nullptr;
};

}  // namespace engine
