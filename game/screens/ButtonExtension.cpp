/*
 * Announces interactable changes made through SetIsInteractable; calling SetInteractable directly
 * bypasses the event.
 */
#include "game/screens/ButtonExtension.h"

namespace Zentrik {

void ButtonExtension::SetIsInteractable(bool interactable) {
    if (interactable == Interactable()) return;
    // Switched before the event is raised, so listeners that read the button see the new value.
    SetInteractable(interactable);
    OnInteractableChanged(interactable);
}

void ButtonExtension::OnInteractableChanged(bool interactable) {
    InteractableChanged.Invoke(interactable);
}

}  // namespace Zentrik
