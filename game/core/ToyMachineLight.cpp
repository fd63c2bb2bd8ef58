/*
 * Animates the machine's frame in two independent parts. Init records the top bar's height and
 * hooks the bar to the show events of the score and main screens, which tween it down and back up.
 * Start launches an endless routine that lights the side lamps pair by pair and triggers the top
 * lights after each round.
 */
#include "game/core/ToyMachineLight.h"

#include "engine/render/Animator.h"
#include "engine/runtime/Assert.h"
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
    // LightChase uses one index for both lists, so they must be equally long.
    ENGINE_ASSERT(data.leftLights.size() == data.rightLights.size());
    ENGINE_ASSERT(std::ranges::count(data.leftLights, nullptr) == 0);
    ENGINE_ASSERT(std::ranges::count(data.rightLights, nullptr) == 0);
    ENGINE_ASSERT(data.topBar != nullptr);
    _scene = std::move(data);
}

void ToyMachineLight::Init() {
    // Taken as the resting height, so Init must run while the bar is up.
    _yPos = _scene.topBar->LocalPosition().y;
    // Dropping the old subscriptions keeps a repeated Init from hooking the bar twice.
    _subscriptions.clear();
    UIController* ui = Core::UI();
    if (ui == nullptr) return;
    _subscriptions.push_back(ui->ScoreScreen()->ShowGroup().Scoped(this, &ToyMachineLight::ShowBar));
    _subscriptions.push_back(ui->MainScreen()->ShowGroup().Scoped(this, &ToyMachineLight::HideBar));
}

void ToyMachineLight::ShowBar(UIGoup* group) {
    (void)group;
    // The target is computed from the resting height, not the current one, so repeated calls do
    // not add up: a rest of 4.0 always gives 2.5.
    engine::TransformTweens::LocalMoveY(_scene.topBar, _yPos - kBarDrop, kBarDuration);
}

void ToyMachineLight::HideBar(UIGoup* group) {
    (void)group;
    engine::TransformTweens::LocalMoveY(_scene.topBar, _yPos, kBarDuration);
}

void ToyMachineLight::Start() {
    StartRoutine(LightChase());
}

engine::Routine ToyMachineLight::LightChase() {
    const size_t count = _scene.leftLights.size();
    for (;;) {
        // Testing before decrementing lets the unsigned index count down to 0 without wrapping:
        // three pairs light as 2, 1, 0.
        for (size_t i = count; i-- > 0;) {
            _exLeft = _scene.leftLights[i];
            _exRight = _scene.rightLights[i];
            _exLeft->SetActive(true);
            _exRight->SetActive(true);
            co_await engine::WaitForSeconds(0.1f);
            _exLeft->SetActive(false);
            _exRight->SetActive(false);
        }
        if (_scene.topLights != nullptr) _scene.topLights->SetTrigger("light");
        // This wait also keeps the endless loop from spinning when there are no side lights.
        co_await engine::WaitForSeconds(2.0f);
    }
}

}  // namespace Zentrik
