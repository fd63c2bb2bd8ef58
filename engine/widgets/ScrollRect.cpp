/*
 * Moves a content rect inside a viewport by dragging, coasting, normalized position or revealing a
 * child. Dragging, revealing and positioning compute a shift in the viewport's local space, where
 * bounds are measured, and ToContentSpace converts it for the content's anchored position;
 * coasting works in that position's space directly. These paths end in MoveContent, which clamps
 * and raises the event. OnBeginDrag stores the start points OnDrag measures from, while LateUpdate
 * turns frame-to-frame movement into the velocity that carries the content on after release.
 */
#include "engine/widgets/ScrollRect.h"

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "engine/widgets/RectTransform.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

// Returns a reference so the per-axis loops can write a component as well as read it.
float& Axis(Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

}  // namespace

RectTransform* ScrollRect::Viewport() const {
    if (RectTransform* viewport = _viewport.Get()) return viewport;
    return RectTransform::Ensure(GetGameObject());
}

ScrollRect::Bounds ScrollRect::ViewBounds() const {
    Rect rect = Viewport()->LocalRect();
    return {{rect.x, rect.y}, {rect.x + rect.width, rect.y + rect.height}};
}

ScrollRect::Bounds ScrollRect::ContentBounds() const {
    return BoundsInViewport(*_content);
}

// Takes the corners through screen space into the viewport's local space, so the result compares
// directly with ViewBounds. A rotated rect yields the axis-aligned box around its corners. If the
// viewport's transform has no inverse, default bounds come back.
ScrollRect::Bounds ScrollRect::BoundsInViewport(const RectTransform& rect) const {
    std::optional<Affine2D> toViewport = Viewport()->ComputeFrame().toScreen.Inverse();
    if (!toViewport) return {};
    constexpr float kFar = std::numeric_limits<float>::infinity();
    // Starts inside out, so the first corner replaces both ends.
    Bounds bounds{{kFar, kFar}, {-kFar, -kFar}};
    for (Vector2 corner : rect.ScreenCorners()) {
        Vector2 local = toViewport->Apply(corner);
        bounds.min = {std::min(bounds.min.x, local.x), std::min(bounds.min.y, local.y)};
        bounds.max = {std::max(bounds.max.x, local.x), std::max(bounds.max.y, local.y)};
    }
    return bounds;
}

// Needs _content to be set. With the view at 0..100 and content at 20..220, low lies 20 inside the
// view and the offset is -20.
Vector2 ScrollRect::ClampOffset() const {
    Vector2 offset;
    if (_movement != ScrollMovement::Clamped) return offset;
    Bounds view = ViewBounds();
    Bounds content = ContentBounds();
    Vector2 pivot = _content->Pivot();
    for (int axis = 0; axis < 2; ++axis) {
        if (!(axis == 0 ? _horizontal : _vertical)) continue;
        float low = Axis(content.min, axis);
        float high = Axis(content.max, axis);
        // Content smaller than the view is measured as if it filled it, about its pivot.
        float excess = (Axis(view.max, axis) - Axis(view.min, axis)) - (high - low);
        // With the view at 0..100, content at 10..50 and pivot 0.5, excess is 60 and the span
        // becomes -20..80. The offset is then +20, which puts the content at 30..70, centred as
        // its pivot asks.
        if (excess > 0.0f) {
            low -= excess * Axis(pivot, axis);
            high += excess * (1.0f - Axis(pivot, axis));
        }
        // The span is by now at least as long as the view, so at most one of its ends can lie
        // inside and one correction is enough.
        if (low > Axis(view.min, axis)) {
            Axis(offset, axis) = Axis(view.min, axis) - low;
        } else if (high < Axis(view.max, axis)) {
            Axis(offset, axis) = Axis(view.max, axis) - high;
        }
    }
    return offset;
}

