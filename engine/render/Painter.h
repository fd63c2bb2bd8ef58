#pragma once

#include "engine/render/Image.h"
#include "engine/render/Paint.h"
#include "engine/render/Shape.h"

namespace engine {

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
