/*
 * Offers to continue a session for a rewarded video while a countdown runs. TryShow either opens
 * the offer or, when no video or no continuation is possible, goes straight to HideFail. An open
 * offer ends through HideFail, on a background press or at the countdown's end, or through ShowRV,
 * whose answer arrives in OnRVRevive. Both fade the group out with HideReviveUI, which then brings
 * up the score screen. The countdown tween doubles as the sign that the buttons may answer, so
 * both kill it before the fade-out.
 */
#include "game/screens/ReviveUI.h"

#include "engine/runtime/Assert.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Log.h"
#include "engine/tween/TransformTweens.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/UIImage.h"
#include "engine/widgets/WidgetTweens.h"
#include "game/core/Core.h"
#include "game/core/SessionController.h"
#include "game/screens/ScoreUI.h"
#include "game/screens/UIController.h"
#include "game/services/AdsProvider.h"
#include "game/services/AnalyticsProvider.h"
#include "game/services/InternetChecker.h"
#include "game/services/ServiceProvider.h"

#include <string>

namespace Zentrik {

namespace {

constexpr const char* kRevivePlacement = "RV_Revive";

bool CanOfferVideo() {
    // The null check also covers ShowRV, which uses Ads() directly after this has returned true.
    Orvex::AdsProvider* ads = Orvex::ServiceProvider::Ads();
    return Orvex::InternetChecker::InternetAvailable() && ads != nullptr && ads->RVAvailable();
}

}  // namespace

void ReviveUI::SetSceneData(const SceneData& data) {
    ENGINE_ASSERT(data.noThanks != nullptr);
    ENGINE_ASSERT(data.adIcon != nullptr);
    ENGINE_ASSERT(data.reviveGroup != nullptr);
    ENGINE_ASSERT(data.circleProgress != nullptr);
    ENGINE_ASSERT(data.reviveButton != nullptr);
    ENGINE_ASSERT(data.background != nullptr);
    _scene = data;
}

void ReviveUI::Initialize() {
    // The buttons answer only while the countdown runs: a tap during the fade-out would fail the
    // revive a second time (dropping more toys) or fail it under a video already playing.
    _scene.background->OnClick().Subscribe([this] {
        if (_reviveProgress.IsActive()) HideFail();
    });
    _scene.reviveButton->OnClick().Subscribe([this] {
        if (_reviveProgress.IsActive()) ShowRV();
    });
}

void ReviveUI::Start() {
    engine::TransformTweens::ShakeRotation(_scene.adIcon, 2.0f, 10.0f, 10, 90.0f, true).SetLoops(-1);
}

void ReviveUI::TryShow() {
    Reset();
    _canContinue = CanOfferVideo() && SessionController::Instance()->CanContinueSession();
    if (!_canContinue) {
        // The group stays inactive here, yet the fade in HideReviveUI still has to complete, as
        // its callback shows the score screen.
        HideFail();
        return;
    }
    _showGroup.Invoke(this);
    _scene.reviveGroup->GetGameObject()->SetActive(true);
    engine::WidgetTweens::Fade(_scene.reviveGroup, 1.0f, 0.15f);
    _reviveProgress = engine::Tween::Number(1.0, 0.0, _scene.timerDuration, [this](double value) {
                          SetProgress(static_cast<float>(value));
                      }).OnComplete([this] { HideFail(); });
    _reviveProgress.SetTarget(this);
    _noThanksDelay = engine::Tween::DelayedCall(
        2.0f, [this] { ShowNoThanks(); }, true);
    _noThanksDelay.SetTarget(this);
}

void ReviveUI::ShowNoThanks() {
    // The label starts 2 s into the offer and takes a whole countdown to fade in: with a 5 s
    // countdown it would be full at 7 s, after the offer has ended.
    _noThanksFade = engine::WidgetTweens::Fade(_scene.noThanks, 1.0f, _scene.timerDuration);
}

void ReviveUI::ShowRV() {
    // Asked again because a video ready at TryShow may be gone by the press; then nothing changes
    // and the countdown runs on.
    if (!CanOfferVideo()) return;
    // Killed before the video starts, or its end would call HideFail while the video plays.
    _reviveProgress.Kill();
    HideReviveUI();
    Orvex::ServiceProvider::Ads()->ShowRV(kRevivePlacement,
                                          [this](bool rewardReceived) { OnRVRevive(rewardReceived); });
    _reviveRV = true;
}

void ReviveUI::OnRVRevive(bool rewardReceived) {
    if (rewardReceived) {
        SessionController::Instance()->ReviveSession();
        if (Orvex::AnalyticsProvider* analytics = Orvex::ServiceProvider::Analytics()) {
            analytics->SendEvent("watched_rv", "rv_name", std::string(kRevivePlacement));
        }
        return;
    }
    // The offer closed when the video started: failing it must not close it again, or one offer would
    // count twice in "gameCount" and the interstitial pacing.
    _noThanksDelay.Kill();
    SessionController::Instance()->ReviveFailed();
    _reviveRV = false;
    engine::Log::Warning("OnRVRevive: Reward was not received!");
}

void ReviveUI::HideFail() {
    _noThanksDelay.Kill();
    _reviveProgress.Kill();
    SessionController::Instance()->ReviveFailed();
    HideReviveUI();
}

void ReviveUI::HideReviveUI() {
    auto done = [this] {
        _scene.reviveGroup->GetGameObject()->SetActive(false);
        Core::UI()->ScoreScreen()->Show();
    };
    engine::WidgetTweens::Fade(_scene.reviveGroup, 0.0f, 0.15f).OnComplete(done);
}

void ReviveUI::Hide() {
    // The handle is kept so the next Reset can stop this fade before it dims a newly opened offer.
    _hide = engine::WidgetTweens::Fade(_scene.reviveGroup, 0.0f, 0.15f);
}

void ReviveUI::Reset() {
    _hide.Kill();
    _reviveProgress.Kill();
    _noThanksDelay.Kill();
    // The fade outlasts the countdown; left running it would bring the label back over the next offer.
    _noThanksFade.Kill();
    _canContinue = false;
    _scene.reviveGroup->GetGameObject()->SetActive(false);
    // Set after the kills, since a running countdown would overwrite the full ring on its next
    // step.
    SetProgress(1.0f);
    _scene.noThanks->SetAlpha(0.0f);
}

void ReviveUI::SetProgress(float value) {
    _scene.circleProgress->SetFillAmount(value);
}

}  // namespace Zentrik
