/*
 * Runs two independent polls, one for the connection and one for a loaded rewarded ad. Each stores
 * its own flag and then calls CanShowAds, which combines both flags into the button's state and
 * the image's tint.
 */
#include "game/screens/ButtonActiveBehaviour.h"

#include "engine/runtime/Assert.h"
#include "engine/runtime/Find.h"
#include "engine/runtime/GameObject.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/UIImage.h"
#include "game/services/InternetChecker.h"
#include "game/services/MaxManager.h"
#include "sdk/ads/AdMediation.h"

namespace Zentrik {

void ButtonActiveBehaviour::Awake() {
    _button = GetComponent<engine::Button>();
    ENGINE_ASSERT(_button != nullptr);
    _max = engine::Ref<Orvex::MaxManager>(engine::FindObjectOfType<Orvex::MaxManager>(true));
}

void ButtonActiveBehaviour::OnEnable() {
    // Stops earlier polls first, so enabling twice cannot leave two of each running.
    OnDisable();
    _internetPoll = StartRoutine(PollInternet());
    _loadedPoll = StartRoutine(PollLoaded());
}

void ButtonActiveBehaviour::OnDisable() {
    StopRoutine(_internetPoll);
    StopRoutine(_loadedPoll);
}

engine::Routine ButtonActiveBehaviour::PollInternet() {
    while (true) {
        hasInternet = Orvex::InternetChecker::InternetAvailable();
        // Applied with whatever the other poll stored last. Both flags start false, so one good
        // result alone does not switch the button on.
        CanShowAds();
        co_await engine::WaitForSeconds(kPollInterval);
    }
}

engine::Routine ButtonActiveBehaviour::PollLoaded() {
    while (true) {
        wasLoaded = RewardedReady();
        CanShowAds();
        co_await engine::WaitForSeconds(kPollInterval);
    }
}

bool ButtonActiveBehaviour::RewardedReady() const {
    const Orvex::MaxManager* max = _max.Get();
    // A manager that is gone or was not found counts as no ad ready.
    return max != nullptr && sdk::AdMediation::IsRewardedAdReady(max->current_rewardedAdUnitId);
}

void ButtonActiveBehaviour::CanShowAds() {
    const bool canShow = hasInternet && wasLoaded;
    // It is the component's enabled state that changes here, not its interactable switch.
    if (_button != nullptr) _button->SetEnabled(canShow);
    if (_scene.img != nullptr) _scene.img->SetColor(canShow ? engine::Color::White() : _scene.black);
}

}  // namespace Zentrik
