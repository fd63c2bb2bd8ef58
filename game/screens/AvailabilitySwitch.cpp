/*
 * Turns availability into changes of a button's interactable switch, with one remembered flag to
 * tell its own switch-off from someone else's.
 */
#include "game/screens/AvailabilitySwitch.h"

#include "engine/widgets/Selectable.h"

namespace Zentrik {

void AvailabilitySwitch::Follow(engine::Selectable& button, bool isReady) {
    if (isReady) {
        if (_switchedOff) button.SetInteractable(true);
        _switchedOff = false;
        return;
    }
    // A repeated drop finds the button already off and leaves the flag as it was.
    if (button.Interactable()) {
        button.SetInteractable(false);
        _switchedOff = true;
    }
}

}  // namespace Zentrik
