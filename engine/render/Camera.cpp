/*
 * Keeps a registry of living cameras, from which the main one is picked, and converts points
 * between world, viewport and screen space. A camera enters the registry when constructed and
 * leaves it when destroyed. Conversions between screen and world go through viewport space in two
 * steps. Centre and aspect are read anew at each call, so results follow a moved object or a
 * resized screen.
 */
#include "engine/render/Camera.h"

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Screen.h"
#include "engine/runtime/Transform.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace engine {
namespace {

std::vector<Camera*>& Cameras() {
    // Allocated once and not freed, so the list still exists for a camera destroyed during static
    // destruction at exit.
    static auto* cameras = new std::vector<Camera*>();
    return *cameras;
}

}  // namespace

Camera::Camera() {
    Cameras().push_back(this);
}

Camera::~Camera() {
    std::erase(Cameras(), this);
}

void Camera::SetOrthographicSize(float halfHeight) {
    // The lower bound keeps the divisions by this size in WorldToViewportPoint and PixelsPerUnit
    // away from zero.
    _orthographicSize = std::max(halfHeight, 1e-4f);
}

float Camera::Aspect() const {
    return Screen::Aspect();
}

Camera* Camera::Main() {
    Camera* first = nullptr;
    for (Camera* camera : Cameras()) {
        if (camera->GetGameObject() == nullptr || !camera->IsActiveAndEnabled()) continue;
        if (camera->GetGameObject()->CompareTag(kMainCameraTag)) return camera;
        // Remembered as the fallback only; the search goes on, since a tagged camera may follow.
        if (first == nullptr) first = camera;
    }
    return first;
}

const std::vector<Camera*>& Camera::All() {
    return Cameras();
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    Vector3 centre = Centre();
    float halfWidth = _orthographicSize * Aspect();
    // Maps 0..1 to -1..1 and scales by the half extent: with size 5, aspect 2 and centre x 0,
    // viewport x 0.75 gives 0.5 * 10 = 5.
    return {centre.x + (viewport.x * 2.0f - 1.0f) * halfWidth,
            centre.y + (viewport.y * 2.0f - 1.0f) * _orthographicSize, centre.z + viewport.z};
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    Vector3 centre = Centre();
    float halfWidth = _orthographicSize * Aspect();
    // The exact inverse of ViewportToWorldPoint: x 5 with half width 10 gives (0.5 + 1) * 0.5 =
    // 0.75.
    return {((world.x - centre.x) / halfWidth + 1.0f) * 0.5f,
            ((world.y - centre.y) / _orthographicSize + 1.0f) * 0.5f, world.z - centre.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
    return {screen.x / static_cast<float>(Screen::Width()), screen.y / static_cast<float>(Screen::Height()),
            screen.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const {
    return {viewport.x * static_cast<float>(Screen::Width()),
            viewport.y * static_cast<float>(Screen::Height()), viewport.z};
}

Rect Camera::WorldRect() const {
    Vector3 centre = Centre();
    float halfWidth = _orthographicSize * Aspect();
    return {centre.x - halfWidth, centre.y - _orthographicSize, halfWidth * 2.0f, _orthographicSize * 2.0f};
}

float Camera::PixelsPerUnit() const {
    // The full height is twice the size: 1080 pixels at size 5 give 108 pixels per unit.
    return static_cast<float>(Screen::Height()) / (2.0f * _orthographicSize);
}

Vector3 Camera::Centre() const {
    // A camera without an object looks from the origin.
    return GetGameObject() != nullptr ? GetTransform()->Position() : Vector3{};
}

void Camera::Describe(nlohmann::json& state) const {
    state["orthographicSize"] = _orthographicSize;
    state["aspect"] = Aspect();
    state["backgroundColor"] = {_backgroundColor.r, _backgroundColor.g, _backgroundColor.b,
                                _backgroundColor.a};
}

}  // namespace engine
