#pragma once

#include "game/core/UpgradeType.h"

#include <string>

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace Zentrik {

class UIShiny;

// One upgrade button of the main screen (scene data): what it buys, its labels and its free offer.
// The button, both labels, the badge and the shine must all be set.
struct UpgradeButton {
    UpgradeType Type = UpgradeType::toys;
    // Rewarded-video placement of the free offer: "RV_Free_Toy", "RV_Free_Depth" or "RV_Free_Offline".
    std::string RVName;
    engine::Button* Button = nullptr;
    engine::Text* Value = nullptr;  // the current value, between StartSymbol and EndSymbol
    engine::Text* Price = nullptr;  // the price, or "MAX"
    std::string StartSymbol;
    std::string EndSymbol;
    engine::GameObject* WatchAd = nullptr;  // badge inviting the player to watch a video
    UIShiny* UiShiny = nullptr;
    // The button offers its next level for a rewarded video.
    bool FreeUpgrade = false;

    // Offer (or withdraw) the free level: the badge shows and the price hides exactly when free; the
    // shine plays when free, else it stops and goes back to its start.
    void EnableFreeUpgrade(bool isFree);
};

}  // namespace Zentrik
