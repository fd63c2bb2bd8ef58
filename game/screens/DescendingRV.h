#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Routine.h"
#include "engine/tween/Tween.h"

#include <string>

namespace engine {
class Button;
class Text;
class UIImage;
}  // namespace engine

namespace Zentrik {

// The finish screen's descending offer: its multiplier counts down from 5 to 2, one step a second,
// then its no-thanks button shows. The take button pulses for as long as it exists.
class DescendingRV : public engine::Component {
public:
    struct SceneData {
        engine::Button* takeRewardButton = nullptr;
        engine::Button* noThanks = nullptr;
        engine::Text* text = nullptr;           // the current multiplier as a number
        engine::UIImage* multiplyer = nullptr;  // shows the sprite of the current multiplier
        std::string x5, x4, x3, x2;             // sprite names
    };
    // Every reference is required.
    explicit DescendingRV(SceneData data);

    // Starts the take button's endless pulse: up by 0.25 of its X scale and back, 0.25 s each way.
    void Awake() override;
    // Hides the no-thanks button, activates the offer and starts the countdown.
    void Run();
    // Starts the countdown (again, from 5) only.
    void StartRv();
    // The integer on the label; 1 (logged) when it holds none.
    int GetMultiplier() const;

private:
    engine::Routine Countdown();
    void ShowStep(const std::string& sprite, int value);

    SceneData _scene;
    engine::RoutineHandle _countdown;
    engine::Tween _pulse;
};

}  // namespace Zentrik
