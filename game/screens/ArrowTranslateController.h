#pragma once

#include "engine/tween/Tween.h"
#include "game/screens/ArrowSwing.h"

namespace engine {
class Transform;
}

namespace Zentrik {

// Slides its own object between three marks, endlessly: a pause of `interval`, to `upD`, to `downD`,
// back to `center`, with the Flash ease.
class ArrowTranslateController : public ArrowSwing {
public:
    struct SceneData {
        engine::Transform* upD = nullptr;     // one extreme
        engine::Transform* downD = nullptr;   // the other extreme
        engine::Transform* center = nullptr;  // the middle, where each loop ends
        float interval = 0.0f;                // seconds of pause before each swing
        float speedHalf = 1.0f;               // seconds of one half swing; the whole is 4 x speedHalf
    };
    // The three marks must be set.
    void SetSceneData(const SceneData& data);

    // Builds and plays the swing on the first frame (paused when Pause came first). A loop lasts
    // interval + 4 x speedHalf.
    void Start() override;

private:
    engine::Tween MoveTo(const engine::Transform* mark, float duration);

    SceneData _scene;
};

}  // namespace Zentrik
