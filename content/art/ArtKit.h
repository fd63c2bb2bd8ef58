#pragma once

#include "engine/render/Painter.h"

#include <cmath>
#include <initializer_list>
#include <vector>

// Short spellings for the shapes the drawings use, in canvas pixels.
namespace content::kit {

using engine::Color;
using engine::Paint;
using engine::Painter;
using engine::Shape;
using V = engine::Vector2;

inline constexpr float kPi = engine::Mathf::Pi;

inline Shape Circle(float x, float y, float r) {
    return Shape::Circle({x, y}, r);
}
inline Shape Ellipse(float x, float y, float rx, float ry, float angle = 0.0f) {
    return Shape::Ellipse({x, y}, {rx, ry}, angle);
}
inline Shape Box(float x, float y, float w, float h, float radius = 0.0f) {
    return Shape::RoundRect({x, y, w, h}, radius);
}
inline Shape Capsule(float x1, float y1, float x2, float y2, float r) {
    return Shape::Capsule({x1, y1}, {x2, y2}, r);
}
inline Shape Poly(std::initializer_list<V> points) {
    return Shape::Polygon(std::vector<V>(points));
}
// Angles in turns of the circle (0.25 = a quarter turn clockwise on screen from +x).
inline Shape ArcTurns(float x, float y, float r, float from, float to, float thickness) {
    return Shape::Arc({x, y}, r, from * 2 * kPi, to * 2 * kPi, thickness);
}
// A four-pointed twinkle.
inline Shape Twinkle(V centre, float radius) {
    return Shape::Star(centre, radius, radius * 0.3f, 4).Grow(radius * 0.06f);
}
// A soft strand from `start` running `length` pixels down (negative: up), swaying sideways by up to
// `sway`, thinning from radius r0 to r1; tentacles, weeds, ribbons.
inline Shape Strand(V start, float length, float sway, float r0, float r1, float phase) {
    Shape shape = Shape::None();
    constexpr int kSteps = 8;
    V last = start;
    for (int i = 1; i <= kSteps; ++i) {
        float t = static_cast<float>(i) / kSteps;
        V next{start.x + sway * std::sin(phase + t * 3.2f) * t, start.y + length * t};
        shape = shape.Union(Shape::Capsule(last, next, r0 + (r1 - r0) * t));
        last = next;
    }
    return shape;
}
// A vertical gradient over the rows top..bottom.
inline Paint Vertical(float top, Color a, float bottom, Color b) {
    return Paint::Linear({0, top}, a, {0, bottom}, b);
}

}  // namespace content::kit
