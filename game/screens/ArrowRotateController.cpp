#include "game/screens/ArrowRotateController.h"

#include "engine/runtime/Math.h"
#include "engine/runtime/Transform.h"

namespace Zentrik {

void ArrowRotateController::Start() {
    current = GetTransform();
    engine::Tween up = RotateTo(upD, speedHalf);
    engine::Tween down = RotateTo(downD, 2.0f * speedHalf);
    engine::Tween middle = RotateTo(0.0f, speedHalf);
    StartSwing(interval, up, down, middle);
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

}  // namespace Zentrik
