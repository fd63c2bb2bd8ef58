#pragma once

#include "engine/runtime/Routine.h"
#include "engine/tween/Sequence.h"
#include "game/screens/ArrowMovement.h"

namespace engine {
class Transform;
}

namespace Zentrik {

// Slides its own object between three marks, endlessly: a pause of `interval`, to `upD`, to `downD`,
// back to `center`, with the Flash ease.
class ArrowTranslateController : public ArrowMovement {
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

    // Builds and plays the swing on the first frame (paused when Pause came first).
    void Start() override;
    void Pause() override;
    void Play() override;
    void TestPause() override;

    // The looping swing; empty before the first frame. Lasts interval + 4 x speedHalf per loop.
    const engine::Sequence& Swing() const { return sequence; }

private:
    engine::Tween MoveTo(const engine::Transform* mark, float duration);
    engine::Routine PauseFor(float seconds);

    SceneData _scene;
    engine::Sequence sequence;
    engine::Tween tweenUp;
    engine::Tween tweenDown;
    engine::Tween tweenMidle;
    engine::Transform* current = nullptr;
    engine::RoutineHandle _testPause;
    bool _paused = false;
};

}  // namespace Zentrik
