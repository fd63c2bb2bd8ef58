#include "game/screens/DailyBonusUI.h"

#include "engine/runtime/GameObject.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/WidgetTweens.h"
#include "game/core/Core.h"
#include "game/screens/MainUI.h"
#include "game/screens/UIController.h"
#include "game/services/DailyBonus.h"
#include "game/services/StorageModule.h"

namespace Zentrik {

namespace {

constexpr const char* kConsecutiveDaysKey = "ConsecutiveDays";
constexpr const char* kExConsecutiveDaysKey = "ExConsecutiveDays";

}  // namespace

void DailyBonusUI::SetSceneData(const SceneData& data) {
    _dailyBonusGroup = data.dailyBonusGroup;
    _claimScreen = data.claimScreen;
    _continueButton = data.continueButton;
    _collectButton = data.collectButton;
}

void DailyBonusUI::Initialize() {
    _dayCount = Orvex::StorageModule::GetValue<int>(kExConsecutiveDaysKey, -1);
    if (_continueButton != nullptr) {
        _continueButton->OnClick().Subscribe([] { Core::UI()->MainScreen()->Show(); });
    }
}

void DailyBonusUI::Show() {
    if (Core::Bonus()->GetDaysCount() == _dayCount) return;
    Reset();
    _showGroup.Invoke(this);
    Orvex::StorageModule::SetValue<int>(kExConsecutiveDaysKey,
                                        Orvex::StorageModule::GetValue<int>(kConsecutiveDaysKey, 1));
    GetGameObject()->SetActive(true);
    if (_dailyBonusGroup != nullptr) engine::WidgetTweens::Fade(_dailyBonusGroup, 1.0f, 1.0f);
}

void DailyBonusUI::Hide() {
    if (_claimScreen != nullptr) _claimScreen->SetActive(false);
    GetGameObject()->SetActive(false);
    if (_dailyBonusGroup == nullptr) return;
    _hide = engine::WidgetTweens::Fade(_dailyBonusGroup, 0.0f, 0.15f).OnComplete([this] {
        if (_claimScreen != nullptr) _claimScreen->SetActive(false);
        GetGameObject()->SetActive(false);
    });
}

void DailyBonusUI::Reset() {
    _hide.Kill();
    GetGameObject()->SetActive(false);
}

}  // namespace Zentrik
