/*
 * Works out where a widget's rectangle lies on screen. ComputeFrame climbs to the root canvas, or
 * to a default screen frame when there is none, and PlaceIn then applies each rect's anchors,
 * pivot, scale and rotation on the way back down. Sizes, corners, bounds and hit tests all derive
 * from that frame, and nothing is cached.
 */
#include "engine/widgets/RectTransform.h"

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Transform.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/internal/RectIndex.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace engine {
// Indexed from construction to destruction, so lookups by name also find rects on inactive
// objects.
RectTransform::RectTransform() {
    internal::RectIndex::Add(this);
}

RectTransform::~RectTransform() {
    internal::RectIndex::Remove(this);
}

const std::vector<RectTransform*>& RectTransform::Named(std::string_view name) {
    return internal::RectIndex::Named(name);
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    _anchorMin = min;
    _anchorMax = max;
}

// The pivot is left as it is.
void RectTransform::FillParent() {
    SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    _anchoredPosition = {};
    _sizeDelta = {};
}

Vector2 RectTransform::Size() const {
    Rect rect = LocalRect();
    return {rect.width, rect.height};
}

RectTransform::Frame RectTransform::ComputeFrame() const {
    const Canvas* canvas = GetComponent<Canvas>();
    // Only a root canvas takes its frame from the screen; a nested one is placed in its parent
    // like any other rect.
    if (canvas != nullptr && canvas->IsRootCanvas()) return canvas->ScreenFrame();
    const RectTransform* parent = ParentRect();
    return PlaceIn(parent != nullptr ? parent->ComputeFrame() : Canvas::DefaultScreenFrame());
}

RectTransform::Frame RectTransform::PlaceIn(const Frame& parent) const {
    const Rect& area = parent.rect;
    // Across a parent from x -500 to 500, anchors 0.25 and 0.75 give -250 and 250. A size delta of
    // -20 makes the width 480, and with pivot 0.5 and anchored position 10 the pivot lands at x
    // 10.
    Vector2 low{area.x + _anchorMin.x * area.width, area.y + _anchorMin.y * area.height};
    Vector2 high{area.x + _anchorMax.x * area.width, area.y + _anchorMax.y * area.height};
    Vector2 size = (high - low) + _sizeDelta;
    Vector2 anchorPoint{Mathf::LerpUnclamped(low.x, high.x, _pivot.x),
                        Mathf::LerpUnclamped(low.y, high.y, _pivot.y)};
    Vector2 pivotAt = anchorPoint + _anchoredPosition;

    const Transform* transform = GetTransform();
    Vector3 scale = transform->LocalScale();
    Affine2D local{scale.x, 0.0f, 0.0f, scale.y, pivotAt.x, pivotAt.y};
    // Without rotation the matrix is written out directly. Otherwise scale applies first, then
    // rotation, then the move to the pivot.
    if (float degrees = transform->LocalRotation(); degrees != 0.0f) {
        local = Affine2D::Translation(pivotAt) * Affine2D::Rotation(degrees) *
                Affine2D::Scale({scale.x, scale.y});
    }
    // The rect is relative to the pivot: 480 wide with pivot 0.5 starts at -240.
    return {parent.toScreen * local, Rect{-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y}};
}

std::array<Vector2, 4> RectTransform::CornersOf(const Frame& frame) {
    const Rect& r = frame.rect;
    // Y points up in the rect's own space, so y + height is the top edge.
    return {frame.toScreen.Apply({r.x, r.y + r.height}),
            frame.toScreen.Apply({r.x + r.width, r.y + r.height}), frame.toScreen.Apply({r.x + r.width, r.y}),
            frame.toScreen.Apply({r.x, r.y})};
}

Rect RectTransform::BoundsOf(const std::array<Vector2, 4>& corners) {
    // Starts from a real corner; starting from zero would stretch the bounds to the screen origin.
    Vector2 low = corners[0];
    Vector2 high = corners[0];
    for (const Vector2& corner : corners) {
        low = {std::min(low.x, corner.x), std::min(low.y, corner.y)};
        high = {std::max(high.x, corner.x), std::max(high.y, corner.y)};
    }
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

std::array<Vector2, 4> RectTransform::ScreenCorners() const {
    return CornersOf(ComputeFrame());
}

Rect RectTransform::ScreenRect() const {
    return BoundsOf(ScreenCorners());
}

Rect RectTransform::ReferenceRect() const {
    const Canvas* root = RootCanvas();
    float scale = root != nullptr ? root->ScaleFactor() : Canvas::DefaultScaleFactor();
    Rect screen = ScreenRect();
    // At a scale of 0.5, 540 screen pixels are 1080 reference pixels.
    return {screen.x / scale, screen.y / scale, screen.width / scale, screen.height / scale};
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) const {
    Frame frame = ComputeFrame();
    std::optional<Affine2D> toLocal = frame.toScreen.Inverse();
    // Testing in the rect's own space keeps rotated rects exact. Without an inverse, as at scale
    // 0, no point is inside.
    return toLocal && frame.rect.Contains(toLocal->Apply(screenPoint));
}

std::optional<Vector2> RectTransform::ScreenToLocal(Vector2 screenPoint) const {
    std::optional<Affine2D> toLocal = ComputeFrame().toScreen.Inverse();
    if (!toLocal) return std::nullopt;
    return toLocal->Apply(screenPoint);
}

RectTransform* RectTransform::ParentRect() const {
    // Ancestors without a RectTransform are skipped, and their scale and rotation with them.
    for (Transform* at = GetTransform()->Parent(); at != nullptr; at = at->Parent()) {
        if (auto* rect = at->GetComponent<RectTransform>()) return rect;
    }
    return nullptr;
}

Canvas* RectTransform::RootCanvas() const {
    Canvas* root = nullptr;
    for (Transform* at = GetTransform(); at != nullptr; at = at->Parent()) {
        // The walk goes on to the top, so the last canvas found is the outermost.
        if (auto* canvas = at->GetComponent<Canvas>()) root = canvas;
    }
    return root;
}

RectTransform* RectTransform::Ensure(GameObject* object) {
    if (auto* rect = object->GetComponent<RectTransform>()) return rect;
    return object->AddComponent<RectTransform>();
}

void RectTransform::Describe(nlohmann::json& state) const {
    Rect rect = ReferenceRect();
    state["anchoredPosition"] = {_anchoredPosition.x, _anchoredPosition.y};
    state["sizeDelta"] = {_sizeDelta.x, _sizeDelta.y};
    state["rect"] = {rect.x, rect.y, rect.width, rect.height};
}

}  // namespace engine
