#pragma once

#include "engine/runtime/Event.h"
#include "engine/tween/Tween.h"
#include "game/screens/UIGoup.h"

#include <cstdint>

namespace engine {
class CanvasGroup;
class GameObject;
class ParticleSystem;
class Text;
}  // namespace engine

namespace Orvex {
class DayBackgroundController;
}

namespace Zentrik {

// The in-session display: toys still to catch, and the tap-to-speed-up button while the caught
// toys are counted. Each show counts one session in "gameCount".
class ScoreUI : public UIGoup {
public:
    struct SceneData {
        engine::CanvasGroup* scoreGroup = nullptr;
        engine::Text* toysLeftCount = nullptr;
        engine::GameObject* tapToSpeedUp = nullptr;  // carries a button
        engine::ParticleSystem* confetty = nullptr;
        // May be null: the backdrop then stays as it is.
        Orvex::DayBackgroundController* dayBackgroundController = nullptr;
    };
    // Every reference but the day backdrop is required.
    void SetSceneData(const SceneData& data);
    const SceneData& GetSceneData() const { return _scene; }

    engine::Event<UIGoup*>& ShowGroup() override { return _showGroup; }
    void Initialize() override;
    // Fades in over 0.15 s and counts a session; the backdrop moves on 2 s later (unscaled).
    void Show() override;
    // Fades out over 0.15 s, then deactivates.
    void Hide() override;
    void Reset() override;

    // "gameCount" += 1, then the interstitial pattern advances.
    void IncrementSession();
    // Toys-left handler.
    void OnToysUpdate(int32_t value);
    // Speed-up button: the collection runs four times faster; one tap per collection stage.
    void SpeedUpAnim();
    void EnableCollectingStage();
    void DisableCollectingStage();

    engine::GameObject* TapToSpeedUp() const { return _scene.tapToSpeedUp; }
    engine::ParticleSystem* Confetty() const { return _scene.confetty; }

private:
    engine::Event<UIGoup*> _showGroup;
    SceneData _scene;
    engine::Tween _hide;
    engine::Tween _dayChange;
    engine::Subscription _toysSubscription;
};

}  // namespace Zentrik
