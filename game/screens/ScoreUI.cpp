/*
 * Drives the display seen during a session. Initialize ties the toys-left text to the toy
 * controller's count and the speed-up button to its handler. Each Show restarts the fade, counts a
 * session and schedules the backdrop change. The collecting stage calls switch the speed-up button
 * and the confetti on and off together.
 */
#include "game/screens/ScoreUI.h"

#include "engine/render/ParticleSystem.h"
#include "engine/runtime/Assert.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Log.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/WidgetTweens.h"
#include "game/core/Core.h"
#include "game/core/DayBackgroundController.h"
#include "game/core/ToyController.h"
#include "game/services/AdsProvider.h"
#include "game/services/ServiceProvider.h"
#include "game/services/StorageModule.h"

#include <string>

namespace Zentrik {

namespace {

constexpr const char* kGameCountKey = "gameCount";

}  // namespace

void ScoreUI::SetSceneData(const SceneData& data) {
    ENGINE_ASSERT(data.scoreGroup != nullptr);
    ENGINE_ASSERT(data.toysLeftCount != nullptr);
    ENGINE_ASSERT(data.tapToSpeedUp != nullptr &&
                  data.tapToSpeedUp->GetComponent<engine::Button>() != nullptr);
    ENGINE_ASSERT(data.confetty != nullptr);
    _scene = data;
}

void ScoreUI::Initialize() {
    // Core::Toys() must already exist, since its result is used at once.
    _toysSubscription = Core::Toys()->NeedToCaught().ValueChanged.Scoped(this, &ScoreUI::OnToysUpdate);
    _scene.tapToSpeedUp->GetComponent<engine::Button>()->OnClick().Subscribe(this, &ScoreUI::SpeedUpAnim);
    IsInitialized = true;
}

void ScoreUI::Show() {
    Reset();
    // Listeners hear of the switch while this group is still inactive, because Reset has just
    // turned it off.
    _showGroup.Invoke(this);
    GetGameObject()->SetActive(true);
    engine::WidgetTweens::Fade(_scene.scoreGroup, 1.0f, 0.15f);
    IncrementSession();
    // Dropping the pending call means that two shows within 2 s move the backdrop once, not twice.
    _dayChange.Kill();
    _dayChange = engine::Tween::DelayedCall(
        2.0f,
        [this] {
            if (_scene.dayBackgroundController != nullptr) _scene.dayBackgroundController->ChangeDayState();
        },
        true);
    _dayChange.SetTarget(this);
}

void ScoreUI::Hide() {
    _hide = engine::WidgetTweens::Fade(_scene.scoreGroup, 0.0f, 0.15f).OnComplete([this] {
        GetGameObject()->SetActive(false);
    });
}

void ScoreUI::Reset() {
    // A fade-out still running would deactivate the group on completion, even if it had been shown
    // again by then.
    _hide.Kill();
    GetGameObject()->SetActive(false);
}

void ScoreUI::IncrementSession() {
    // A missing key reads as 0, so the first session stores 1.
    const int count = Orvex::StorageModule::GetValue<int>(kGameCountKey, 0) + 1;
    Orvex::StorageModule::SetValue<int>(kGameCountKey, count);
    if (Orvex::AdsProvider* ads = Orvex::ServiceProvider::Ads()) ads->IncreaseInterstitalPattern();
    engine::Log::Debug(engine::Log::Format("gameCount : {0}", count));
}

void ScoreUI::OnToysUpdate(int32_t value) {
    _scene.toysLeftCount->SetText(std::to_string(value));
}

void ScoreUI::SpeedUpAnim() {
    ToyController* toys = Core::Toys();
    // The factor multiplies the current speed, 1 becoming 4. Hiding the button afterwards keeps a
    // second tap from making it 16.
    toys->SetCollectingSpeedUp(toys->CollectingSpeedUp() * 4.0f);
    _scene.tapToSpeedUp->SetActive(false);
}

void ScoreUI::EnableCollectingStage() {
    _scene.tapToSpeedUp->SetActive(true);
    _scene.confetty->Play();
}

void ScoreUI::DisableCollectingStage() {
    _scene.tapToSpeedUp->SetActive(false);
    _scene.confetty->Stop();
}

}  // namespace Zentrik
