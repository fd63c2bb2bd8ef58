/*
 * Keeps a value within a range and shows it through the anchors of a fill and a handle rect.
 * Changes to the value, the range or the rounding all go through Set, which constrains, stores,
 * updates the anchors and then notifies if asked. Presses and drags are mapped to a fraction of an
 * area rect and enter by the same route through SetNormalizedValue. Press and hover looks come
 * from Selectable.
 */
#include "engine/widgets/Slider.h"

#include "engine/runtime/Math.h"
#include "engine/widgets/RectTransform.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

// Running the current value through Set again pulls it into the new range: a value of 0.2 becomes
// 0.5 when the minimum rises to 0.5, and the event is raised. Even an unchanged value needs this,
// since its fraction of the range has moved.
void Slider::SetMinValue(float minValue) {
    _minValue = minValue;
    Set(_value, true);
}

void Slider::SetMaxValue(float maxValue) {
    _maxValue = maxValue;
    Set(_value, true);
}

void Slider::SetWholeNumbers(bool wholeNumbers) {
    _wholeNumbers = wholeNumbers;
    Set(_value, true);
}

void Slider::SetValue(float value) {
    Set(value, true);
}

void Slider::SetValueWithoutNotify(float value) {
    Set(value, false);
}

float Slider::NormalizedValue() const {
    return Mathf::InverseLerp(_minValue, _maxValue, _value);
}

void Slider::SetNormalizedValue(float normalized) {
    SetValue(Mathf::Lerp(_minValue, _maxValue, normalized));
}

// The value stays the same, so only the anchors are updated and no event is raised.
void Slider::SetDirection(SliderDirection direction) {
    _direction = direction;
    UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* fill) {
    _fillRect = fill;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* handle) {
    _handleRect = handle;
    UpdateVisuals();
}

float Slider::Constrained(float value) const {
    // Sorting the ends keeps the clamp valid when the minimum is above the maximum, as in a range
    // from 10 down to 0.
    float low = std::min(_minValue, _maxValue);
    float high = std::max(_minValue, _maxValue);
    value = Mathf::Clamp(value, low, high);
    return _wholeNumbers ? std::round(value) : value;
}

void Slider::Set(float value, bool notify) {
    float constrained = Constrained(value);
    // Compares after constraining, so asking for 5 while already at a maximum of 1 raises nothing.
    bool changed = constrained != _value;
    _value = constrained;
    UpdateVisuals();
    // Comes last, so listeners find the value stored and the anchors already moved.
    if (changed && notify) _onValueChanged.Invoke(_value);
}

bool Slider::Horizontal() const {
    return _direction == SliderDirection::LeftToRight || _direction == SliderDirection::RightToLeft;
}

bool Slider::Reversed() const {
    return _direction == SliderDirection::RightToLeft || _direction == SliderDirection::TopToBottom;
}

void Slider::UpdateVisuals() {
    float fraction = NormalizedValue();
    int axis = Horizontal() ? 0 : 1;
    // Works on a copy of the anchor and replaces one component, so the anchors across the slider's
    // direction keep their values.
    auto along = [axis](Vector2 v, float value) {
        (axis == 0 ? v.x : v.y) = value;
        return v;
    };
    if (RectTransform* fill = _fillRect.Get()) {
        // At a fraction of 0.25, LeftToRight spans the fill from 0 to 0.25 and RightToLeft from
        // 0.75 to 1. The handle's two anchors meet at the fill's moving end, 0.25 or 0.75.
        fill->SetAnchorMin(along(fill->AnchorMin(), Reversed() ? 1.0f - fraction : 0.0f));
        fill->SetAnchorMax(along(fill->AnchorMax(), Reversed() ? 1.0f : fraction));
    }
    if (RectTransform* handle = _handleRect.Get()) {
        float at = Reversed() ? 1.0f - fraction : fraction;
        handle->SetAnchors(along(handle->AnchorMin(), at), along(handle->AnchorMax(), at));
    }
}

void Slider::SetFromPointer(Vector2 screenPoint) {
    RectTransform* area = _handleRect ? _handleRect->ParentRect() : nullptr;
    if (area == nullptr && _fillRect) area = _fillRect->ParentRect();
    if (area == nullptr) area = RectTransform::Ensure(GetGameObject());
    std::optional<Vector2> local = area->ScreenToLocal(screenPoint);
    // A point that cannot be mapped into the area leaves the value as it is.
    if (!local) return;
    Rect rect = area->LocalRect();
    float fraction = Horizontal() ? Mathf::InverseLerp(rect.x, rect.x + rect.width, local->x)
                                  : Mathf::InverseLerp(rect.y, rect.y + rect.height, local->y);
    // For RightToLeft over an area from x 0 to 200, a press at 50 gives 0.25, which turns into
    // 0.75; with a range of 0 to 10 the value becomes 7.5.
    SetNormalizedValue(Reversed() ? 1.0f - fraction : fraction);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    // Runs whether or not the slider is interactable, so the pressed flag stays in step with the
    // pointer.
    Selectable::OnPointerDown(eventData);
    if (IsActiveAndEnabled() && IsInteractable()) SetFromPointer(eventData.position);
}

void Slider::OnDrag(PointerEventData& eventData) {
    // Checked on each drag event, so a slider that loses interactability in the middle of a drag
    // stops following the pointer.
    if (IsActiveAndEnabled() && IsInteractable()) SetFromPointer(eventData.position);
}

void Slider::Describe(nlohmann::json& state) const {
    Selectable::Describe(state);
    state["value"] = _value;
    state["minValue"] = _minValue;
    state["maxValue"] = _maxValue;
}

}  // namespace engine
