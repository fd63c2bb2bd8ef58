#include "game/core/UpgradeButton.h"

#include "engine/runtime/GameObject.h"
#include "engine/widgets/Text.h"
#include "game/core/UIShiny.h"

namespace Zentrik {

void UpgradeButton::EnableFreeUpgrade(bool isFree) {
    FreeUpgrade = isFree;
    if (WatchAd != nullptr) WatchAd->SetActive(isFree);
    if (Price != nullptr) Price->GetGameObject()->SetActive(!isFree);
    if (UiShiny == nullptr) return;
    if (isFree) {
        UiShiny->Play();
    } else {
        UiShiny->Stop();
        UiShiny->Reset();
    }
}

}  // namespace Zentrik
