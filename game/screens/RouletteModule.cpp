/*
 * Keeps the session's coins unmultiplied and rewrites the caption and the amount for whichever
 * multiplier it is given; the multiplier itself is read from the arrow state.
 */
#include "game/screens/RouletteModule.h"

#include "engine/runtime/Assert.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Log.h"
#include "engine/widgets/Text.h"
#include "game/screens/ArrowRouletteModule.h"

#include <string>

namespace Zentrik {

void RouletteModule::SetSceneData(const SceneData& data) {
    ENGINE_ASSERT(data.arrow != nullptr);
    ENGINE_ASSERT(data.claimText != nullptr);
    ENGINE_ASSERT(data.displayAmount != nullptr);
    _scene = data;
}

void RouletteModule::Run(int64_t sessionIncome) {
    sessionMoney = sessionIncome;
    _scene.displayAmount->SetText(std::to_string(sessionMoney));
    GetGameObject()->SetActive(true);
}

void RouletteModule::Hide() {
    GetGameObject()->SetActive(false);
}

int RouletteModule::GetMultiplier() const {
    return _scene.arrow->Multiplier();
}

void RouletteModule::SetClaimXtext(int multiplier) {
    _scene.claimText->SetText(engine::Log::Format("CLAIM {0}X", multiplier));
    // The product is not stored, so multipliers never compound: 120 coins show 360 at 3 and then
    // 240 at 2.
    _scene.displayAmount->SetText(std::to_string(sessionMoney * multiplier));
}

}  // namespace Zentrik
