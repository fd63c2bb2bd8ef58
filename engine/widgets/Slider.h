#pragma once

#include "engine/runtime/Event.h"
#include "engine/runtime/Ref.h"
#include "engine/widgets/IDragHandler.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Selectable.h"

namespace engine {

// Which way a slider's value grows on screen.
enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

// A value between a minimum and a maximum that the player sets by pressing or dragging along the
// slider (while interactable). The fill rect's anchors span the part up to the value and the handle
// rect sits at it; the area that maps pointer to value is the handle's parent rect, else the fill's
// parent rect, else the slider's own.
class Slider final : public Selectable, public IDragHandler {
public:
    float MinValue() const { return _minValue; }
    void SetMinValue(float minValue);
    float MaxValue() const { return _maxValue; }
    void SetMaxValue(float maxValue);
    // true: the value is rounded to whole numbers.
    bool WholeNumbers() const { return _wholeNumbers; }
    void SetWholeNumbers(bool wholeNumbers);

    float Value() const { return _value; }
    // Clamped (and rounded); raises OnValueChanged when the stored value changes.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    // The value as 0..1 between min and max.
    float NormalizedValue() const;
    void SetNormalizedValue(float normalized);

    SliderDirection Direction() const { return _direction; }
    void SetDirection(SliderDirection direction);
    RectTransform* FillRect() const { return _fillRect.Get(); }
    void SetFillRect(RectTransform* fill);
    RectTransform* HandleRect() const { return _handleRect.Get(); }
    void SetHandleRect(RectTransform* handle);

    // Raised with the new value.
    Event<float>& OnValueChanged() { return _onValueChanged; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    bool DragsAtOnce() const override { return true; }
    void Describe(nlohmann::json& state) const override;

private:
    void Set(float value, bool notify);
    float Constrained(float value) const;
    void UpdateVisuals();
    void SetFromPointer(Vector2 screenPoint);
    bool Horizontal() const;
    bool Reversed() const;

    float _minValue = 0.0f;
    float _maxValue = 1.0f;
    bool _wholeNumbers = false;
    float _value = 0.0f;
    SliderDirection _direction = SliderDirection::LeftToRight;
    Ref<RectTransform> _fillRect;
    Ref<RectTransform> _handleRect;
    Event<float> _onValueChanged;
};

}  // namespace engine