// Converts by way of the screen, so differing scale or rotation between the viewport and the
// content's parent is accounted for. Without a parent rect the viewport's own frame is used and
// the offset comes back unchanged. A parent frame with no inverse gives a default vector.
Vector2 ScrollRect::ToContentSpace(Vector2 viewportOffset) const {
    Affine2D view = Viewport()->ComputeFrame().toScreen;
    RectTransform* parent = _content->ParentRect();
    std::optional<Affine2D> fromScreen =
        (parent != nullptr ? parent->ComputeFrame().toScreen : view).Inverse();
    if (!fromScreen) return {};
    return fromScreen->ApplyVector(view.ApplyVector(viewportOffset));
}

Vector2 ScrollRect::LockAxes(Vector2 v) const {
    return {_horizontal ? v.x : 0.0f, _vertical ? v.y : 0.0f};
}

void ScrollRect::MoveContent(Vector2 position) {
    Vector2 before = _content->AnchoredPosition();
    _content->SetAnchoredPosition(position);
    // ClampOffset measures the content where it now stands, so the unclamped position has to be
    // set first and corrected afterwards.
    _content->SetAnchoredPosition(position + ToContentSpace(ClampOffset()));
    // Compares the final position with the first one, so a move that clamping undoes completely
    // raises nothing.
    if (_content->AnchoredPosition() != before) _onValueChanged.Invoke(NormalizedPosition());
}

Vector2 ScrollRect::NormalizedPosition() const {
    if (!_content) return {};
    Bounds view = ViewBounds();
    Bounds content = ContentBounds();
    Vector2 position;
    for (int axis = 0; axis < 2; ++axis) {
        float spare = (Axis(content.max, axis) - Axis(content.min, axis)) -
                      (Axis(view.max, axis) - Axis(view.min, axis));
        // With the view at 0..100 and content at -50..250, spare is 200 and the position is (0 +
        // 50) / 200 = 0.25. The result is not clamped, so unrestricted content can report values
        // outside 0..1.
        if (spare > 0.0f) Axis(position, axis) = (Axis(view.min, axis) - Axis(content.min, axis)) / spare;
    }
    return position;
}

// Inverts NormalizedPosition: with the same spare of 200 and the view starting at 0, 0.25 places
// the content's low edge at -50. LockAxes is not applied, so an axis closed to dragging can still
// be positioned here.
void ScrollRect::SetNormalizedPosition(Vector2 position) {
    if (!_content) return;
    Bounds view = ViewBounds();
    Bounds content = ContentBounds();
    Vector2 shift;
    for (int axis = 0; axis < 2; ++axis) {
        float spare = (Axis(content.max, axis) - Axis(content.min, axis)) -
                      (Axis(view.max, axis) - Axis(view.min, axis));
        if (spare <= 0.0f) continue;
        float targetMin = Axis(view.min, axis) - Axis(position, axis) * spare;
        Axis(shift, axis) = targetMin - Axis(content.min, axis);
    }
    MoveContent(_content->AnchoredPosition() + ToContentSpace(shift));
}

void ScrollRect::Reveal(const RectTransform& child) {
    if (!_content) return;
    Bounds view = ViewBounds();
    Bounds target = BoundsInViewport(child);
    Vector2 shift;
    for (int axis = 0; axis < 2; ++axis) {
        const float low = Axis(target.min, axis);
        const float high = Axis(target.max, axis);
        const float viewLow = Axis(view.min, axis);
        const float viewHigh = Axis(view.max, axis);
        float& move = Axis(shift, axis);
        // A child at 120..150 in a view of 0..100 gives a move of -50, just enough to bring its
        // far edge in. A child already inside leaves the move untouched.
        if (low < viewLow) move = viewLow - low;
        if (high > viewHigh) move = viewHigh - high;
        // Too big to fit: the top edge, or the left one, stays in view.
        if (high - low > viewHigh - viewLow) move = axis == 1 ? viewHigh - high : viewLow - low;
    }
    MoveContent(_content->AnchoredPosition() + ToContentSpace(LockAxes(shift)));
}

