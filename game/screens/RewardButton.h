#pragma once

#include "game/screens/AvailabilitySwitch.h"
#include "game/screens/BaseRewardElement.h"

namespace engine {
class Button;
}

namespace Zentrik {

// A video-offer button: pressable and pulsing while a rewarded video is available, still and off
// while none is. It needs a button on its own object.
class RewardButton : public BaseRewardElement {
public:
    struct SceneData {
        float scaleCoef = 0.5f;  // pulse amplitude added to the X scale
        bool enableScale = true;
    };
    void SetSceneData(const SceneData& data) { _scene = data; }

    // Off when not ready (on again when ready, unless a screen switched it off meanwhile); the pulse,
    // an endless yoyo to the start X scale + scaleCoef over 0.25 s, runs only while ready.
    void OnAvailabilityChanged(bool isReady) override;

protected:
    void OnCreated() override;

private:
    SceneData _scene;
    engine::Button* _rvButton = nullptr;
    AvailabilitySwitch _switch;
};

}  // namespace Zentrik
