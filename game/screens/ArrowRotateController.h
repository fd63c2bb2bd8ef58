#pragma once

#include "engine/runtime/Routine.h"
#include "engine/tween/Sequence.h"
#include "game/screens/ArrowMovement.h"

namespace engine {
class Transform;
}

namespace Zentrik {

// Swings its own object about Z, endlessly: a pause of `interval`, up to `upD`, down to `downD`,
// back to 0. Each rotation takes the shorter way round with the Flash ease.
class ArrowRotateController : public ArrowMovement {
public:
    float upD = 0.0f;        // degrees about Z at the upper extreme
    float downD = 0.0f;      // degrees about Z at the lower extreme
    float interval = 0.0f;   // seconds of pause before each swing
    float speedHalf = 1.0f;  // seconds of one half swing; the whole swing is 4 x speedHalf

    // Builds and plays the swing on the first frame (paused when Pause came first).
    void Start() override;
    void Pause() override;
    void Play() override;
    void TestPause() override;

    // The looping swing; empty before the first frame. Lasts interval + 4 x speedHalf per loop.
    const engine::Sequence& Swing() const { return sequence; }

private:
    engine::Tween RotateTo(float degrees, float duration);
    engine::Routine PauseFor(float seconds);

    engine::Sequence sequence;
    engine::Tween tweenUp;
    engine::Tween tweenDown;
    engine::Tween tweenMidle;
    engine::Transform* current = nullptr;
    engine::RoutineHandle _testPause;
    bool _paused = false;
};

}  // namespace Zentrik
