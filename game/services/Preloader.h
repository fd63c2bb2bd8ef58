#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Event.h"

namespace Orvex {

// The loading screen's progress: the boot steps' share (up to 0.45), a scene load's share (none is
// attached in this game, so 0) and 0.05 once the scene may activate. So the bar ends at 0.5.
class Preloader : public engine::Component {
public:
    // Fired with the new progress on every update.
    engine::Event<float> ProgressChanged;

    // Last computed progress, 0 to 1.
    float Progress() const { return _progress; }
    float ServicesLoadingProgress() const { return _servicesLoadingProgress; }
    bool SceneActivationUnlocked() const { return _sceneActivationUnlocked; }
    // Adds a boot step's increment, then updates the progress.
    void AddServicesLoadingProgress(float value);
    // Remote configuration has fetched or the fetch time-out has passed; updates the progress.
    void UnblockSceneActivation();
    // Recomputes the progress, then activates the object.
    void Show();
    void Hide();
    // Recomputes and announces the progress; only while the object is active and this is enabled.
    void UpdateProgress();
    void Describe(nlohmann::json& state) const override;

private:
    float _progress = 0.0f;
    float _servicesLoadingProgress = 0.0f;
    bool _sceneActivationUnlocked = false;
};

}  // namespace Orvex
