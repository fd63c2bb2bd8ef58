#include "game/screens/RouletteModule.h"

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Log.h"
#include "engine/widgets/Text.h"
#include "game/screens/ArrowRouletteModule.h"

#include <string>

namespace Zentrik {

void RouletteModule::SetSceneData(const SceneData& data) {
    arrow = data.arrow;
    claimText = data.claimText;
    displayAmount = data.displayAmount;
}

void RouletteModule::Run(int64_t sessionIncome) {
    sessionMoney = sessionIncome;
    if (displayAmount != nullptr) displayAmount->SetText(std::to_string(sessionMoney));
    GetGameObject()->SetActive(true);
}

void RouletteModule::Hide() {
    GetGameObject()->SetActive(false);
}

int RouletteModule::GetMultiplier() const {
    return arrow != nullptr ? arrow->Multiplier() : 1;
}

void RouletteModule::SetClaimXtext(int multiplier) {
    if (claimText != nullptr) claimText->SetText(engine::Log::Format("CLAIM {0}X", multiplier));
    if (displayAmount != nullptr) displayAmount->SetText(std::to_string(sessionMoney * multiplier));
}

}  // namespace Zentrik
