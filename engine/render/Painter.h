#pragma once

#include "engine/render/Image.h"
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

// What a shape is filled with: one colour, or a gradient between two colours in image pixels.
// Gradients blend in premultiplied space, so fading a colour to transparent keeps its hue.
class Paint {
public:
    Paint(Color colour) : _from(colour), _to(colour) {}  // NOLINT(google-explicit-constructor): colours paint
    // `fromColour` at `from`, `toColour` at `to`, held flat beyond both ends.
    static Paint Linear(Vector2 from, Color fromColour, Vector2 to, Color toColour);
    // `inner` at `centre`, `outer` at `radius` pixels from it and beyond.
    static Paint Radial(Vector2 centre, float radius, Color inner, Color outer);

    bool IsSolid() const { return _kind == Kind::Solid; }
    // The straight-alpha colour at `point`.
    Color At(Vector2 point) const;

private:
    enum class Kind { Solid, Linear, Radial };
    Kind _kind = Kind::Solid;
    Color _from;
    Color _to;
    Vector2 _origin;
    Vector2 _axis;  // linear: from origin to end, divided by its squared length
    float _radius = 1.0f;
};

// Draws anti-aliased shapes onto an image with source-over blending. Edges get one pixel of coverage
// ramp, measured from the shape's distance, so shapes of any size stay smooth. Not thread-safe per
// target; separate painters on separate images may run in parallel.
class Painter {
public:
    // `target` must outlive the painter.
    explicit Painter(Image& target) : _target(target) {}

    Image& Target() { return _target; }
    int Width() const { return _target.Width(); }
    int Height() const { return _target.Height(); }

    void Fill(const Shape& shape, const Paint& paint);
    // A line of `width` pixels centred on the shape's outline.
    void Stroke(const Shape& shape, float width, const Paint& paint);
    // A soft copy of the shape moved by `offset`, blurred by about `blur` pixels (Gaussian with sigma
    // blur / 2), drawn in `colour`; a zero offset gives a glow.
    void Shadow(const Shape& shape, Color colour, Vector2 offset, float blur);
    // Shading inside the shape: `colour` where the shape moved by `offset` and blurred does not
    // reach, so the edge opposite the offset darkens (or lightens) softly.
    void InnerShadow(const Shape& shape, Color colour, Vector2 offset, float blur);

private:
    PixelRect Clip(Rect bounds) const;
    Image& _target;
};

}  // namespace engine
