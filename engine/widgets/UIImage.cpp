/*
 * Works out the geometry an image shows and reports its state. FillPolygon picks the whole rect, a
 * trimmed rect or a fan around the centre, depending on type, amount and method, while FittedRect
 * handles the aspect ratio separately from the fill. Both read the RectTransform's local rect at
 * call time and cache nothing, so a resize shows at the next call.
 */
#include "engine/widgets/UIImage.h"

#include "engine/widgets/RectTransform.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

// Starts at the lowest x and y and goes counter-clockwise with y up, the same winding that
// RadialFill produces.
std::vector<Vector2> Corners(const Rect& r) {
    return {{r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}, {r.x, r.y + r.height}};
}

constexpr float kUnbounded = std::numeric_limits<float>::infinity();

// Where the ray from the rect's centre at `degrees` (counter-clockwise from +x) leaves the rect.
Vector2 BoundaryAt(const Rect& r, float degrees) {
    float radians = degrees * Mathf::Deg2Rad;
    Vector2 direction{std::cos(radians), std::sin(radians)};
    float halfWidth = r.width * 0.5f;
    float halfHeight = r.height * 0.5f;
    // The distances to the vertical and the horizontal sides compete and the nearer wins. In a 200
    // by 100 rect, 0 degrees reaches 100 and 90 degrees reaches 50. A direction parallel to a pair
    // of sides counts as unbounded, which avoids dividing by almost zero.
    float reach = std::min(std::fabs(direction.x) > 1e-6f ? halfWidth / std::fabs(direction.x) : kUnbounded,
                           std::fabs(direction.y) > 1e-6f ? halfHeight / std::fabs(direction.y) : kUnbounded);
    return r.Center() + direction * reach;
}

const char* TypeName(ImageType type) {
    switch (type) {
        case ImageType::Simple:
            return "simple";
        case ImageType::Sliced:
            return "sliced";
        case ImageType::Filled:
            return "filled";
    }
    return "simple";
}

}  // namespace

std::vector<Vector2> UIImage::FillPolygon() const {
    Rect rect = GetRectTransform()->LocalRect();
    // The type is tested first, so a fill amount left on a simple or sliced image has no effect.
    if (_type != ImageType::Filled || _fillAmount >= 1.0f) return Corners(rect);
    if (_fillAmount <= 0.0f) return {};
    return _fillMethod == FillMethod::Radial360 ? RadialFill(rect) : LinearFill(rect);
}

std::vector<Vector2> UIImage::LinearFill(const Rect& rect) const {
    Rect part = rect;
    if (_fillMethod == FillMethod::Horizontal) {
        part.width = rect.width * _fillAmount;
        // Keeps the far edge in place: at a width of 200 and an amount of 0.25 the part is 50 wide
        // and starts 150 further along. Origins other than 1 act as 0.
        if (_fillOrigin == 1) part.x = rect.x + rect.width - part.width;
    } else {
        part.height = rect.height * _fillAmount;
        if (_fillOrigin == 1) part.y = rect.y + rect.height - part.height;
    }
    return Corners(part);
}

std::vector<Vector2> UIImage::RadialFill(const Rect& rect) const {
    static constexpr float kOriginAngles[] = {-90.0f, 0.0f, 90.0f, 180.0f};  // bottom, right, top, left
    // The origin setter stores any integer, so it is clamped here to stay inside the table.
    float start = kOriginAngles[std::clamp(_fillOrigin, 0, 3)];
    float sweep = 360.0f * _fillAmount;
    // Counter-clockwise order keeps the polygon's winding the same either way.
    float from = _fillClockwise ? start - sweep : start;
    float to = from + sweep;

    // A quarter fill clockwise from the bottom has start -90 and sweep 90, so it runs from -180 to
    // -90: left edge, lower-left corner, bottom edge.
    std::vector<Vector2> polygon{rect.Center(), BoundaryAt(rect, from)};
    // The angle depends on the rect's shape: 45 degrees for a square, about 26.6 for 200 by 100.
    float cornerAngle = std::atan2(rect.height, rect.width) * Mathf::Rad2Deg;
    const float corners[] = {cornerAngle, 180.0f - cornerAngle, 180.0f + cornerAngle, 360.0f - cornerAngle};
    // Corners strictly inside the sweep, in order, over at most two turns of the circle.
    for (float turn = std::floor(from / 360.0f) * 360.0f; turn < to; turn += 360.0f) {
        for (float corner : corners) {
            float at = turn + corner;
            // Strict comparisons, because a corner exactly at either end is already added as the
            // end point itself.
            if (at > from && at < to) polygon.push_back(BoundaryAt(rect, at));
        }
    }
    polygon.push_back(BoundaryAt(rect, to));
    return polygon;
}

Rect UIImage::FittedRect(float spriteAspect) const {
    Rect rect = GetRectTransform()->LocalRect();
    if (!_preserveAspect || spriteAspect <= 0.0f || rect.height <= 0.0f) return rect;
    Vector2 center = rect.Center();
    float width = rect.width;
    float height = rect.height;
    // In a 200 by 100 rect (ratio 2), an aspect of 1 narrows the width to 100, and an aspect of 4
    // lowers the height to 50.
    if (width / height > spriteAspect) {
        width = height * spriteAspect;
    } else {
        height = width / spriteAspect;
    }
    return {center.x - width * 0.5f, center.y - height * 0.5f, width, height};
}

void UIImage::Describe(nlohmann::json& state) const {
    Graphic::Describe(state);
    // Reports the override while one is set, matching what is drawn.
    state["sprite"] = ActiveSprite();
    state["type"] = TypeName(_type);
    state["fillAmount"] = _fillAmount;
}

}  // namespace engine
