/*
 * Combines the boot steps' progress and the activation flag into one number and announces it to
 * listeners.
 */
#include "game/services/Preloader.h"

#include "engine/runtime/GameObject.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace Orvex {
namespace {

constexpr float kServicesShare = 0.45f;
constexpr float kUnlockShare = 0.05f;

}  // namespace

void Preloader::AddServicesLoadingProgress(float value) {
    // The raw sum is kept unclamped, and it grows even while the object is inactive; the next
    // update that runs takes it into account.
    _servicesLoadingProgress += value;
    UpdateProgress();
}

void Preloader::UnblockSceneActivation() {
    _sceneActivationUnlocked = true;
    UpdateProgress();
}

void Preloader::Show() {
    UpdateProgress();
    GetGameObject()->SetActive(true);
}

void Preloader::Hide() {
    GetGameObject()->SetActive(false);
}

void Preloader::UpdateProgress() {
    if (!IsActiveAndEnabled()) return;
    // Steps adding up to 0.6 give 0.6 * 0.45 = 0.27, or 0.32 once activation is unlocked. A sum
    // above 1 counts as 1, a negative one as 0.
    const float services =
        _servicesLoadingProgress < 0.0f ? 0.0f : std::min(_servicesLoadingProgress, 1.0f) * kServicesShare;
    // No scene-load operation is ever attached, so its share stays 0.
    const float unlock = _sceneActivationUnlocked ? kUnlockShare : 0.0f;
    _progress = services + unlock;
    ProgressChanged.Invoke(_progress);
}

void Preloader::Describe(nlohmann::json& state) const {
    state["progress"] = _progress;
    state["servicesLoadingProgress"] = _servicesLoadingProgress;
    state["sceneActivationUnlocked"] = _sceneActivationUnlocked;
}

}  // namespace Orvex
