/*
 * Projects a point on the screen's left edge onto a given depth plane and returns its distance
 * from world X 0.
 */
#include "game/core/GetScreenBorder.h"

#include "engine/render/Camera.h"
#include "engine/runtime/Transform.h"

#include <cmath>

namespace Zentrik {

float GetScreenBorder::GetScreenBorderAt(float z) {
    engine::Camera* camera = engine::Camera::Main();
    if (camera == nullptr) return 0.0f;
    float distance = camera->GetTransform()->Position().z - z;
    return std::abs(camera->ScreenToWorldPoint({0.0f, 0.5f, distance}).x);
}

}  // namespace Zentrik
