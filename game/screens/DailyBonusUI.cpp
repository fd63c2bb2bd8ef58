#include "game/screens/DailyBonusUI.h"

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/UIImage.h"
#include "engine/widgets/WidgetTweens.h"
#include "game/audio/AudioController.h"
#include "game/core/Core.h"
#include "game/screens/DailyBonusButton.h"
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
    _dailyBonusButton = data.dailyBonusButton;
    _claimScreen = data.claimScreen;
    _claimIcon = data.claimIcon;
    _claimValue = data.claimValue;
    _winText = data.winText;
    _continueButton = data.continueButton;
    _collectButton = data.collectButton;
}

void DailyBonusUI::Initialize() {
    _dayCount = Orvex::StorageModule::GetValue<int>(kExConsecutiveDaysKey, -1);
    if (_continueButton != nullptr) {
        _continueButton->OnClick().Subscribe([] { Core::UI()->MainScreen()->Show(); });
    }
    if (_collectButton != nullptr) _collectButton->OnClick().Subscribe(this, &DailyBonusUI::ShowClaimScreen);
    if (_claimIcon != nullptr) {
        engine::TransformTweens::Scale(_claimIcon->GetTransform(), 1.25f, 0.5f)
            .SetLoops(-1, engine::LoopType::Yoyo);
        engine::TransformTweens::Rotate(_claimIcon->GetTransform(), 20.0f, 0.5f)
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
}

void DailyBonusUI::Show() {
    if (Core::Bonus()->GetDaysCount() == _dayCount) return;
    Reset();
    _showGroup.Invoke(this);
    Orvex::StorageModule::SetValue<int>(kExConsecutiveDaysKey,
                                        Orvex::StorageModule::GetValue<int>(kConsecutiveDaysKey, 1));
    FindCurrentBonus();
    GetGameObject()->SetActive(true);
    if (_dailyBonusGroup != nullptr) engine::WidgetTweens::Fade(_dailyBonusGroup, 1.0f, 1.0f);
}

void DailyBonusUI::FindCurrentBonus() {
    int day = Orvex::StorageModule::GetValue<int>(kConsecutiveDaysKey, 1);
    if (day == -1) day = 1;
    for (DailyBonusButton* button : _dailyBonusButton) {
        if (button->Day() != day) continue;
        _currentBonus = button;
        button->SelectBonus();
    }
}

void DailyBonusUI::ShowClaimScreen() {
    Quillmoss::Audio::AudioController::PlaySound("bonus", Quillmoss::Audio::StreamGroup::FX, 1.0f, false);
    if (_winText != nullptr) {
        _winText->SetText(
            _winTexts[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(_winTexts.size())))]);
    }
    if (_currentBonus == nullptr) return;
    if (_claimValue != nullptr && _currentBonus->TextValue() != nullptr) {
        _claimValue->SetText(_currentBonus->TextValue()->GetText());
    }
    if (_claimIcon != nullptr && _currentBonus->ImageIcon() != nullptr) {
        _claimIcon->SetSprite(_currentBonus->ImageIcon()->Sprite());
    }
    if (_claimScreen != nullptr) _claimScreen->SetActive(true);
    _currentBonus->GetReward();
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
