/*
 * Keeps the FreeUpgrade flag in step with what the button shows, since UpgradeController reads
 * that flag to choose between video and payment.
 */
#include "game/core/UpgradeButton.h"

#include "engine/runtime/GameObject.h"
#include "engine/widgets/Text.h"
#include "game/core/UIShiny.h"

namespace Zentrik {

void UpgradeButton::EnableFreeUpgrade(bool isFree) {
    FreeUpgrade = isFree;
    WatchAd->SetActive(isFree);
    Price->GetGameObject()->SetActive(!isFree);
    if (isFree) {
        UiShiny->Play();
    } else {
        UiShiny->Stop();
        UiShiny->Reset();
    }
}

}  // namespace Zentrik
