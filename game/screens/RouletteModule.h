#pragma once

#include "engine/runtime/Component.h"

#include <cstdint>

namespace engine {
class Text;
}

namespace Zentrik {

class ArrowRouletteModule;

// The finish screen's roulette: the session's coins times the multiplier the swinging arrow points
// at, in the take button's caption and the amount below it.
class RouletteModule : public engine::Component {
public:
    struct SceneData {
        ArrowRouletteModule* arrow = nullptr;
        engine::Text* claimText = nullptr;      // caption of the take button
        engine::Text* displayAmount = nullptr;  // the coins on offer
    };
    // Every reference is required.
    void SetSceneData(const SceneData& data);

    // Shows `sessionIncome` coins unmultiplied and activates the roulette.
    void Run(int64_t sessionIncome);
    void Hide();
    // The arrow state's multiplier: 1 until its arrow first entered a segment.
    int GetMultiplier() const;
    // "CLAIM {0}X" with `multiplier`, and the session's coins times it.
    void SetClaimXtext(int multiplier);

private:
    SceneData _scene;
    int64_t sessionMoney = 0;
};

}  // namespace Zentrik
