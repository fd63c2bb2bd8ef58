#pragma once

#include "engine/runtime/Math.h"

#include <memory>
#include <vector>

namespace engine {

// A region of the image plane described by its signed distance to the outline, in pixels: negative
// inside, positive outside. Coordinates are pixels with (0, 0) at the top-left corner of the image and
// y pointing down; a pixel's centre is at (x + 0.5, y + 0.5). Angles are radians, 0 along +x, growing
// towards +y (clockwise on screen). Shapes are small immutable values; composites share their parts.
class Shape {
public:
    class Node;

    static Shape Circle(Vector2 centre, float radius);
    // An ellipse with half-axes `radii`, turned by `angle`; its distance is within about a tenth of a
    // pixel near the outline and exact farther away.
    static Shape Ellipse(Vector2 centre, Vector2 radii, float angle = 0.0f);
    // `rect` is the top-left corner and size; `radius` is clamped to half the shorter side.
    static Shape RoundRect(Rect rect, float radius);
    // A closed polygon (either winding; even-odd rule for self-intersections). Needs 3 points or more;
    // fewer give an empty shape.
    static Shape Polygon(std::vector<Vector2> points);
    // A thick line from `a` to `b` with round caps, `radius` = half the thickness.
    static Shape Capsule(Vector2 a, Vector2 b, float radius);
    // A band of `thickness` along the circle of `radius` from `startAngle` to `endAngle` (radians,
    // the end may exceed the start by up to a full turn), with round caps.
    static Shape Arc(Vector2 centre, float radius, float startAngle, float endAngle, float thickness);
    // A full band of `thickness` centred on the circle of `radius`.
    static Shape Ring(Vector2 centre, float radius, float thickness);
    // A star with `points` tips at `outer` and notches at `inner`; the first tip points along `angle`.
    static Shape Star(Vector2 centre, float outer, float inner, int points, float angle = -Mathf::Pi / 2);
    // Nothing at all (every distance is large); the neutral start for unions built in loops.
    static Shape None();

    Shape Union(const Shape& other) const;
    Shape Intersect(const Shape& other) const;
    Shape Subtract(const Shape& other) const;
    // Grown by `pixels` all around (corners become round); a negative value shrinks.
    Shape Grow(float pixels) const;
    // The band of `width` pixels centred on the outline.
    Shape Outline(float width) const;
    Shape Moved(Vector2 offset) const;
    Shape Rotated(float angle, Vector2 pivot) const;
    // Scaled by `factor` (> 0) about `pivot`.
    Shape Scaled(float factor, Vector2 pivot) const;
    // Mirrored about the vertical line x = `axisX`.
    Shape MirroredX(float axisX) const;

    // Signed distance from `point` to the outline, in pixels.
    float Distance(Vector2 point) const;
    // A box (top-left corner and size) that holds every point with a distance below 1.
    Rect Bounds() const;
    // The same distances for every point within `radius` of `centre`, without the parts of unions and
    // cut-outs that cannot matter there: cheaper for drawing a small area of a shape of many parts.
    Shape Near(Vector2 centre, float radius) const;

private:
    explicit Shape(std::shared_ptr<const Node> node) : _node(std::move(node)) {}
    std::shared_ptr<const Node> _node;
};

}  // namespace engine
