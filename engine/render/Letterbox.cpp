/*
 * Works out where a fixed-shape picture sits on a surface, then uses that one rectangle to map
 * pointer positions and to frame finished images. The constructors compute it and nothing changes
 * it later, so a new surface size needs a new Letterbox.
 */
#include "engine/render/Letterbox.h"

#include "engine/runtime/Assert.h"
#include "engine/widgets/Canvas.h"

#include <algorithm>
#include <cmath>

namespace engine {

Letterbox::Letterbox(int surfaceWidth, int surfaceHeight)
    : _surfaceWidth(surfaceWidth),
      _surfaceHeight(surfaceHeight),
      _picture{0, 0, surfaceWidth, surfaceHeight} {}

// Surface sizes are raised to at least 1 so that the clamps below have a valid range.
Letterbox::Letterbox(int surfaceWidth, int surfaceHeight, float aspect)
    : _surfaceWidth(std::max(surfaceWidth, 1)), _surfaceHeight(std::max(surfaceHeight, 1)) {
    ENGINE_ASSERT(aspect > 0.0f);
    const auto widthAtFullHeight = static_cast<int>(std::lround(static_cast<float>(_surfaceHeight) * aspect));
    const auto heightAtFullWidth = static_cast<int>(std::lround(static_cast<float>(_surfaceWidth) / aspect));
    // On a 1920 x 1080 surface with aspect 0.5, full height gives width 540, while full width
    // would need height 3840 and is clamped to 1080. The picture becomes 540 x 1080 at x = (1920 -
    // 540) / 2 = 690, y = 0.
    const int width = std::clamp(widthAtFullHeight, 1, _surfaceWidth);
    const int height = std::clamp(heightAtFullWidth, 1, _surfaceHeight);
    // One side always fills the surface; the other is centred, the odd pixel going to the far bar.
    _picture = {(_surfaceWidth - width) / 2, (_surfaceHeight - height) / 2, width, height};
}

Letterbox Letterbox::ForReference(int surfaceWidth, int surfaceHeight) {
    constexpr Vector2 kReference = Canvas::kReferenceResolution;
    return {surfaceWidth, surfaceHeight, kReference.x / kReference.y};
}

std::optional<Vector2> Letterbox::ToPicture(Vector2 surfacePoint) const {
    const Vector2 point{surfacePoint.x - static_cast<float>(_picture.x),
                        surfacePoint.y - static_cast<float>(_picture.y)};
    // The far edges are exclusive: in a picture 540 wide, 539.9 is inside and 540 is on the bar.
    if (point.x < 0.0f || point.y < 0.0f || point.x >= static_cast<float>(_picture.width) ||
        point.y >= static_cast<float>(_picture.height))
        return std::nullopt;
    return point;
}

Vector2 Letterbox::ToPictureClamped(Vector2 surfacePoint) const {
    // The last pixel's centre bounds the far edges, so a clamped point is one ToPicture accepts.
    return {Mathf::Clamp(surfacePoint.x - static_cast<float>(_picture.x), 0.0f,
                         static_cast<float>(_picture.width) - 0.5f),
            Mathf::Clamp(surfacePoint.y - static_cast<float>(_picture.y), 0.0f,
                         static_cast<float>(_picture.height) - 0.5f)};
}

Image Letterbox::Frame(const Image& picture, Pixel bars) const {
    ENGINE_ASSERT(picture.Width() == _picture.width && picture.Height() == _picture.height);
    if (!HasBars()) return picture;
    Image framed(_surfaceWidth, _surfaceHeight);
    framed.Fill(bars);
    // Drawn after the fill, since Blit replaces pixels and the bars must stay only around the
    // picture.
    framed.Blit(picture, _picture.x, _picture.y);
    return framed;
}

}  // namespace engine
