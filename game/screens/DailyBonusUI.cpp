/*
 * Shows the streak's bonus row, pays today's bonus and leads on to the next screen. Show returns
 * early if the current streak day equals _dayCount, the day last collected; otherwise it clears
 * the previous state, picks the button and fades in. Collecting goes through ShowClaimScreen,
 * which pays through the chosen button and stores the streak day for the next launch. Initialize
 * must run before Show, since it loads that stored day and binds both buttons.
 */
#include "game/screens/DailyBonusUI.h"

#include "engine/runtime/Assert.h"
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
#include "game/core/MoneyController.h"
#include "game/screens/DailyBonusButton.h"
#include "game/screens/MainUI.h"
#include "game/screens/OfflineUI.h"
#include "game/screens/UIController.h"
#include "game/services/DailyBonus.h"
#include "game/services/StorageModule.h"

#include <algorithm>

namespace Zentrik {

namespace {

constexpr const char* kConsecutiveDaysKey = "ConsecutiveDays";
constexpr const char* kExConsecutiveDaysKey = "ExConsecutiveDays";

}  // namespace

void DailyBonusUI::SetSceneData(const SceneData& data) {
    ENGINE_ASSERT(data.dailyBonusGroup != nullptr);
    for (const DailyBonusButton* button : data.dailyBonusButton) ENGINE_ASSERT(button != nullptr);
    ENGINE_ASSERT(data.claimScreen != nullptr);
    ENGINE_ASSERT(data.claimIcon != nullptr);
    ENGINE_ASSERT(data.claimValue != nullptr);
    ENGINE_ASSERT(data.winText != nullptr);
    ENGINE_ASSERT(data.continueButton != nullptr);
    ENGINE_ASSERT(data.collectButton != nullptr);
    _scene = data;
}

void DailyBonusUI::Initialize() {
    _dayCount = Orvex::StorageModule::GetValue<int>(kExConsecutiveDaysKey, -1);
    _scene.continueButton->OnClick().Subscribe(this, &DailyBonusUI::ContinueToGame);
    _scene.collectButton->OnClick().Subscribe(this, &DailyBonusUI::ShowClaimScreen);
    engine::Transform* icon = _scene.claimIcon->GetTransform();
    engine::TransformTweens::Scale(icon, 1.25f, 0.5f).SetLoops(-1, engine::LoopType::Yoyo);
    engine::TransformTweens::Rotate(icon, 20.0f, 0.5f).SetLoops(-1, engine::LoopType::Yoyo);
}

void DailyBonusUI::Show() {
    if (Core::Bonus()->GetDaysCount() == _dayCount) return;
    // Reset stops a fade-out still running from Hide; its completion would switch the screen off
    // again after it was shown.
    Reset();
    _showGroup.Invoke(this);
    _claimed = false;
    _scene.collectButton->SetInteractable(true);
    FindCurrentBonus();
    GetGameObject()->SetActive(true);
    engine::WidgetTweens::Fade(_scene.dailyBonusGroup, 1.0f, 1.0f);
}

void DailyBonusUI::FindCurrentBonus() {
    int day = Orvex::StorageModule::GetValue<int>(kConsecutiveDaysKey, 1);
    // A stored -1 is treated as the first day.
    if (day == -1) day = 1;
    // A streak longer than the row earns the last day's bonus again.
    const auto last = std::ranges::max_element(_scene.dailyBonusButton, {}, &DailyBonusButton::Day);
    // An empty row makes max_element return end(), so the iterator is tested before use. With
    // buttons for days 1 to 7 a streak of 9 is lowered to 7.
    if (last != _scene.dailyBonusButton.end()) day = std::min(day, (*last)->Day());
    for (DailyBonusButton* button : _scene.dailyBonusButton) {
        if (button->Day() != day) continue;
        _currentBonus = button;
        button->SelectBonus();
    }
}

void DailyBonusUI::ShowClaimScreen() {
    // One grant per showing, however often collect is pressed.
    if (_claimed) return;
    Quillmoss::Audio::AudioController::PlaySound("bonus", Quillmoss::Audio::StreamGroup::FX, 1.0f, false);
    _scene.winText->SetText(
        _winTexts[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(_winTexts.size())))]);
    // With no button for the day this returns before _claimed is set, so nothing is paid or
    // recorded and collect stays pressable.
    if (_currentBonus == nullptr) return;
    _scene.claimValue->SetText(_currentBonus->TextValue()->GetText());
    _scene.claimIcon->SetSprite(_currentBonus->ImageIcon()->Sprite());
    _scene.claimScreen->SetActive(true);
    _claimed = true;
    _scene.collectButton->SetInteractable(false);
    _currentBonus->GetReward();
    // Only a collected bonus counts as this streak day's showing; closing before keeps it for later.
    _dayCount = Orvex::StorageModule::GetValue<int>(kConsecutiveDaysKey, 1);
    // The raw streak is stored, not the day lowered by FindCurrentBonus. With a last button of 7,
    // collecting on day 9 stores 9, so day 10 still counts as new.
    Orvex::StorageModule::SetValue<int>(kExConsecutiveDaysKey, _dayCount);
}

void DailyBonusUI::ContinueToGame() {
    UIController* ui = Core::UI();
    if (MoneyController::OfflineMoney() > 0) {
        ui->OfflineScreen()->Show();
    } else {
        ui->MainScreen()->Show();
    }
}

void DailyBonusUI::Hide() {
    _scene.claimScreen->SetActive(false);
    GetGameObject()->SetActive(false);
    // The handle is kept so that Reset can cancel the fade together with its completion.
    _hide = engine::WidgetTweens::Fade(_scene.dailyBonusGroup, 0.0f, 0.15f).OnComplete([this] {
        _scene.claimScreen->SetActive(false);
        GetGameObject()->SetActive(false);
    });
}

void DailyBonusUI::Reset() {
    _hide.Kill();
    GetGameObject()->SetActive(false);
}

}  // namespace Zentrik
