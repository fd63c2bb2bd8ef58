/*
 * Places the carriage 1.5 units inside the screen border and swings it to the mirrored position
 * and back; with a border of 4 it moves between 2.5 and -2.5.
 */
#include "game/core/ClawHolder.h"

#include "engine/runtime/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "game/core/GetScreenBorder.h"

namespace Zentrik {

void ClawHolder::Start() {
    engine::Transform* transform = GetTransform();
    float x = GetScreenBorder::GetScreenBorderAt(0.0f) - 1.5f;
    engine::Vector3 position = transform->LocalPosition();
    transform->SetLocalPosition({x, position.y, position.z});
    engine::TransformTweens::LocalMoveX(transform, -x, 3.0f)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Yoyo);
}

}  // namespace Zentrik
