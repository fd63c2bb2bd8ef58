#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Routine.h"

#include <functional>
#include <vector>

namespace engine {
class Button;
class Transform;
}  // namespace engine

namespace Zentrik {

class ArrowMovement;
class RewardPoint;

// The gift's picker: an arrow swings over scored marks and the take button picks the nearest.
class RewardWheel : public engine::Component {
public:
    struct SceneData {
        engine::Button* takeRewardButton = nullptr;
        engine::Button* noThanks = nullptr;
        ArrowMovement* arrowController = nullptr;
        engine::Transform* arrow = nullptr;  // the tip compared with the marks
        std::vector<RewardPoint*> points{};  // at least one, in list order
    };
    // Every reference must be set and the wheel needs at least one mark.
    void SetSceneData(const SceneData& data);

    // Binds the buttons and starts the take button's endless pulse, on the wheel's first frame.
    void Start() override;

    // Opens the wheel with the arrow swinging; `callback` receives the score the player takes.
    // No-thanks shows after 2 s of game time.
    void Run(std::function<void(int)> callback);
    // The take button: freezes the arrow, hands the nearest mark's score to the callback, closes.
    void TakeReward();
    // The mark nearest to the arrow's tip (widgets by their rect's centre); on equal distances the later
    // one in the list. Null without marks.
    RewardPoint* PickClosest() const;

private:
    engine::Routine ShowNoThanksLater();
    void Close();

    SceneData _scene;
    engine::RoutineHandle noThanksDelay;
    std::function<void(int)> callback;
};

}  // namespace Zentrik
