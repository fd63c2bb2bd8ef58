/*
 * Chains three steps into an endless loop and keeps a pause flag beside it, so a Pause made before
 * StartSwing still holds once the loop is built.
 */
#include "game/screens/ArrowSwing.h"

#include "engine/runtime/Transform.h"

#include <utility>

namespace Zentrik {

void ArrowSwing::StartSwing(float interval, engine::Tween up, engine::Tween down, engine::Tween middle) {
    tweenUp = std::move(up);
    tweenDown = std::move(down);
    tweenMidle = std::move(middle);
    sequence = engine::Sequence::Create();
    sequence.AppendInterval(interval).Append(tweenUp).Append(tweenDown).Append(tweenMidle);
    sequence.SetTarget(current);
    sequence.SetLoops(-1, engine::LoopType::Restart);
    if (_paused) sequence.Pause();
}

void ArrowSwing::Pause() {
    _paused = true;
    sequence.Pause();
}

void ArrowSwing::Play() {
    _paused = false;
    sequence.Play();
}

void ArrowSwing::TestPause() {
    // Stopping the earlier routine first keeps its pending Play from cutting the new two-second
    // freeze short.
    StopRoutine(_testPause);
    _testPause = StartRoutine(PauseFor(2.0f));
}

engine::Routine ArrowSwing::PauseFor(float seconds) {
    Pause();
    co_await engine::WaitForSeconds(seconds);
    Play();
}

}  // namespace Zentrik
