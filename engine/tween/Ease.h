#pragma once

#include <cstdint>

namespace engine {

// Easing curves: Robert Penner's set, plus Flash. Each maps played time 0..1 to progress, 0 at the
// start and exactly 1 at the end (Back and Elastic overshoot on the way).
enum class Ease : uint8_t {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
    // Goes linearly start -> end -> start ... once per flash: an odd number of flashes ends at the end
    // value, an even number back at the start.
    Flash,
};

inline constexpr int kEaseCount = static_cast<int>(Ease::Flash) + 1;
// Overshoot of the Back eases unless SetEase gives one.
inline constexpr float kDefaultBackOvershoot = 1.70158f;
// Flashes of the Flash ease unless SetEase gives a count.
inline constexpr float kDefaultFlashCount = 1.0f;

// Progress at played fraction `t` (clamped to 0..1). `parameter` is the overshoot of the Back eases
// and the number of flashes of Flash (rounded, at least 1); the other eases ignore it.
float EaseValue(Ease ease, float t, float parameter);
// As EaseValue, with the default and other polynomial eases inline for the tween pass.
inline float EaseValueInline(Ease ease, float t, float parameter) {
    if (t > 0.0f && t < 1.0f) {
        switch (ease) {
            case Ease::Linear:
                return t;
            case Ease::InQuad:
                return t * t;
            case Ease::OutQuad:
                return t * (2.0f - t);
            default:
                break;
        }
    }
    return EaseValue(ease, t, parameter);
}
// The parameter an ease uses when SetEase gives none.
float DefaultEaseParameter(Ease ease);
// "OutQuad", for logs and test names.
const char* EaseName(Ease ease);

}  // namespace engine
