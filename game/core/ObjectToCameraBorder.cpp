#include "game/core/ObjectToCameraBorder.h"

#include "engine/render/Camera.h"
#include "engine/runtime/Transform.h"

namespace Zentrik {

void ObjectToCameraBorder::Awake() {
    engine::Camera* camera = engine::Camera::Main();
    if (camera == nullptr) return;
    engine::Transform* transform = GetTransform();
    engine::Vector3 position = transform->Position();
    float distance = (camera->GetTransform()->Position().z - position.z) * static_cast<float>(_objectPos);
    float x = camera->ScreenToWorldPoint({0.0f, 0.5f, distance}).x;
    // The camera is orthographic, so the distance's sign cannot pick the side: mirror about its X.
    if (_objectPos == Border::rigt) x = 2.0f * camera->GetTransform()->Position().x - x;
    transform->SetPosition({x, position.y, position.z});
}

}  // namespace Zentrik
