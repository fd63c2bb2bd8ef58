#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Event.h"
#include "engine/runtime/Math.h"
#include "engine/runtime/Ref.h"
#include "engine/widgets/IBeginDragHandler.h"
#include "engine/widgets/IDragHandler.h"
#include "engine/widgets/IEndDragHandler.h"
#include "engine/widgets/RectTransform.h"

namespace engine {

// How far a scroll rect's content may move.
enum class ScrollMovement {
    Unrestricted,  // anywhere
    Clamped,       // never past the viewport's edges (content smaller than the viewport stays put)
};

// Lets the player drag a content rect about inside a viewport (its own rect unless set), along the
// enabled axes only. With inertia the content coasts on after release, slowing by DecelerationRate.
// Positions are in the content's parent space; the content is normally a child of the viewport.
class ScrollRect final : public Component,
                         public IBeginDragHandler,
                         public IDragHandler,
                         public IEndDragHandler {
public:
    RectTransform* Content() const { return _content.Get(); }
    void SetContent(RectTransform* content) { _content = content; }
    RectTransform* Viewport() const;
    void SetViewport(RectTransform* viewport) { _viewport = viewport; }
    bool Horizontal() const { return _horizontal; }
    void SetHorizontal(bool horizontal) { _horizontal = horizontal; }
    bool Vertical() const { return _vertical; }
    void SetVertical(bool vertical) { _vertical = vertical; }
    ScrollMovement MovementType() const { return _movement; }
    void SetMovementType(ScrollMovement movement) { _movement = movement; }
    bool Inertia() const { return _inertia; }
    void SetInertia(bool inertia) { _inertia = inertia; }
    // Fraction of the coasting speed kept after one second (0..1); default 0.135.
    float DecelerationRate() const { return _decelerationRate; }
    void SetDecelerationRate(float rate) { _decelerationRate = Mathf::Clamp01(rate); }
    // Reference pixels per second of unscaled time.
    Vector2 Velocity() const { return _velocity; }
    void StopMovement() { _velocity = {}; }

    // Per axis: 0 shows the content's left (bottom) edge, 1 its right (top) edge; 0 where the
    // content fits inside the viewport.
    Vector2 NormalizedPosition() const;
    void SetNormalizedPosition(Vector2 position);
    // Moves the content the least that brings `child` (a widget inside it) into the viewport, on the
    // axes that scroll and within the content's bounds; a child taller or wider than the viewport
    // shows its top or left edge.
    void Reveal(const RectTransform& child);
    // Whether any part of `child` (a widget inside the content) lies within the viewport.
    bool Shows(const RectTransform& child) const;
    // Raised with the normalized position whenever the content moves.
    Event<Vector2>& OnValueChanged() { return _onValueChanged; }

    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void LateUpdate() override;
    void OnDisable() override;
    void Describe(nlohmann::json& state) const override;

private:
    struct Bounds {
        Vector2 min;
        Vector2 max;
    };
    Bounds ViewBounds() const;
    Bounds ContentBounds() const;
    // Viewport-space offset that brings the content back inside the viewport on the movable axes.
    Vector2 ClampOffset() const;
    Bounds BoundsInViewport(const RectTransform& rect) const;
    // A viewport-space offset as an offset in the content's parent space.
    Vector2 ToContentSpace(Vector2 viewportOffset) const;
    Vector2 LockAxes(Vector2 v) const;
    // Moves the content to `position` (clamped when the movement type asks), raising OnValueChanged.
    void MoveContent(Vector2 position);

    Ref<RectTransform> _content;
    Ref<RectTransform> _viewport;
    bool _horizontal = true;
    bool _vertical = true;
    ScrollMovement _movement = ScrollMovement::Clamped;
    bool _inertia = true;
    float _decelerationRate = 0.135f;
    Vector2 _velocity;
    bool _dragging = false;
    Vector2 _pointerStart;  // viewport space
    Vector2 _contentStart;  // content anchored position at the start of the drag
    Vector2 _previousPosition;
    Event<Vector2> _onValueChanged;
};

}  // namespace engine
