#pragma once

#include <exception>
#include <string_view>

namespace engine {
class Animator;
}

namespace Quillmoss::Audio {

// The audio library's small helpers.
class Utils {
public:
    // Logs CatchedException(prefix, e) as an exception entry.
    static void LogException(const std::exception& e, std::string_view prefix);
    // 0 at `minAspect` (or narrower) to 1 at `maxAspect` (or wider), linear in the main camera's
    // aspect; 0 without a main camera.
    static float GetAspectDelta(float minAspect, float maxAspect = 16.0f / 9.0f);
    // True when a uniform value in 0..1 is above 0.5.
    static bool RandomBool();
    // Seconds of the animator's clip named `clipName`; 0 (logged) when it has none.
    static float GetClipLength(const engine::Animator& animator, std::string_view clipName);
};

}  // namespace Quillmoss::Audio
