#include "game/screens/FinishUI.h"

#include "engine/render/ParticleSystem.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/WidgetTweens.h"
#include "game/audio/AudioController.h"
#include "game/core/MoneyController.h"
#include "game/core/SessionController.h"
#include "game/services/AdsProvider.h"
#include "game/services/AnalyticsProvider.h"
#include "game/services/BaseRemoteConfigProvider.h"
#include "game/services/ServiceProvider.h"
#include "sdk/RewardsProgram.h"

#include <string>

namespace Zentrik {

void FinishUI::SetSceneData(const SceneData& data) {
    mistplayParent = data.mistplayParent;
    awesomeText = data.awesomeText;
    progressBar = data.progressBar;
    closedMistplay = data.closedMistplay;
    mistplayLight = data.mistplayLight;
    mistplayPercents = data.mistplayPercents;
    _finishGroup = data.finishGroup;
    _claimCoins = data.claimCoins;
    _doubleCoins = data.doubleCoins;
    _tripleCoins = data.tripleCoins;
    _claim_X = data.claimX;
    _rvExtension = data.rvExtension;
    _rouletteCoins = data.rouletteCoins;
    noThanks = data.noThanks;
    rouletteExit = data.rouletteExit;
    _particleLeft = data.particleLeft;
    _particleRight = data.particleRight;
    _tripleShowChance = data.tripleShowChance;
    _moneyText = data.moneyText;
    _claimXText = data.claimXText;
}

void FinishUI::Initialize() {
    for (engine::Button* plain : {_claimCoins, noThanks, rouletteExit}) {
        if (plain != nullptr) plain->OnClick().Subscribe([this] { ClaimMoney(kPlainClaim); });
    }
    if (_doubleCoins != nullptr) _doubleCoins->OnClick().Subscribe([this] { ClaimMoney(kDoubleClaim); });
    if (_tripleCoins != nullptr) _tripleCoins->OnClick().Subscribe([this] { ClaimMoney(kTripleClaim); });
    IsInitialized = true;
}

void FinishUI::Show() {
    Orvex::BaseRemoteConfigProvider* remote = Orvex::ServiceProvider::RemoteConfig();
    if (_claimXText != nullptr) {
        _claimXText->SetText("CLAIM X" +
                             (remote != nullptr ? remote->GetParameter("special_user_multiplier") : "10"));
    }
    Reset();
    _showGroup.Invoke(this);
    SetShown(noThanks, false);
    SetShown(rouletteExit, false);
    GetGameObject()->SetActive(true);
    if (engine::Random::Value() < _tripleShowChance / 100.0f) {
        SetShown(_doubleCoins, true);
        _multiplier = 2;
    } else {
        SetShown(_tripleCoins, true);
        _multiplier = 3;
    }
    if (_moneyText != nullptr) _moneyText->SetText("$" + std::to_string(MoneyController::SessionMoney()));
    if (_finishGroup != nullptr) engine::WidgetTweens::Fade(_finishGroup, 1.0f, 0.15f);
    if (_particleLeft != nullptr) _particleLeft->Play();
    if (_particleRight != nullptr) _particleRight->Play();
    Quillmoss::Audio::AudioController::PlaySound("end_game", Quillmoss::Audio::StreamGroup::FX, 1.0f, false);
}

void FinishUI::Hide() {
    auto restore = [this] {
        SetShown(noThanks, false);
        SetShown(_rvExtension, false);
        SetShown(_claim_X, false);
        SetShown(_claimCoins, true);
        GetGameObject()->SetActive(false);
    };
    if (_finishGroup == nullptr) {
        restore();
        return;
    }
    _hide = engine::WidgetTweens::Fade(_finishGroup, 0.0f, 0.15f).OnComplete(restore);
}

void FinishUI::Reset() {
    _hide.Kill();
    SetShown(_doubleCoins, false);
    SetShown(_tripleCoins, false);
    _multiplier = 1;
    GetGameObject()->SetActive(false);
}

void FinishUI::ClaimMoney(int kind) {
    sdk::RewardsProgram::Close();
    switch (kind) {
        case kPlainClaim:
            MoneyController::AddMoney(MoneyController::SessionMoney());
            SessionController::Instance()->IdleSession();
            if (Orvex::AdsProvider* ads = Orvex::ServiceProvider::Ads()) ads->ShowInter(nullptr);
            return;
        case kDoubleClaim:
            ClaimMultiplied("RV_Double_Session_Coins", &FinishUI::OnRVDoubleSessionCoins);
            return;
        case kTripleClaim:
            ClaimMultiplied("RV_Offline_Triple", &FinishUI::OnRVTripleSessionCoins);
            return;
        default:
            return;
    }
}

void FinishUI::ClaimMultiplied(const char* placement, void (FinishUI::*onReward)(bool)) {
    Orvex::AdsProvider* ads = Orvex::ServiceProvider::Ads();
    if (ads == nullptr) return;
    if (ads->IsRVProfitableThenInter()) {
        if (ads->RVAvailable())
            ads->ShowRV(placement, [this, onReward](bool rewarded) { (this->*onReward)(rewarded); });
        return;
    }
    if (ads->InterAvailable()) ads->ShowInter([this, onReward] { (this->*onReward)(true); });
}

void FinishUI::OnRVDoubleSessionCoins(bool rewardReceived) {
    GrantMultiplied(rewardReceived, "RV_Double_Session_Coins", "RV_Double_Score", "OnRVDoubleSessionCoins");
}

void FinishUI::OnRVTripleSessionCoins(bool rewardReceived) {
    GrantMultiplied(rewardReceived, "RV_Offline_Triple", "RV_Triple_Score", "OnRVTripleSessionCoins");
}

void FinishUI::GrantMultiplied(bool rewardReceived, const char* placement, const char* scoreEvent,
                               const char* handler) {
    if (!rewardReceived) {
        engine::Log::Warning(engine::Log::Format("{0}: Reward was not received!", handler));
        return;
    }
    MoneyController::AddMoney(_multiplier * MoneyController::SessionMoney());
    SessionController::Instance()->IdleSession();
    if (Orvex::AnalyticsProvider* analytics = Orvex::ServiceProvider::Analytics()) {
        analytics->SendEvent("watched_rv", "rv_name", std::string(placement));
        analytics->SendEvent(scoreEvent);
    }
}

void FinishUI::SetShown(engine::Button* button, bool shown) {
    if (button != nullptr) button->GetGameObject()->SetActive(shown);
}

}  // namespace Zentrik
