/*
 * Records shapes as point lists with a fill, a border width and a border colour, then replays them
 * in the order they were added on each draw. Circles, dots and solid rectangles are turned into
 * polygons first, so drawPath is the one call that reaches the renderer. A transparent fill makes
 * a shape outline-only.
 */
#include "engine/DrawNode.h"

#include <cmath>

#include "engine/Renderer.h"
#include "media/Create.h"

namespace engine {

DrawNode* DrawNode::create() {
    return media::createWith<DrawNode>([](DrawNode* n) { return n->init(); });
}

// Spaces the points evenly, starting at angle in radians. The first point is not repeated at the
// end, so the shape must be closed. Four segments of radius 10 around the origin from angle 0 give
// about (10, 0), (0, 10), (-10, 0) and (0, -10).
std::vector<Vec2> DrawNode::circlePoints(const Vec2& center, float radius, float angle, unsigned int segments) {
    // Fewer than three points enclose no area, and zero would divide by zero below.
    if (segments < 3)
        segments = 3;
    std::vector<Vec2> points;
    points.reserve(segments);
    const float step = 2.0f * static_cast<float>(M_PI) / static_cast<float>(segments);
    for (unsigned int i = 0; i < segments; ++i) {
        const float a = angle + step * static_cast<float>(i);
        points.emplace_back(center.x + radius * std::cos(a), center.y + radius * std::sin(a));
    }
    return points;
}

void DrawNode::drawDot(const Vec2& position, float radius, const Color4F& color) {
    drawSolidCircle(position, radius, 0, 48, color);
}

void DrawNode::drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color) {
    // The radius is half the thickness, so a radius of 2 is stored as a width of 4.
    _shapes.push_back({{from, to}, false, Color4F(0, 0, 0, 0), radius * 2, color});
}

void DrawNode::drawLine(const Vec2& from, const Vec2& to, const Color4F& color) {
    _shapes.push_back({{from, to}, false, Color4F(0, 0, 0, 0), 1.0f, color});
}

void DrawNode::drawRect(const Vec2& origin, const Vec2& destination, const Color4F& color) {
    _shapes.push_back({{origin, Vec2(destination.x, origin.y), destination, Vec2(origin.x, destination.y)},
                       true,
                       Color4F(0, 0, 0, 0),
                       1.0f,
                       color});
}

void DrawNode::drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color) {
    const Vec2 corners[4] = {origin, Vec2(destination.x, origin.y), destination, Vec2(origin.x, destination.y)};
    drawSolidPoly(corners, 4, color);
}

void DrawNode::drawPolygon(const Vec2* vertices, int count, const Color4F& fill, float borderWidth,
                           const Color4F& border) {
    if (!vertices || count <= 0)
        return;
    // The vertices are copied, so the caller's array need not outlive the call.
    _shapes.push_back({std::vector<Vec2>(vertices, vertices + count), true, fill, borderWidth, border});
}

void DrawNode::drawSolidPoly(const Vec2* vertices, unsigned int count, const Color4F& color) {
    drawPolygon(vertices, static_cast<int>(count), color, 0, Color4F(0, 0, 0, 0));
}

void DrawNode::drawCircle(const Vec2& center, float radius, float angle, unsigned int segments, bool drawLineToCenter,
                          const Color4F& color) {
    std::vector<Vec2> points = circlePoints(center, radius, angle, segments);
    // The path is closed, so this one point adds two lines: last rim point to centre, and centre
    // to first rim point.
    if (drawLineToCenter)
        points.push_back(center);
    _shapes.push_back({points, true, Color4F(0, 0, 0, 0), 1.0f, color});
}

void DrawNode::drawSolidCircle(const Vec2& center, float radius, float angle, unsigned int segments,
                               const Color4F& color) {
    const std::vector<Vec2> points = circlePoints(center, radius, angle, segments);
    drawSolidPoly(points.data(), static_cast<unsigned int>(points.size()), color);
}

void DrawNode::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    const float opacity = getDisplayedOpacity() / 255.0f;
    for (const Shape& s : _shapes) {
        // Opacity scales copies; scaling the stored colours would fade them further on each draw.
        Color4F fill = s.fill, border = s.border;
        fill.a *= opacity;
        border.a *= opacity;
        renderer.drawPath(nodeToWorld, s.points.data(), s.points.size(), s.closed, fill, s.borderWidth, border);
    }
}

}  // namespace engine
