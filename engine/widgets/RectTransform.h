#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Math.h"
#include "engine/widgets/Affine2D.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Canvas;

namespace internal {
class RectIndex;
}  // namespace internal

// The layout rectangle of a widget, beside its object's Transform. Units are reference pixels of the
// canvas (1080 x 1920 at the default scale), y up, as widget layout is usually written: anchors are
// fractions of the parent rect (0,0 its lower-left corner, 1,1 its upper-right), the pivot a fraction
// of the own rect, the anchored position the pivot's offset from the anchor point, and the size delta
// what the rect adds to the span between its anchors.
//
// The parent rect is the nearest ancestor's RectTransform; a root canvas's rect is driven by the
// screen. The Transform's local scale (x, y) and rotation apply about the pivot; its position is not
// used. Everything is computed on demand from the current values, so nothing goes stale.
class RectTransform final : public Component {
public:
    // A rect in its own space (relative to the pivot, y up) and the map from that space to screen
    // pixels (top-left origin, y down).
    struct Frame {
        Affine2D toScreen;
        Rect rect;
    };

    RectTransform();
    ~RectTransform() override;

    Vector2 AnchorMin() const { return _anchorMin; }
    void SetAnchorMin(Vector2 anchor) { _anchorMin = anchor; }
    Vector2 AnchorMax() const { return _anchorMax; }
    void SetAnchorMax(Vector2 anchor) { _anchorMax = anchor; }
    void SetAnchors(Vector2 min, Vector2 max);
    // 0,0 the lower-left corner of the own rect, 1,1 the upper-right; default 0.5, 0.5.
    Vector2 Pivot() const { return _pivot; }
    void SetPivot(Vector2 pivot) { _pivot = pivot; }
    Vector2 AnchoredPosition() const { return _anchoredPosition; }
    void SetAnchoredPosition(Vector2 position) { _anchoredPosition = position; }
    Vector2 SizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(Vector2 size) { _sizeDelta = size; }
    // Anchors at the parent's corners, no offset: the rect fills its parent.
    void FillParent();

    // The rect in its own space (relative to the pivot, y up), reference pixels.
    Rect LocalRect() const { return ComputeFrame().rect; }
    Vector2 Size() const;
    Frame ComputeFrame() const;
    // Where this rect sits given its parent's frame; for walks that go down a hierarchy.
    Frame PlaceIn(const Frame& parent) const;

    // Screen pixels, top-left origin: the axis-aligned bounds of the four corners.
    Rect ScreenRect() const;
    // The same in reference pixels of the root canvas, top-left origin.
    Rect ReferenceRect() const;
    // Corners in screen pixels: top-left, top-right, bottom-right, bottom-left of the unrotated rect.
    std::array<Vector2, 4> ScreenCorners() const;
    bool ContainsScreenPoint(Vector2 screenPoint) const;
    // A screen point in the own space (relative to the pivot, y up); none when the rect is scaled to 0.
    std::optional<Vector2> ScreenToLocal(Vector2 screenPoint) const;

    // Nearest ancestor carrying a RectTransform, or null.
    RectTransform* ParentRect() const;
    // The outermost canvas above (or on) this object, or null when it is on none.
    Canvas* RootCanvas() const;

    void Describe(nlohmann::json& state) const override;

    // The RectTransform of `object`, added when it has none (widgets call it from Awake, and scene
    // builders may call it before the object is first active).
    static RectTransform* Ensure(GameObject* object);
    // Corners of `rect` through `toScreen`, in the order of ScreenCorners.
    static std::array<Vector2, 4> CornersOf(const Frame& frame);
    static Rect BoundsOf(const std::array<Vector2, 4>& corners);
    // Every live RectTransform whose object is named `name`, active or not, in no set order: lookups
    // of widgets by name start from these rather than from whole scenes. Valid until a RectTransform
    // is created or freed or an object renamed.
    static const std::vector<RectTransform*>& Named(std::string_view name);

private:
    friend class internal::RectIndex;

    // Where internal::RectIndex keeps this one.
    uint32_t _indexSlot = 0;
    bool _indexed = false;
    std::string _indexName;
    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector2 _anchoredPosition;
    Vector2 _sizeDelta{100.0f, 100.0f};
};

}  // namespace engine
