/*
 * Derives a visual state from interactability and two pointer flags, and shows it on a target
 * graphic as a tint or a sprite. The pointer handlers and SetInteractable change a flag and call
 * RefreshState, which calls the virtual DoStateTransition only if the evaluated state differs from
 * the stored one. OnEnable applies the state without that comparison, and OnDisable clears the
 * flags and takes the look off again. New colors, sprites or a new transition type show from the
 * next transition on.
 */
#include "engine/widgets/Selectable.h"

#include "engine/runtime/GameObject.h"
#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/Graphic.h"
#include "engine/widgets/UIImage.h"

#include <nlohmann/json.hpp>

namespace engine {
namespace {

// Alpha is scaled along with the color channels.
Color Scaled(Color color, float factor) {
    return {color.r * factor, color.g * factor, color.b * factor, color.a * factor};
}

const char* StateName(SelectionState state) {
    switch (state) {
        case SelectionState::Normal:
            return "normal";
        case SelectionState::Highlighted:
            return "highlighted";
        case SelectionState::Pressed:
            return "pressed";
        case SelectionState::Disabled:
            return "disabled";
    }
    return "normal";
}

}  // namespace

void Selectable::SetInteractable(bool interactable) {
    if (_interactable == interactable) return;
    _interactable = interactable;
    RefreshState();
}

bool Selectable::IsInteractable() const {
    return _interactable && CanvasGroup::InteractableAt(GetGameObject());
}

Graphic* Selectable::TargetGraphic() const {
    if (Graphic* target = _targetGraphic.Get()) return target;
    return GetComponent<Graphic>();
}

UIImage* Selectable::TargetImage() const {
    return dynamic_cast<UIImage*>(TargetGraphic());
}

// The order sets the priority: Disabled wins over the pointer flags. A press that slides off shows
// Normal, and shows Pressed again if it slides back before release.
SelectionState Selectable::Evaluate() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (_pointerDown && _pointerInside) return SelectionState::Pressed;
    if (_pointerInside) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::RefreshState() {
    // While inactive only the flags change; OnEnable evaluates them when the object comes back.
    if (!IsActiveAndEnabled()) return;
    SelectionState state = Evaluate();
    if (state == _state) return;
    _state = state;
    DoStateTransition(state, false);
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
    if (_transition == SelectableTransition::ColorTint) {
        Graphic* target = TargetGraphic();
        if (target == nullptr) return;
        // Indexed by the numeric value of SelectionState, so the order here and in the sprite
        // table below must follow the enum.
        const Color tints[] = {_colors.normal, _colors.highlighted, _colors.pressed, _colors.disabled};
        target->CrossFadeColor(Scaled(tints[static_cast<int>(state)], _colors.colorMultiplier),
                               instant ? 0.0f : _colors.fadeDuration);
    } else if (_transition == SelectableTransition::SpriteSwap) {
        UIImage* image = TargetImage();
        if (image == nullptr) return;
        // SpriteState has no entry for Normal, so an empty name fills that slot and keeps the
        // indexes aligned.
        const std::string none;
        const std::string* sprites[] = {&none, &_sprites.highlighted, &_sprites.pressed, &_sprites.disabled};
        image->SetOverrideSprite(*sprites[static_cast<int>(state)]);
    }
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
    (void)eventData;
    _pointerDown = true;
    RefreshState();
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
    (void)eventData;
    _pointerDown = false;
    RefreshState();
}

void Selectable::OnPointerEnter(PointerEventData& eventData) {
    (void)eventData;
    _pointerInside = true;
    RefreshState();
}

void Selectable::OnPointerExit(PointerEventData& eventData) {
    (void)eventData;
    _pointerInside = false;
    RefreshState();
}

// Goes around RefreshState because the stored state may already equal the evaluated one, for
// instance Normal after OnDisable, and the look removed there would not return. It is instant, so
// the widget does not fade in from white.
void Selectable::OnEnable() {
    _state = Evaluate();
    DoStateTransition(_state, true);
}

void Selectable::OnDisable() {
    // A press or hover from before the disabling must not show when the widget is enabled again.
    _pointerInside = false;
    _pointerDown = false;
    // Set directly, without DoStateTransition, so a derived widget's override does not run on
    // disable.
    _state = SelectionState::Normal;
    if (Graphic* target = TargetGraphic();
        target != nullptr && _transition == SelectableTransition::ColorTint) {
        target->CrossFadeColor(Color::White(), 0.0f);
    }
    if (UIImage* image = TargetImage(); image != nullptr && _transition == SelectableTransition::SpriteSwap) {
        image->SetOverrideSprite({});
    }
}

void Selectable::Describe(nlohmann::json& state) const {
    // Computed at the time of the call, whereas the state below is the stored one. After a canvas
    // group changes, the two can differ until RefreshState runs.
    state["interactable"] = IsInteractable();
    state["state"] = StateName(_state);
}

}  // namespace engine
