/*
 * Works the whole picture out of a single time of day on every physics step: SunAngle gives the
 * centre's rotation and Daylight the blend between the night and white colours. No code here
 * advances debugSeconds, so the picture changes only when SetSceneData brings a new value.
 */
#include "game/core/DailySunController.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Assert.h"
#include "engine/runtime/Transform.h"

#include <algorithm>

namespace Zentrik {

namespace {

constexpr int kSecondsPerDay = 86400;
constexpr float kNoon = 43200.0f;

}  // namespace

void DailySunController::SetSceneData(const SceneData& data) {
    ENGINE_ASSERT(data.center != nullptr);
    ENGINE_ASSERT(data.sky != nullptr);
    _scene = data;
}

void DailySunController::FixedUpdate() {
    _scene.center->SetLocalRotation(SunAngle(_scene.debugSeconds));
    const float t = Daylight(_scene.debugSeconds);
    const engine::Color& white = _scene.white;
    const engine::Color& night = _scene.night;
    _scene.sky->SetColor({night.r + (white.r - night.r) * t, night.g + (white.g - night.g) * t,
                          night.b + (white.b - night.b) * t, night.a + (white.a - night.a) * t});
}

float DailySunController::SunAngle(int seconds) {
    // Widened to long long because seconds * -360 can overflow int. The division is integral, so
    // the sun moves in whole degrees: 21600 gives -90, 100 gives 0.
    return static_cast<float>(static_cast<long long>(seconds) * -360 / kSecondsPerDay);
}

float DailySunController::Daylight(int seconds) {
    const float s = static_cast<float>(seconds);
    // The division by s runs only from noon on, so s is never 0 there; negative seconds are caught
    // by the clamp.
    const float t = s < kNoon ? s / kNoon : kNoon / s;
    return std::clamp(t, 0.0f, 1.0f);
}

}  // namespace Zentrik
