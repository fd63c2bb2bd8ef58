/*
 * Shows the coins earned offline and pays them out once per showing. Show picks which video offer
 * appears and opens the claim. ClaimMoney reads the amount, pays it at once or hands it to a
 * rewarded video, then clears the stored amount and returns to the main screen. The video answers
 * through its own handler, which passes the captured amount on to Grant.
 */
#include "game/screens/OfflineUI.h"

#include "engine/runtime/Assert.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/WidgetTweens.h"
#include "game/core/Core.h"
#include "game/core/MoneyController.h"
#include "game/screens/MainUI.h"
#include "game/screens/UIController.h"
#include "game/services/AdsProvider.h"
#include "game/services/AnalyticsProvider.h"
#include "game/services/ServiceProvider.h"

#include <string>

namespace Zentrik {

void OfflineUI::SetSceneData(const SceneData& data) {
    ENGINE_ASSERT(data.offlineGroup != nullptr);
    ENGINE_ASSERT(data.claimCoins != nullptr);
    ENGINE_ASSERT(data.doubleCoins != nullptr);
    ENGINE_ASSERT(data.tripleCoins != nullptr);
    ENGINE_ASSERT(data.moneyText != nullptr);
    _scene = data;
}

void OfflineUI::Initialize() {
    _scene.claimCoins->OnClick().Subscribe([this] { ClaimMoney(kPlainClaim); });
    _scene.doubleCoins->OnClick().Subscribe([this] { ClaimMoney(kDoubleClaim); });
    _scene.tripleCoins->OnClick().Subscribe([this] { ClaimMoney(kTripleClaim); });
    IsInitialized = true;
}

void OfflineUI::Show() {
    if (!IsInitialized) return;
    // Kills a fade-out still running, whose completion would otherwise deactivate the screen just
    // opened, and hides both offers so that exactly one is switched on below.
    Reset();
    _claimOpen = true;
    _showGroup.Invoke(this);
    GetGameObject()->SetActive(true);
    // With a chance of 30 the limit is 0.3: a roll of 0.2 gives the double offer, a roll of 0.3 or
    // more the triple.
    const bool offerDouble = engine::Random::Value() < _scene.tripleShowChance / 100.0f;
    engine::Button* offer = offerDouble ? _scene.doubleCoins : _scene.tripleCoins;
    offer->GetGameObject()->SetActive(true);
    _multiplier = offerDouble ? kDoubleClaim : kTripleClaim;
    _scene.moneyText->SetText("$" + std::to_string(MoneyController::OfflineMoney()));
    engine::WidgetTweens::Fade(_scene.offlineGroup, 1.0f, 0.15f);
}

void OfflineUI::Hide() {
    _claimOpen = false;
    _hide = engine::WidgetTweens::Fade(_scene.offlineGroup, 0.0f, 0.15f).OnComplete([this] {
        GetGameObject()->SetActive(false);
    });
}

void OfflineUI::Reset() {
    _hide.Kill();
    _scene.doubleCoins->GetGameObject()->SetActive(false);
    _scene.tripleCoins->GetGameObject()->SetActive(false);
    GetGameObject()->SetActive(false);
}

void OfflineUI::ClaimMoney(int multiplier) {
    // Presses during the fade-out would pay again, or replace the video's callback with one for 0.
    if (!_claimOpen) return;
    // Read before ResetOfflineMoney below. The video handlers get this copy by value, because the
    // stored amount may already be cleared when they answer.
    const int64_t amount = MoneyController::OfflineMoney();
    if (multiplier == kPlainClaim) {
        MoneyController::AddMoney(amount);
    } else if (multiplier == kDoubleClaim || multiplier == kTripleClaim) {
        Orvex::AdsProvider* ads = Orvex::ServiceProvider::Ads();
        // Without a video the offer stays on screen and the plain claim is still there.
        if (ads == nullptr || !ads->RVAvailable()) return;
        if (multiplier == kDoubleClaim) {
            ads->ShowRV("RV_Offline_Double",
                        [this, amount](bool rewarded) { OnRVDoubleOfflineCoins(rewarded, amount); });
        } else {
            ads->ShowRV("RV_Tripple_Offline_Coins",
                        [this, amount](bool rewarded) { OnRVTripleOfflineCoins(rewarded, amount); });
        }
    } else {
        // Any other multiplier leaves the claim open and the coins untouched.
        return;
    }
    // Reached only once the plain amount is paid or the video has been requested; the early
    // returns above skip it, so the coins can still be claimed.
    _claimOpen = false;
    MoneyController::ResetOfflineMoney();
    Core::UI()->MainScreen()->Show();
}

void OfflineUI::OnRVDoubleOfflineCoins(bool rewardReceived, int64_t amount) {
    Grant(rewardReceived, amount, "RV_Offline_Double", "OnRVDoubleOfflineCoins");
}

void OfflineUI::OnRVTripleOfflineCoins(bool rewardReceived, int64_t amount) {
    Grant(rewardReceived, amount, "RV_Tripple_Offline_Coins", "OnRVTripleOfflineCoins");
}

void OfflineUI::Grant(bool rewardReceived, int64_t amount, const char* placement, const char* handler) {
    if (!rewardReceived) {
        // The coins were cleared at the press: a video cut short still pays the plain claim.
        engine::Log::Warning(engine::Log::Format("{0}: Reward was not received!", handler));
        MoneyController::AddMoney(amount);
        return;
    }
    // _multiplier was set by Show along with the visible offer: 200 coins under a triple offer pay
    // 600, while the unrewarded branch above pays 200.
    MoneyController::AddMoney(_multiplier * amount);
    if (Orvex::AnalyticsProvider* analytics = Orvex::ServiceProvider::Analytics()) {
        analytics->SendEvent("watched_rv", "rv_name", std::string(placement));
    }
}

}  // namespace Zentrik
