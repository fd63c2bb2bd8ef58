/*
 * Stateless helpers that log exceptions or turn engine queries into plain values, giving 0 when
 * the camera or clip is absent.
 */
#include "game/audio/Utils.h"

#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Math.h"
#include "engine/runtime/Random.h"
#include "game/audio/CatchedException.h"

#include <algorithm>

namespace Quillmoss::Audio {

void Utils::LogException(const std::exception& e, std::string_view prefix) {
    engine::Log::Exception(CatchedException(prefix, e).what());
}

float Utils::GetAspectDelta(float minAspect, float maxAspect) {
    const engine::Camera* camera = engine::Camera::Main();
    if (camera == nullptr) return 0.0f;
    // Sorting the bounds lets callers pass them in either order.
    float lo = std::min(minAspect, maxAspect);
    float hi = std::max(minAspect, maxAspect);
    float aspect = engine::Mathf::Clamp(camera->Aspect(), lo, hi);
    // Both terms are fractions of hi: bounds 4:3 and 16:9 with aspect 1.5 give (0.84375 - 0.75) /
    // 0.25 = 0.375.
    return (aspect / hi - lo / hi) / (1.0f - lo / hi);
}

float Utils::GetClipLength(const engine::Animator& animator, std::string_view clipName) {
    if (const engine::AnimationClip* clip = animator.FindClip(clipName)) return clip->Length();
    engine::Log::Error(engine::Log::Format("Animator[{0} have no clip with name: {1}", animator.Name(), clipName));
    return 0.0f;
}

bool Utils::RandomBool() { return engine::Random::Value() > 0.5f; }

}  // namespace Quillmoss::Audio
