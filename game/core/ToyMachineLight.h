#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/Subscription.h"

#include <vector>

namespace engine {
class Animator;
class GameObject;
class Transform;
}  // namespace engine

namespace Zentrik {

class UIGoup;

// The machine's frame: a chase of side lights, a flash of the top lights every round, and the top
// bar that slides down while a session runs and back up on the main screen.
class ToyMachineLight : public engine::Component {
public:
    // World units the bar slides down, and seconds it takes.
    static constexpr float kBarDrop = 1.5f;
    static constexpr float kBarDuration = 0.3f;

    struct SceneData {
        std::vector<engine::GameObject*> leftLights;  // the same length as rightLights
        std::vector<engine::GameObject*> rightLights;
        engine::Transform* topBar = nullptr;
        engine::Animator* topLights = nullptr;  // may be null: no flash of the top lights
    };
    // The lights, in pairs, and the top bar must be set.
    void SetSceneData(SceneData data);

    // Start-up: the bar's resting height, and the bar hooked to the score and main screens.
    void Init();
    void ShowBar(UIGoup* group);
    void HideBar(UIGoup* group);
    float YPos() const { return _yPos; }

    void Start() override;

private:
    engine::Routine LightChase();

    SceneData _scene;
    engine::GameObject* _exLeft = nullptr;
    engine::GameObject* _exRight = nullptr;
    float _yPos = 0.0f;
    std::vector<engine::Subscription> _subscriptions;
};

}  // namespace Zentrik