bool ScrollRect::Shows(const RectTransform& child) const {
    Bounds view = ViewBounds();
    Bounds target = BoundsInViewport(child);
    // The comparisons are strict, so a child that merely touches the viewport's edge does not
    // count as shown.
    return target.max.x > view.min.x && target.min.x < view.max.x && target.max.y > view.min.y &&
           target.min.y < view.max.y;
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    if (!_content || !IsActiveAndEnabled()) return;
    // From where the press began, so the content stays under the finger.
    std::optional<Vector2> local = Viewport()->ScreenToLocal(eventData.pressPosition);
    if (!local) return;
    _dragging = true;
    // Ends any coasting left from an earlier release, so the new drag builds its velocity afresh.
    _velocity = {};
    _pointerStart = *local;
    _contentStart = _content->AnchoredPosition();
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    if (!_dragging || !_content || !IsActiveAndEnabled()) return;
    std::optional<Vector2> local = Viewport()->ScreenToLocal(eventData.position);
    if (!local) return;
    // Measures from the start of the drag, not from the previous event. After pulling past a
    // clamped edge, the content stays there until the pointer comes back to where the edge was
    // met.
    MoveContent(_contentStart + ToContentSpace(LockAxes(*local - _pointerStart)));
}

void ScrollRect::OnEndDrag(PointerEventData& eventData) {
    (void)eventData;
    _dragging = false;
}

void ScrollRect::LateUpdate() {
    float dt = Time::UnscaledDeltaTime();
    // The time step divides below, so a frame with no elapsed time is skipped.
    if (!_content || dt <= 0.0f) return;
    Vector2 position = _content->AnchoredPosition();
    if (_dragging && _inertia) {
        Vector2 frameVelocity = (position - _previousPosition) / dt;
        // Smooths the velocity over several frames so that one uneven frame does not decide the
        // release speed. A step of 0.02 s blends in 20% of the new value; from 0.1 s up the new
        // value replaces the old.
        _velocity = Vector2::Lerp(_velocity, frameVelocity, std::min(1.0f, dt * 10.0f));
    } else if (!_dragging && _inertia && _velocity != Vector2{}) {
        // Raising the rate to the elapsed time makes the slowdown independent of frame rate: two
        // steps of half a second slow as much as one of a full second.
        _velocity = _velocity * std::pow(_decelerationRate, dt);
        // Exponential decay would only creep towards zero, so speeds below 1 are cut to end the
        // coasting.
        if (std::fabs(_velocity.x) < 1.0f) _velocity.x = 0.0f;
        if (std::fabs(_velocity.y) < 1.0f) _velocity.y = 0.0f;
        Vector2 wanted = position + LockAxes(_velocity) * dt;
        MoveContent(wanted);
        // Coasting stops on an axis where it met the viewport's edge.
        Vector2 reached = _content->AnchoredPosition();
        // A gap between the wanted and reached positions means clamping stepped in; the tolerance
        // keeps rounding error from stopping the motion.
        if (std::fabs(reached.x - wanted.x) > 1e-3f) _velocity.x = 0.0f;
        if (std::fabs(reached.y - wanted.y) > 1e-3f) _velocity.y = 0.0f;
        position = reached;
    }
    // Stored on idle frames too, so the first frame of a drag measures only its own movement.
    _previousPosition = position;
}

// Drops the drag as well as the speed, so after re-enabling, drag events are ignored until a new
// OnBeginDrag and no old coasting resumes.
void ScrollRect::OnDisable() {
    _dragging = false;
    _velocity = {};
}

void ScrollRect::Describe(nlohmann::json& state) const {
    Vector2 position = NormalizedPosition();
    state["normalizedPosition"] = {position.x, position.y};
    state["horizontal"] = _horizontal;
    state["vertical"] = _vertical;
}

}  // namespace engine
