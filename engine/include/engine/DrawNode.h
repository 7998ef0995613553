/*
 * Stores shapes as point lists with a fill and a border, so a picture is described once and kept
 * from frame to frame. A picture that changes needs clear() before it is described again, or the
 * new shapes pile up on the old ones.
 */
#pragma once

#include <vector>

#include "engine/Node.h"

namespace engine {

/// A node that draws shapes it is given (kept until cleared), in its own space.
class DrawNode : public Node {
public:
    static DrawNode* create();

    void drawDot(const Vec2& position, float radius, const Color4F& color);
    void drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color);
    void drawLine(const Vec2& from, const Vec2& to, const Color4F& color);
    /// The outline of the rectangle between two corners.
    void drawRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
    void drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
    void drawPolygon(const Vec2* vertices, int count, const Color4F& fill, float borderWidth, const Color4F& border);
    // The count is unsigned here but signed in drawPolygon: a negative int passed to this one
    // would convert to a huge length.
    void drawSolidPoly(const Vec2* vertices, unsigned int count, const Color4F& color);
    void drawCircle(const Vec2& center, float radius, float angle, unsigned int segments, bool drawLineToCenter,
                    const Color4F& color);
    void drawSolidCircle(const Vec2& center, float radius, float angle, unsigned int segments, const Color4F& color);
    /// Forgets every shape.
    void clear() { _shapes.clear(); }
    std::size_t getShapeCount() const { return _shapes.size(); }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

private:
    struct Shape {
        std::vector<Vec2> points;
        bool closed = false;
        // Color4F defaults to alpha 0, so a fill left unset is fully transparent.
        Color4F fill;
        float borderWidth = 0;
        Color4F border;
    };
    // Static, so the node's own position and scale play no part in the points; they enter through
    // draw's nodeToWorld.
    static std::vector<Vec2> circlePoints(const Vec2& center, float radius, float angle, unsigned int segments);

    std::vector<Shape> _shapes;
};

}  // namespace engine
