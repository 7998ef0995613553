/*
 * Checks the rectangle, transform and colour types with small hand-computed values. Tables cover
 * the edges of a box, while transforms are applied to points in both orders and then undone. Exact
 * comparison is used where the result is whole, a tolerance where rounding enters.
 */
#include "engine/Geometry.h"

#include <gtest/gtest.h>

#include "engine/Color.h"

using namespace engine;

TEST(GeometryTest, RectanglesContainTheirEdgesAndTouchingOnesIntersect) {
    // Spans x 10 to 110 and y 20 to 70, both ends included.
    const Rect box(10, 20, 100, 50);
    struct PointCase {
        Vec2 point;
        bool inside;
    };
    const PointCase points[] = {{{10, 20}, true},     {{110, 70}, true},     {{60, 45}, true},
                                {{9.99f, 45}, false}, {{60, 70.01f}, false}, {{-60, -45}, false}};
    for (const PointCase& c : points)
        EXPECT_EQ(box.containsPoint(c.point), c.inside) << c.point.x << "," << c.point.y;
    struct RectCase {
        Rect other;
        bool meets;
    };
    // The first two touch the box at a single corner, (110, 70) and (10, 20); the last two start
    // one unit beyond it.
    const RectCase rects[] = {{{110, 70, 5, 5}, true},  {{0, 0, 10, 20}, true},   {{50, 30, 1, 1}, true},
                              {{0, 0, 500, 500}, true}, {{111, 20, 5, 5}, false}, {{10, 71, 100, 5}, false}};
    for (const RectCase& c : rects) {
        EXPECT_EQ(box.intersectsRect(c.other), c.meets) << c.other.origin.x << "," << c.other.origin.y;
        EXPECT_EQ(c.other.intersectsRect(box), c.meets);
    }
    EXPECT_EQ(box.unionWithRect(Rect(0, 0, 5, 5)), Rect(0, 0, 110, 70));
    EXPECT_FLOAT_EQ(box.getMidX(), 60);
    EXPECT_FLOAT_EQ(box.getMaxY(), 70);
}

TEST(GeometryTest, TransformsConcatInOrderAndInvert) {
    const AffineTransform scale = AffineTransform::scale(2, 3);
    const AffineTransform move = AffineTransform::translation(10, -5);
    // Scale first, then move: (1, 1) -> (2, 3) -> (12, -2).
    const Vec2 p = scale.concat(move).apply(Vec2(1, 1));
    EXPECT_FLOAT_EQ(p.x, 12);
    EXPECT_FLOAT_EQ(p.y, -2);
    // The other order gives (1, 1) -> (11, -4) -> (22, -12), so concat does not commute.
    const Vec2 q = move.concat(scale).apply(Vec2(1, 1));
    EXPECT_FLOAT_EQ(q.x, 22);
    EXPECT_FLOAT_EQ(q.y, -12);
    const AffineTransform turn = AffineTransform::rotation(30).concat(scale).concat(move);
    const Vec2 back = turn.invert().apply(turn.apply(Vec2(7, -3)));
    EXPECT_NEAR(back.x, 7, 1e-4f);
    EXPECT_NEAR(back.y, -3, 1e-4f);
    // A transform that squashes everything has no inverse; the identity stands in.
    EXPECT_EQ(AffineTransform::scale(0, 1).invert(), AffineTransform::IDENTITY);
    // A quarter turn swaps the sides of the bounding rectangle.
    EXPECT_EQ(AffineTransform::rotation(90).apply(Rect(0, 0, 10, 20)).size, Size(20, 10));
}

TEST(GeometryTest, ColoursConvertBetweenBytesAndFloats) {
    // 0.5 * 255 = 127.5 rounds up to 128, where truncation would give 127.
    EXPECT_EQ(Color4B(Color4F(1, 0.5f, 0, 0.3922f)), Color4B(255, 128, 0, 100));
    EXPECT_EQ(Color4B(Color4F(2, -1, 0, 1)), Color4B(255, 0, 0, 255));  // out of range clamps
    const Color4F f(Color4B(0, 0, 0, 100));
    EXPECT_NEAR(f.a, 100 / 255.0f, 1e-6f);
    EXPECT_EQ(Color3B(Color4B(6, 132, 102, 255)), Color3B(6, 132, 102));
}
