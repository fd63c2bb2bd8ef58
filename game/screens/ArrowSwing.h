#pragma once

#include "engine/runtime/Routine.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "game/screens/ArrowMovement.h"

namespace engine {
class Transform;
}

namespace Zentrik {

// The swing both picker arrows share: endlessly, a pause, a step to one extreme, a step to the
// other, a step back to the middle. A subclass makes the three steps for its own kind of motion.
class ArrowSwing : public ArrowMovement {
public:
    void Pause() override;
    void Play() override;
    void TestPause() override;

    // The looping swing; empty before the first frame.
    const engine::Sequence& Swing() const { return sequence; }

protected:
    // Builds the loop from the three steps and plays it (paused when Pause came first).
    void StartSwing(float interval, engine::Tween up, engine::Tween down, engine::Tween middle);

    engine::Transform* current = nullptr;  // the swinging object, set by StartSwing's caller

private:
    engine::Routine PauseFor(float seconds);

    engine::Sequence sequence;
    engine::Tween tweenUp;
    engine::Tween tweenDown;
    engine::Tween tweenMidle;
    engine::RoutineHandle _testPause;
    bool _paused = false;
};

}  // namespace Zentrik
