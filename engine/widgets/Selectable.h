#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "engine/widgets/ColorBlock.h"
#include "engine/widgets/Graphic.h"
#include "engine/widgets/IPointerDownHandler.h"
#include "engine/widgets/IPointerEnterHandler.h"
#include "engine/widgets/IPointerExitHandler.h"
#include "engine/widgets/IPointerUpHandler.h"
#include "engine/widgets/SpriteState.h"

namespace engine {

class UIImage;

// How a selectable looks right now. The pointer is a finger: Highlighted means it is over the
// selectable while pressed elsewhere first, Pressed that the press began here and is still over it.
enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

// What a selectable changes on its target graphic when its state changes.
enum class SelectableTransition { None, ColorTint, SpriteSwap };

// Base of the widgets the player works (Button, Slider): interactability, pointer tracking and the
// visual state of its target graphic. Derived widgets override DoStateTransition to add their own
// looks (calling the base keeps the tint or sprite swap).
class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    // The selectable's own switch.
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable);
    // Its own switch, and every canvas group above allows interaction.
    bool IsInteractable() const;

    SelectableTransition Transition() const { return _transition; }
    void SetTransition(SelectableTransition transition) { _transition = transition; }
    const ColorBlock& Colors() const { return _colors; }
    void SetColors(const ColorBlock& colors) { _colors = colors; }
    const SpriteState& Sprites() const { return _sprites; }
    void SetSprites(SpriteState sprites) { _sprites = std::move(sprites); }
    // What the transition tints or swaps: the one set, else the graphic on the same object, else null.
    Graphic* TargetGraphic() const;
    void SetTargetGraphic(Graphic* graphic) { _targetGraphic = graphic; }
    // The target graphic when it is an image, else null.
    UIImage* TargetImage() const;

    SelectionState CurrentSelectionState() const { return _state; }
    // Re-evaluates the state (after a canvas group changed) and transitions if it changed.
    void RefreshState();

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;

    void OnEnable() override;
    void OnDisable() override;
    void Describe(nlohmann::json& state) const override;

protected:
    // Shows `state` on the target graphic; `instant` skips the fade.
    virtual void DoStateTransition(SelectionState state, bool instant);
    bool IsPointerInside() const { return _pointerInside; }
    bool IsPointerDown() const { return _pointerDown; }

private:
    SelectionState Evaluate() const;

    bool _interactable = true;
    SelectableTransition _transition = SelectableTransition::ColorTint;
    ColorBlock _colors;
    SpriteState _sprites;
    Ref<Graphic> _targetGraphic;
    bool _pointerInside = false;
    bool _pointerDown = false;
    SelectionState _state = SelectionState::Normal;
};

}  // namespace engine
