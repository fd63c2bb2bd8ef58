#include "game/screens/OfflineUI.h"

#include "engine/runtime/GameObject.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/WidgetTweens.h"
#include "game/core/Core.h"
#include "game/core/MoneyController.h"
#include "game/screens/MainUI.h"
#include "game/screens/UIController.h"

#include <string>

namespace Zentrik {

void OfflineUI::SetSceneData(const SceneData& data) {
    _offlineGroup = data.offlineGroup;
    _claimCoins = data.claimCoins;
    _doubleCoins = data.doubleCoins;
    _tripleCoins = data.tripleCoins;
    _moneyText = data.moneyText;
    _tripleShowChance = data.tripleShowChance;
}

void OfflineUI::Initialize() {
    if (_claimCoins != nullptr) _claimCoins->OnClick().Subscribe([this] { ClaimMoney(kPlainClaim); });
    IsInitialized = true;
}

void OfflineUI::Show() {
    if (!IsInitialized) return;
    Reset();
    _showGroup.Invoke(this);
    GetGameObject()->SetActive(true);
    if (_moneyText != nullptr) _moneyText->SetText("$" + std::to_string(MoneyController::OfflineMoney()));
    if (_offlineGroup != nullptr) engine::WidgetTweens::Fade(_offlineGroup, 1.0f, 0.15f);
}

void OfflineUI::Hide() {
    if (_offlineGroup == nullptr) {
        GetGameObject()->SetActive(false);
        return;
    }
    _hide = engine::WidgetTweens::Fade(_offlineGroup, 0.0f, 0.15f).OnComplete([this] {
        GetGameObject()->SetActive(false);
    });
}

void OfflineUI::Reset() {
    _hide.Kill();
    if (_doubleCoins != nullptr) _doubleCoins->GetGameObject()->SetActive(false);
    if (_tripleCoins != nullptr) _tripleCoins->GetGameObject()->SetActive(false);
    GetGameObject()->SetActive(false);
}

void OfflineUI::ClaimMoney(int multiplier) {
    const int64_t amount = MoneyController::OfflineMoney();
    if (multiplier == kPlainClaim) MoneyController::AddMoney(amount);
    MoneyController::ResetOfflineMoney();
    Core::UI()->MainScreen()->Show();
}

}  // namespace Zentrik
