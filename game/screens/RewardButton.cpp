/*
 * Applies each availability change to the button on the same object through the availability
 * switch and, when scaling is enabled, to the pulse.
 */
#include "game/screens/RewardButton.h"

#include "engine/runtime/Assert.h"
#include "engine/runtime/GameObject.h"
#include "engine/widgets/Button.h"

namespace Zentrik {

void RewardButton::OnCreated() {
    _rvButton = GetComponent<engine::Button>();
    ENGINE_ASSERT(_rvButton != nullptr);
}

void RewardButton::OnAvailabilityChanged(bool isReady) {
    if (_rvButton != nullptr) _switch.Follow(*_rvButton, isReady);
    if (_scene.enableScale) Pulse(isReady, _scene.scaleCoef);
}

}  // namespace Zentrik
