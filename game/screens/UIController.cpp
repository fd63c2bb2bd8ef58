/*
 * Switches between full-screen groups held in a fixed-order array, and fades out the start-up
 * overlay. Init subscribes UpdateUI to each group's ShowGroup event, so a group that raises it
 * gets the others hidden. SetSceneData must run before Init, which uses the tutorial overlay
 * without a null check.
 */
#include "game/screens/UIController.h"

#include "engine/runtime/Assert.h"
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
    ENGINE_ASSERT(data.fakeSplash != nullptr);
    ENGINE_ASSERT(data.tutorialUi != nullptr);
    _scene = data;
}

void UIController::Init() {
    for (UIGoup* group : _scene.uiGroups) {
        if (group == nullptr) continue;
        // Subscribed before Initialize, so a group that shows itself while initialising already
        // reaches UpdateUI.
        group->ShowGroup().Subscribe(this, &UIController::UpdateUI);
        group->Initialize();
    }
    _scene.tutorialUi->Init();
}

// Only groups that are active and not the requested one are hidden, so Hide is not called on
// inactive screens. If group 0 is active and group 4 is requested, 0 is hidden and the passes over
// the other non-null groups store group 4 as current, the same value each time.
void UIController::UpdateUI(UIGoup* groupType) {
    for (UIGoup* group : _scene.uiGroups) {
        if (group == nullptr) continue;
        if (group != groupType && group->GetGameObject()->ActiveSelf()) {
            group->Hide();
        } else {
            _currentGroup = groupType;
        }
    }
}

void UIController::DisableDark() {
    engine::UIImage* splash = _scene.fakeSplash;
    // Captures the image itself rather than the controller, since the completion needs nothing
    // else.
    engine::WidgetTweens::Fade(splash, 0.0f, 0.25f).OnComplete([splash] {
        splash->GetGameObject()->SetActive(false);
    });
}

MainUI* UIController::MainScreen() const {
    // The cast is unchecked: the array slot alone decides the type, so the scene's order must
    // match GroupIndex. The other accessors rely on the same rule.
    return static_cast<MainUI*>(_scene.uiGroups[kMainScreen]);
}

FinishUI* UIController::FinishScreen() const {
    return static_cast<FinishUI*>(_scene.uiGroups[kFinishScreen]);
}

ScoreUI* UIController::ScoreScreen() const {
    return static_cast<ScoreUI*>(_scene.uiGroups[kScoreScreen]);
}

OfflineUI* UIController::OfflineScreen() const {
    return static_cast<OfflineUI*>(_scene.uiGroups[kOfflineScreen]);
}

TrophyUI* UIController::TrophyScreen() const {
    return static_cast<TrophyUI*>(_scene.uiGroups[kTrophyScreen]);
}

ReviveUI* UIController::ReviveScreen() const {
    return static_cast<ReviveUI*>(_scene.uiGroups[kReviveScreen]);
}

Zentrik::DailyBonusUI* UIController::DailyBonusUI() const {
    return static_cast<Zentrik::DailyBonusUI*>(_scene.uiGroups[kDailyBonusUI]);
}

}  // namespace Zentrik
