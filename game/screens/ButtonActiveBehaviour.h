#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Math.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Routine.h"

namespace engine {
class Button;
class UIImage;
}  // namespace engine

namespace Orvex {
class MaxManager;
}

namespace Zentrik {

// Keeps a video button pressable only while the device has the internet and the mediation SDK holds
// a rewarded ad for the current unit, polling both every 0.2 s of game time while its object is
// enabled. It needs a button on its own object.
class ButtonActiveBehaviour : public engine::Component {
public:
    static constexpr float kPollInterval = 0.2f;  // seconds of game time

    struct SceneData {
        engine::UIImage* img = nullptr;                // may be left out: nothing is tinted
        engine::Color black = engine::Color::Black();  // tint of img while no ad can be shown
    };
    void SetSceneData(const SceneData& data) { _scene = data; }

    // Takes its own button and finds the ad-mediation manager.
    void Awake() override;
    // Restarts both polls.
    void OnEnable() override;
    // Stops both polls.
    void OnDisable() override;
    // The button component on, img white, when the last polls found the internet and a rewarded ad
    // ready; otherwise the button component off and img tinted black.
    void CanShowAds();

private:
    engine::Routine PollInternet();
    engine::Routine PollLoaded();
    bool RewardedReady() const;

    SceneData _scene;
    engine::Button* _button = nullptr;
    engine::Ref<Orvex::MaxManager> _max;  // a boot-scene object: may be gone or never found
    engine::RoutineHandle _internetPoll;
    engine::RoutineHandle _loadedPoll;
    bool hasInternet = false;
    bool wasLoaded = false;
};

}  // namespace Zentrik
