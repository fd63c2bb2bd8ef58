#include "game/screens/ArrowTranslateController.h"

#include "engine/runtime/Assert.h"
#include "engine/runtime/Transform.h"
#include "engine/tween/TransformTweens.h"

namespace Zentrik {

void ArrowTranslateController::SetSceneData(const SceneData& data) {
    ENGINE_ASSERT(data.upD != nullptr);
    ENGINE_ASSERT(data.downD != nullptr);
    ENGINE_ASSERT(data.center != nullptr);
    _scene = data;
}

void ArrowTranslateController::Start() {
    current = GetTransform();
    tweenUp = MoveTo(_scene.upD, _scene.speedHalf);
    tweenDown = MoveTo(_scene.downD, 2.0f * _scene.speedHalf);
    tweenMidle = MoveTo(_scene.center, _scene.speedHalf);
    sequence = engine::Sequence::Create();
    sequence.AppendInterval(_scene.interval).Append(tweenUp).Append(tweenDown).Append(tweenMidle);
    sequence.SetTarget(current);
    sequence.SetLoops(-1, engine::LoopType::Restart);
    if (_paused) sequence.Pause();
}

void ArrowTranslateController::Pause() {
    _paused = true;
    sequence.Pause();
}

void ArrowTranslateController::Play() {
    _paused = false;
    sequence.Play();
}

void ArrowTranslateController::TestPause() {
    StopRoutine(_testPause);
    _testPause = StartRoutine(PauseFor(2.0f));
}

engine::Tween ArrowTranslateController::MoveTo(const engine::Transform* mark, float duration) {
    return engine::TransformTweens::Move(current, mark->Position(), duration).SetEase(engine::Ease::Flash);
}

engine::Routine ArrowTranslateController::PauseFor(float seconds) {
    Pause();
    co_await engine::WaitForSeconds(seconds);
    Play();
}

}  // namespace Zentrik
