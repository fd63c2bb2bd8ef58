/*
 * Offers the finished session's money plainly or multiplied through an advertisement, and pays it
 * at most once per showing. Show resets the state and picks one offer; the buttons lead to Claim,
 * which pays a plain claim at once or sends other kinds to ClaimThroughAd, whose callback ends in
 * Grant. _claimPaid and _videoUnderWay are the gate: the first closes the showing to further
 * claims, the second keeps a second video from starting while leaving the plain claim open.
 * _multiplier is set before the video starts and read when its reward arrives.
 */
#include "game/screens/FinishUI.h"

#include "engine/render/ParticleSystem.h"
#include "engine/runtime/Assert.h"
#include "engine/runtime/Find.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/UIImage.h"
#include "engine/widgets/WidgetTweens.h"
#include "game/audio/AudioController.h"
#include "game/core/MoneyController.h"
#include "game/core/SessionController.h"
#include "game/screens/DescendingRV.h"
#include "game/screens/RouletteModule.h"
#include "game/services/AdsProvider.h"
#include "game/services/AnalyticsProvider.h"
#include "game/services/BaseRemoteConfigProvider.h"
#include "game/services/MaxManager.h"
#include "game/services/RemoteValue.h"
#include "game/services/ServiceProvider.h"
#include "game/services/StorageModule.h"
#include "platform/DeviceInfo.h"
#include "sdk/RewardsProgram.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

