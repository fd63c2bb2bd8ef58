#include "game/screens/ArrowRotateController.h"

#include "engine/runtime/Math.h"
#include "engine/runtime/Transform.h"

namespace Zentrik {

void ArrowRotateController::Start() {
    current = GetTransform();
    tweenUp = RotateTo(upD, speedHalf);
    tweenDown = RotateTo(downD, 2.0f * speedHalf);
    tweenMidle = RotateTo(0.0f, speedHalf);
    sequence = engine::Sequence::Create();
    sequence.AppendInterval(interval).Append(tweenUp).Append(tweenDown).Append(tweenMidle);
    sequence.SetTarget(current);
    sequence.SetLoops(-1, engine::LoopType::Restart);
    if (_paused) sequence.Pause();
}

void ArrowRotateController::Pause() {
    _paused = true;
    sequence.Pause();
}

void ArrowRotateController::Play() {
    _paused = false;
    sequence.Play();
}

void ArrowRotateController::TestPause() {
    StopRoutine(_testPause);
    _testPause = StartRoutine(PauseFor(2.0f));
}

engine::Tween ArrowRotateController::RotateTo(float degrees, float duration) {
    engine::Transform* arrow = current;
    // The start is read when the playhead reaches the step: put it within half a turn of the end.
    return engine::Tween::To(
               [arrow, degrees] {
                   return degrees + engine::Mathf::WrapAngle(arrow->LocalRotation() - degrees);
               },
               [arrow](float z) { arrow->SetLocalRotation(z); }, degrees, duration)
        .SetEase(engine::Ease::Flash)
        .SetTarget(arrow);
}

engine::Routine ArrowRotateController::PauseFor(float seconds) {
    Pause();
    co_await engine::WaitForSeconds(seconds);
    Play();
}

}  // namespace Zentrik
