#include "game/core/ToyMachineLight.h"

#include "engine/render/Animator.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "game/core/Core.h"
#include "game/screens/MainUI.h"
#include "game/screens/ScoreUI.h"
#include "game/screens/UIController.h"

#include <algorithm>

namespace Zentrik {

void ToyMachineLight::SetSceneData(SceneData data) {
    _leftLights = std::move(data.leftLights);
    _rightLights = std::move(data.rightLights);
    _topBar = data.topBar;
    _topLights = data.topLights;
}

void ToyMachineLight::Init() {
    if (_topBar != nullptr) _yPos = _topBar->LocalPosition().y;
    _subscriptions.clear();
    UIController* ui = Core::UI();
    if (ui == nullptr) return;
    if (ui->ScoreScreen() != nullptr) {
        _subscriptions.push_back(ui->ScoreScreen()->ShowGroup().Scoped(this, &ToyMachineLight::ShowBar));
    }
    if (ui->MainScreen() != nullptr) {
        _subscriptions.push_back(ui->MainScreen()->ShowGroup().Scoped(this, &ToyMachineLight::HideBar));
    }
}

void ToyMachineLight::ShowBar(UIGoup* group) {
    (void)group;
    if (_topBar != nullptr) engine::TransformTweens::LocalMoveY(_topBar, _yPos - kBarDrop, kBarDuration);
}

void ToyMachineLight::HideBar(UIGoup* group) {
    (void)group;
    if (_topBar != nullptr) engine::TransformTweens::LocalMoveY(_topBar, _yPos, kBarDuration);
}

void ToyMachineLight::Start() {
    StartRoutine(LightChase());
}

engine::Routine ToyMachineLight::LightChase() {
    const size_t count = std::min(_leftLights.size(), _rightLights.size());
    for (;;) {
        for (size_t i = count; i-- > 0;) {
            _exLeft = _leftLights[i];
            _exRight = _rightLights[i];
            if (_exLeft != nullptr) _exLeft->SetActive(true);
            if (_exRight != nullptr) _exRight->SetActive(true);
            co_await engine::WaitForSeconds(0.1f);
            if (_exLeft != nullptr) _exLeft->SetActive(false);
            if (_exRight != nullptr) _exRight->SetActive(false);
        }
        if (_topLights != nullptr) _topLights->SetTrigger("light");
        co_await engine::WaitForSeconds(2.0f);
    }
}

}  // namespace Zentrik
