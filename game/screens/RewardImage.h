#pragma once

#include "game/screens/BaseRewardElement.h"

namespace engine {
class UIImage;
}

namespace Zentrik {

// A video icon that follows rewarded-video availability: half transparent and still while no video
// is available, opaque and pulsing while one is. It needs an image on its own object.
class RewardImage : public BaseRewardElement {
public:
    struct SceneData {
        float scaleCoef = 0.5f;        // pulse amplitude added to the X scale
        bool enableScale = true;       // also the alpha change
        bool raycastControll = false;  // also switch the image's hit testing
    };
    void SetSceneData(const SceneData& data) { _scene = data; }

    // Hit testing follows isReady when raycastControll; with enableScale: back to the start scale at
    // alpha 0.5, or when ready alpha 1 and an endless yoyo to the start X scale + scaleCoef over 0.25 s.
    void OnAvailabilityChanged(bool isReady) override;

protected:
    void OnCreated() override;

private:
    SceneData _scene;
    engine::UIImage* _rvImage = nullptr;
};

}  // namespace Zentrik
