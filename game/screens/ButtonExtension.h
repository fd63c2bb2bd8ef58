#pragma once

#include "engine/runtime/Event.h"
#include "engine/widgets/Button.h"

namespace Zentrik {

// A button that says when its own interactable switch changes.
class ButtonExtension : public engine::Button {
public:
    // Raised with the new value whenever SetIsInteractable changes the switch.
    engine::Event<bool> InteractableChanged;

    bool GetIsInteractable() const { return Interactable(); }
    // Switches and raises InteractableChanged when `interactable` differs from the switch; otherwise
    // does nothing.
    void SetIsInteractable(bool interactable);
    // Raises InteractableChanged with `interactable`.
    void OnInteractableChanged(bool interactable);
};

}  // namespace Zentrik
