#include "game/screens/UIController.h"

#include "engine/runtime/GameObject.h"
#include "engine/widgets/UIImage.h"
#include "engine/widgets/WidgetTweens.h"
#include "game/screens/DailyBonusUI.h"
#include "game/screens/FinishUI.h"
#include "game/screens/MainUI.h"
#include "game/screens/OfflineUI.h"
#include "game/screens/ReviveUI.h"
#include "game/screens/ScoreUI.h"
#include "game/screens/TrophyUI.h"
#include "game/screens/TutorialUI.h"

namespace Zentrik {

void UIController::SetSceneData(const SceneData& data) {
    _uiGroups = data.uiGroups;
    _fakeSplash = data.fakeSplash;
    _settingsUi = data.settingsUi;
    _tutorialUi = data.tutorialUi;
}

void UIController::Init() {
    for (UIGoup* group : _uiGroups) {
        if (group == nullptr) continue;
        group->ShowGroup().Subscribe(this, &UIController::UpdateUI);
        group->Initialize();
    }
    if (_tutorialUi != nullptr) _tutorialUi->Init();
}

void UIController::UpdateUI(UIGoup* groupType) {
    for (UIGoup* group : _uiGroups) {
        if (group == nullptr) continue;
        if (group != groupType && group->GetGameObject()->ActiveSelf()) {
            group->Hide();
        } else {
            _currentGroup = groupType;
        }
    }
}

void UIController::DisableDark() {
    if (_fakeSplash == nullptr) return;
    engine::UIImage* splash = _fakeSplash;
    engine::WidgetTweens::Fade(splash, 0.0f, 0.25f).OnComplete([splash] {
        splash->GetGameObject()->SetActive(false);
    });
}

MainUI* UIController::MainScreen() const {
    return static_cast<MainUI*>(_uiGroups[kMainScreen]);
}

FinishUI* UIController::FinishScreen() const {
    return static_cast<FinishUI*>(_uiGroups[kFinishScreen]);
}

ScoreUI* UIController::ScoreScreen() const {
    return static_cast<ScoreUI*>(_uiGroups[kScoreScreen]);
}

OfflineUI* UIController::OfflineScreen() const {
    return static_cast<OfflineUI*>(_uiGroups[kOfflineScreen]);
}

TrophyUI* UIController::TrophyScreen() const {
    return static_cast<TrophyUI*>(_uiGroups[kTrophyScreen]);
}

ReviveUI* UIController::ReviveScreen() const {
    return static_cast<ReviveUI*>(_uiGroups[kReviveScreen]);
}

Zentrik::DailyBonusUI* UIController::DailyBonusUI() const {
    return static_cast<Zentrik::DailyBonusUI*>(_uiGroups[kDailyBonusUI]);
}

}  // namespace Zentrik
