/*
 * Turns three scene marks into three moves and hands them to the inherited StartSwing; Start reads
 * the marks, so SetSceneData has to run first.
 */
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
    // Set before the MoveTo calls, which tween whatever current points to.
    current = GetTransform();
    engine::Tween up = MoveTo(_scene.upD, _scene.speedHalf);
    // This move crosses both halves, so it gets double time: with speedHalf 0.5 the moves take
    // 0.5, 1 and 0.5 s.
    engine::Tween down = MoveTo(_scene.downD, 2.0f * _scene.speedHalf);
    engine::Tween middle = MoveTo(_scene.center, _scene.speedHalf);
    StartSwing(_scene.interval, up, down, middle);
}

engine::Tween ArrowTranslateController::MoveTo(const engine::Transform* mark, float duration) {
    return engine::TransformTweens::Move(current, mark->Position(), duration).SetEase(engine::Ease::Flash);
}

}  // namespace Zentrik
