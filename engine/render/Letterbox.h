#pragma once

#include "engine/render/Image.h"
#include "engine/runtime/Math.h"

#include <optional>

namespace engine {

// Fits a picture of a fixed shape (the game's portrait frame) inside a surface of any size: scaled to
// the largest whole-pixel size that fits, centred, with bars filling what is left on two sides. The
// same fit carries pointer positions from the surface into the picture, so what a finger presses is
// what it is seen over. A surface of the picture's own shape has no bars.
class Letterbox {
public:
    // The whole surface is the picture (no bars).
    Letterbox(int surfaceWidth, int surfaceHeight);
    // A picture of `aspect` (width over height, > 0) fitted inside `surfaceWidth` x `surfaceHeight`
    // pixels; the picture is never smaller than one pixel each way.
    Letterbox(int surfaceWidth, int surfaceHeight, float aspect);
    // The canvases' reference shape (Canvas::kReferenceResolution) fitted inside the surface: what a
    // driver draws the game in, and sets Screen to, whatever the window's shape.
    static Letterbox ForReference(int surfaceWidth, int surfaceHeight);

    int SurfaceWidth() const { return _surfaceWidth; }
    int SurfaceHeight() const { return _surfaceHeight; }
    // Where the picture lies on the surface, in surface pixels from the top-left.
    const PixelRect& Picture() const { return _picture; }
    bool HasBars() const { return _picture != PixelRect{0, 0, _surfaceWidth, _surfaceHeight}; }

    // A surface point (pixels from the top-left) in picture pixels; none when it lies on a bar.
    std::optional<Vector2> ToPicture(Vector2 surfacePoint) const;
    // The picture point nearest to a surface point: where a finger held down goes when it strays onto
    // a bar, so the press it began still ends inside the picture.
    Vector2 ToPictureClamped(Vector2 surfacePoint) const;

    // `picture` (of Picture()'s size) framed by bars of `bars`, at the surface's size.
    Image Frame(const Image& picture, Pixel bars) const;

private:
    int _surfaceWidth;
    int _surfaceHeight;
    PixelRect _picture;
};

}  // namespace engine
