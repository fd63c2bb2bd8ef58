#pragma once

#include "engine/tween/Tween.h"
#include "game/screens/ArrowSwing.h"

namespace Zentrik {

// Swings its own object about Z, endlessly: a pause of `interval`, up to `upD`, down to `downD`,
// back to 0. Each rotation takes the shorter way round with the Flash ease.
class ArrowRotateController : public ArrowSwing {
public:
    float upD = 0.0f;        // degrees about Z at the upper extreme
    float downD = 0.0f;      // degrees about Z at the lower extreme
    float interval = 0.0f;   // seconds of pause before each swing
    float speedHalf = 1.0f;  // seconds of one half swing; the whole swing is 4 x speedHalf

    // Builds and plays the swing on the first frame (paused when Pause came first). A loop lasts
    // interval + 4 x speedHalf.
    void Start() override;

private:
    engine::Tween RotateTo(float degrees, float duration);
};

}  // namespace Zentrik