namespace Zentrik {
namespace {

// Built-in values for remote ones that do not parse.
constexpr double kDefaultSpecialRvCost = 0.01;
constexpr int kDefaultSpecialMultiplier = 10;
constexpr int kDefaultDescRv = 2;
constexpr int kDefaultMistplayShowLevel = 3;

// A decimal number with ',' or '.' as its decimal mark, whatever the device's number format.
std::optional<double> ParseDecimal(std::string text) {
    std::replace(text.begin(), text.end(), ',', '.');
    double value = 0.0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // The whole text must be consumed: "0,05" gives 0.05, while "0.05$" stops before its end and
    // gives none.
    if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
    return value;
}

int IntOr(const std::string& key, const std::string& text, int fallback) {
    return Orvex::RemoteValue::ToInt(key, text).value_or(fallback);
}

}  // namespace

void FinishUI::SetSceneData(const SceneData& data) {
    ENGINE_ASSERT(data.descRv != nullptr);
    ENGINE_ASSERT(data.roulette != nullptr);
    ENGINE_ASSERT(data.mistplayParent != nullptr);
    ENGINE_ASSERT(data.awesomeText != nullptr);
    ENGINE_ASSERT(data.progressBar != nullptr);
    ENGINE_ASSERT(data.closedMistplay != nullptr);
    ENGINE_ASSERT(data.mistplayLight != nullptr);
    ENGINE_ASSERT(data.mistplayPercents != nullptr);
    ENGINE_ASSERT(data.finishGroup != nullptr);
    ENGINE_ASSERT(data.claimCoins != nullptr);
    ENGINE_ASSERT(data.doubleCoins != nullptr);
    ENGINE_ASSERT(data.tripleCoins != nullptr);
    ENGINE_ASSERT(data.claimX != nullptr);
    ENGINE_ASSERT(data.rvExtension != nullptr);
    ENGINE_ASSERT(data.rouletteCoins != nullptr);
    ENGINE_ASSERT(data.noThanks != nullptr);
    ENGINE_ASSERT(data.rouletteExit != nullptr);
    ENGINE_ASSERT(data.particleLeft != nullptr);
    ENGINE_ASSERT(data.particleRight != nullptr);
    ENGINE_ASSERT(data.moneyText != nullptr);
    ENGINE_ASSERT(data.claimXText != nullptr);
    _scene = data;
    // A repeated call would otherwise leave the earlier endless turn running beside the new one.
    _lightTurn.Kill();
    engine::Transform* light = _scene.mistplayLight->GetTransform();
    _lightTurn = engine::TransformTweens::LocalRotate(light, light->LocalRotation() + 5.0f, 0.1f)
                     .SetEase(engine::Ease::Linear)
                     .SetLoops(-1, engine::LoopType::Incremental);
}

void FinishUI::Initialize() {
    maxManager = Orvex::ServiceProvider::Max();
    for (engine::Button* plain : {_scene.claimCoins, _scene.noThanks, _scene.rouletteExit})
        plain->OnClick().Subscribe([this] { ClaimMoney(kPlainClaim); });
    _scene.doubleCoins->OnClick().Subscribe([this] { ClaimMoney(kDoubleClaim); });
    _scene.tripleCoins->OnClick().Subscribe([this] { ClaimMoney(kTripleClaim); });
    _scene.claimX->OnClick().Subscribe([this] { ClaimMoney(kSpecialClaim); });
    _scene.rvExtension->OnClick().Subscribe([this] { TakeDescending(); });
    _scene.rouletteCoins->OnClick().Subscribe([this] { TakeRoulette(); });
    IsInitialized = true;
}

void FinishUI::Show() {
    _scene.claimXText->SetText("CLAIM X" + Remote("special_user_multiplier"));
    ShowMistplay();
    // Reset comes before the offer is picked because it hides the double and triple buttons, sets
    // _multiplier to 1 and reopens claiming; run after the choice, it would undo it. It also
    // deactivates the screen, hence the activation below.
    Reset();
    _showGroup.Invoke(this);
    SetShown(_scene.noThanks, false);
    SetShown(_scene.rouletteExit, false);
    GetGameObject()->SetActive(true);
    // A delayed reveal left from an earlier showing would bring up its exit button under the new
    // offer.
    _showLate.Kill();
    // The first match wins. CanShowRvExtension is asked only when the special offer is off, since
    // asking it can move the stored "next" on.
    if (IsSpecialAd()) {
        SetShown(_scene.claimCoins, false);
        SetShown(_scene.claimX, true);
        ShowLater(_scene.noThanks);
    } else if (CanShowRvExtension()) {
        OfferRvExtension();
    } else {
        OfferMultiplied();
    }
    _scene.moneyText->SetText("$" + std::to_string(MoneyController::SessionMoney()));
    engine::WidgetTweens::Fade(_scene.finishGroup, 1.0f, 0.15f);
    _scene.particleLeft->Play();
    _scene.particleRight->Play();
    Quillmoss::Audio::AudioController::PlaySound("end_game", Quillmoss::Audio::StreamGroup::FX, 1.0f, false);
}

void FinishUI::OfferRvExtension() {
    // Both branches take the plain claim away. The roulette gets its exit button from the timer
    // here, whereas the descending offer shows its own refusal button when its countdown ends.
    if (Remote("roulette_rv_placement") == "1") {
        SetShown(_scene.claimCoins, false);
        _scene.roulette->Run(MoneyController::SessionMoney());
        ShowLater(_scene.rouletteExit);
        return;
    }
    SetShown(_scene.claimCoins, false);
    _scene.descRv->Run();
}

// The value put in _multiplier decides the payout, not the button's handler: the double and the
// triple handler both pay through GrantMultiplied, which reads it. The plain claim is not hidden
// here, so it can stand beside either button.
void FinishUI::OfferMultiplied() {
    if (engine::Random::Value() < _scene.tripleShowChance / 100.0f) {
        SetShown(_scene.doubleCoins, true);
        _multiplier = 2;
    } else {
        SetShown(_scene.tripleCoins, true);
        _multiplier = 3;
    }
}

// Replaces the handle without stopping an earlier call, so callers kill _showLate first.
void FinishUI::ShowLater(engine::Button* button) {
    _showLate = engine::Tween::DelayedCall(
                    kLateClaimDelay, [this, button] { SetShown(button, true); }, true)
                    .SetTarget(this);
}

void FinishUI::Hide() {
    // Runs only when the fade completes. Reset cancels it together with the fade, or it would
    // switch off a screen that has just been shown again.
    auto restore = [this] {
        SetShown(_scene.noThanks, false);
        SetShown(_scene.rvExtension, false);
        SetShown(_scene.claimX, false);
        SetShown(_scene.claimCoins, true);
        GetGameObject()->SetActive(false);
    };
    _hide = engine::WidgetTweens::Fade(_scene.finishGroup, 0.0f, 0.15f).OnComplete(restore);
}

void FinishUI::Reset() {
    _scene.roulette->Hide();
    _hide.Kill();
    SetShown(_scene.doubleCoins, false);
    SetShown(_scene.tripleCoins, false);
    _multiplier = 1;
    _claimPaid = false;
    _videoUnderWay = false;
    GetGameObject()->SetActive(false);
}

bool FinishUI::IsSpecialAd() const {
    const std::string text = Remote("special_rv_cost");
    std::optional<double> cost = ParseDecimal(text);
    if (!cost) {
        engine::Log::Error(
            engine::Log::Format("FinishUI: \"special_rv_cost\" \"{0}\" is not a number, using {1}", text,
                                kDefaultSpecialRvCost),
            this);
        cost = kDefaultSpecialRvCost;
    }
    // Without a manager the revenue counts as 0, so a cost of 0 or more turns the special offer
    // off. The comparison is strict: equal cost and revenue do not qualify either.
    const double revenue = maxManager != nullptr ? maxManager->RVAdRevenue() : 0.0;
    return *cost < revenue && Remote("special_ad_offer_enabled") == "1";
}

// Asking changes state: a yes moves the stored "next" on by the step. With a step of 2, "next" 4
// and "gameCount" 5, the offer shows and "next" becomes 6, so it is due again at "gameCount" 7. A
// step of 0 leaves it due for as long as "gameCount" stays above "next".
bool FinishUI::CanShowRvExtension() {
    const int gameCount = Orvex::StorageModule::GetValue<int>("gameCount", 0);
    const int next = Orvex::StorageModule::GetValue<int>("next", 0);
    if (next >= gameCount) return false;
    // A step below 0 would move "next" back.
    const int step = std::max(0, IntOr("desc_rv", Remote("desc_rv"), kDefaultDescRv));
    Orvex::StorageModule::SetValue<int>("next", next + step);
    engine::Log::Debug(engine::Log::Format("gameCount : {0}", gameCount), this);
    engine::Log::Debug(engine::Log::Format("next : {0}", next + step), this);
    return true;
}

void FinishUI::ShowMistplay() {
    if (platform::DeviceInfo::RegionCode() != "US" && Remote("debug_mistplay") != "1") return;
    const int gameCount = Orvex::StorageModule::GetValue<int>("gameCount", 0);
    const bool shown = Orvex::ServiceProvider::ShowMistplay(50, 19);
    const int level = IntOr("mistplay_show_level", Remote("mistplay_show_level"), kDefaultMistplayShowLevel);
    // A level of 0 or less unlocks at once.
    const float progress =
        level > 0 ? std::min(1.0f, static_cast<float>(gameCount) / static_cast<float>(level)) : 1.0f;
    _scene.closedMistplay->GetGameObject()->SetActive(!shown);
    // Rounded up while locked: 1 game of 3 shows 34%, 2 of 3 show 67%.
    const int percent = shown ? 100 : static_cast<int>(std::ceil(progress * 100.0f));
    _scene.mistplayPercents->SetText(std::to_string(percent) + "%");
    _scene.mistplayParent->SetActive(true);
    _scene.awesomeText->SetAnchoredPosition({0.0f, 900.0f});
    engine::WidgetTweens::FillAmount(_scene.progressBar, progress, 0.5f);
}

void FinishUI::TakeDescending() {
    // Tested before _multiplier is written: a press during a video would otherwise change the
    // amount its reward still has to pay. The label is read at the press because the countdown may
    // go on while the video plays.
    if (!CanClaim(kDescendingClaim)) return;
    _multiplier = _scene.descRv->GetMultiplier();
    engine::Log::Debug(engine::Log::Format("Multiplier : {0}", _multiplier), this);
    ClaimMoney(kDescendingClaim);
}

void FinishUI::TakeRoulette() {
    Orvex::AdsProvider* ads = Orvex::ServiceProvider::Ads();
    // Leaves the roulette untouched if no rewarded video is ready or another claim has closed the
    // gate.
    if (ads == nullptr || !ads->RVAvailable() || !CanClaim(kRouletteClaim)) return;
    _multiplier = _scene.roulette->GetMultiplier();
    // Stops the reveal timed by Show; ShowLater below restarts the full delay from the press.
    _showLate.Kill();
    SetShown(_scene.rouletteExit, false);
    const bool underWay = Claim(kRouletteClaim);
    _scene.roulette->Hide();
    // The roulette is gone: keep a plain claim in reach in case the video never pays.
    if (underWay)
        ShowLater(_scene.rouletteExit);
    else
        SetShown(_scene.rouletteExit, true);
}

void FinishUI::ClaimMoney(int kind) {
    Claim(kind);
}

bool FinishUI::CanClaim(int kind) const {
    // The plain claim ignores a running video and can overtake it; Grant then refuses the late
    // reward. Other kinds wait until the video's callback has cleared the flag.
    return !_claimPaid && (kind == kPlainClaim || !_videoUnderWay);
}

bool FinishUI::Claim(int kind) {
    if (!CanClaim(kind)) return false;
    sdk::RewardsProgram::Close();
    if (kind == kPlainClaim) {
        // The gate closes before the money moves. The interstitial comes after the payment and
        // gets an empty callback, so its outcome has no effect on the claim.
        _claimPaid = true;
        MoneyController::AddMoney(MoneyController::SessionMoney());
        SessionController::Instance()->IdleSession();
        if (Orvex::AdsProvider* ads = Orvex::ServiceProvider::Ads()) ads->ShowInter({});
        return true;
    }
    // False means no advertisement started; the flag stays down and another button may still be
    // tried.
    _videoUnderWay = ClaimThroughAd(kind);
    return _videoUnderWay;
}

bool FinishUI::ClaimThroughAd(int kind) {
    switch (kind) {
        case kDoubleClaim:
            return ClaimMultiplied("RV_Double_Session_Coins", &FinishUI::OnRVDoubleSessionCoins);
        case kTripleClaim:
            return ClaimMultiplied("RV_Offline_Triple", &FinishUI::OnRVTripleSessionCoins);
        case kDescendingClaim:
            return ClaimMultiplied("desc_rv", &FinishUI::OnRVMultiplierSessionCoins);
        case kRouletteClaim:
            return ClaimMultiplied("", &FinishUI::OnRVRouletteSessionCoins);
        case kSpecialClaim:
            return ClaimMultiplied("", &FinishUI::OnRVClaimXSessionCoins);
        default:
            return false;
    }
}

bool FinishUI::ClaimMultiplied(const std::string& placement, Handler onReward) {
    Orvex::AdsProvider* ads = Orvex::ServiceProvider::Ads();
    if (ads == nullptr) return false;
    // The advertisement may outlive the screen.
    engine::Ref<FinishUI> self(this);
    // One kind of advertisement is chosen and the other is not a fallback: an unready one returns
    // false. A rewarded video passes on whether it was rewarded, while an interstitial counts as
    // rewarded once its callback runs.
    if (ads->IsRVProfitableThenInter()) {
        if (!ads->RVAvailable()) return false;
        ads->ShowRV(placement, [self, onReward](bool rewarded) {
            if (FinishUI* finish = self.Get()) (finish->*onReward)(rewarded);
        });
        return true;
    }
    if (!ads->InterAvailable()) return false;
    return ads->ShowInter([self, onReward] {
        if (FinishUI* finish = self.Get()) (finish->*onReward)(true);
    });
}

void FinishUI::OnRVDoubleSessionCoins(bool rewardReceived) {
    GrantMultiplied(rewardReceived, "RV_Double_Session_Coins", "RV_Double_Score", "OnRVDoubleSessionCoins");
}

void FinishUI::OnRVTripleSessionCoins(bool rewardReceived) {
    GrantMultiplied(rewardReceived, "RV_Offline_Triple", "RV_Triple_Score", "OnRVTripleSessionCoins");
}

void FinishUI::OnRVMultiplierSessionCoins(bool rewardReceived) {
    if (rewardReceived) {
        engine::Log::Debug(
            engine::Log::Format("Desc RV reward : {0}", _multiplier * MoneyController::SessionMoney()), this);
    }
    if (!Grant(rewardReceived, _multiplier, "OnRVMultiplierSessionCoins")) return;
    if (Orvex::AnalyticsProvider* analytics = Orvex::ServiceProvider::Analytics())
        analytics->SendEvent("desc__RV");
}

void FinishUI::OnRVRouletteSessionCoins(bool rewardReceived) {
    if (rewardReceived) {
        engine::Log::Debug(
            engine::Log::Format("Roulette reward : {0}", _multiplier * MoneyController::SessionMoney()),
            this);
    }
    if (!Grant(rewardReceived, _multiplier, "OnRVRouletteSessionCoins")) {
        // TakeRoulette hid this button and the roulette itself, so a failed reward brings the exit
        // back at once instead of waiting for the delay.
        SetShown(_scene.rouletteExit, true);
        return;
    }
    if (Orvex::AnalyticsProvider* analytics = Orvex::ServiceProvider::Analytics())
        analytics->SendEvent("roulette_rv");
}

void FinishUI::OnRVClaimXSessionCoins(bool rewardReceived) {
    // Read at payout instead of taken from _multiplier, which this offer does not set. Without a
    // readable number the reward is ten times the session money.
    const int multiplier =
        IntOr("special_user_multiplier", Remote("special_user_multiplier"), kDefaultSpecialMultiplier);
    if (!Grant(rewardReceived, multiplier, "OnRVClaimXSessionCoins")) return;
    if (Orvex::AnalyticsProvider* analytics = Orvex::ServiceProvider::Analytics())
        analytics->SendEvent("roulette_rv");
}

void FinishUI::GrantMultiplied(bool rewardReceived, const char* placement, const char* scoreEvent,
                               const char* handler) {
    if (!Grant(rewardReceived, _multiplier, handler)) return;
    if (Orvex::AnalyticsProvider* analytics = Orvex::ServiceProvider::Analytics()) {
        analytics->SendEvent("watched_rv", "rv_name", std::string(placement));
        analytics->SendEvent(scoreEvent);
    }
}

bool FinishUI::Grant(bool rewardReceived, int64_t multiplier, const char* handler) {
    // Cleared for every outcome, so after an unrewarded video the other offers can be tried again.
    _videoUnderWay = false;
    if (!rewardReceived) {
        engine::Log::Warning(engine::Log::Format("{0}: Reward was not received!", handler), this);
        return false;
    }
    if (_claimPaid) {
        // The plain claim left in reach paid while this video played.
        engine::Log::Warning(engine::Log::Format("{0}: the session was already claimed", handler), this);
        return false;
    }
    _claimPaid = true;
    // A session of 120 with a multiplier of 5 adds 600. The multiplier is 64-bit, so the product
    // is not limited to the range of int.
    MoneyController::AddMoney(multiplier * MoneyController::SessionMoney());
    SessionController::Instance()->IdleSession();
    return true;
}

void FinishUI::SetShown(engine::Button* button, bool shown) {
    button->GetGameObject()->SetActive(shown);
}

std::string FinishUI::Remote(const std::string& key) const {
    Orvex::BaseRemoteConfigProvider* remote = Orvex::ServiceProvider::RemoteConfig();
    return remote != nullptr ? remote->GetParameter(key) : std::string();
}

}  // namespace Zentrik
