/*
 * Turns played time into eased progress, with one formula or shared helper behind each ease.
 * EaseValue settles the two ends itself and passes only fractions strictly between 0 and 1 to
 * Curve, which picks the formula, so a formula may be slightly off at the ends. Several Out curves
 * are the In curve turned around, 1 - In(1 - t), and the InOut curves fit both into half the time
 * and half the height. Nothing here keeps state, so a result depends on the arguments alone.
 */
#include "engine/tween/Ease.h"

#include <cmath>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kHalfPi = kPi * 0.5f;

// Multiplies power - 1 times, so power 5 takes four multiplications; a power below 2 returns t
// unchanged.
float InPower(float t, int power) {
    float result = t;
    for (int i = 1; i < power; ++i) result *= t;
    return result;
}

float OutPower(float t, int power) {
    return 1.0f - InPower(1.0f - t, power);
}

// The halves meet at 0.5. With power 2, t = 0.25 gives 0.5 * 0.25 = 0.125 and t = 0.75 gives 1 -
// 0.5 * 0.25 = 0.875.
float InOutPower(float t, int power) {
    return t < 0.5f ? 0.5f * InPower(2.0f * t, power) : 1.0f - 0.5f * InPower(2.0f - 2.0f * t, power);
}

// Four parabolas joined end to end. n equals d * d, so the first reaches 1 at t = 1 / d, and each
// later one, shifted to its own low point and raised, starts from 1 again: 0.25 + 0.75, then
// 0.0625 + 0.9375, then 0.015625 + 0.984375. Changing one constant alone breaks the joins.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Period 0.3 for In and Out, 0.45 for InOut, amplitude 1: the usual Penner constants.
float InElastic(float t) {
    // With this period the sine is -1 at t = 1, so the curve ends at 1; at t = 0 about -0.0005
    // remains, which the pin in EaseValue hides.
    constexpr float c = 2.0f * kPi / 3.0f;
    return -std::exp2(10.0f * t - 10.0f) * std::sin((t * 10.0f - 10.75f) * c);
}

float OutElastic(float t) {
    constexpr float c = 2.0f * kPi / 3.0f;
    return std::exp2(-10.0f * t) * std::sin((t * 10.0f - 0.75f) * c) + 1.0f;
}

float InOutElastic(float t) {
    // At t = 0.5 the sine is -1, so both branches give 0.5 and the curve has no jump there.
    constexpr float c = 2.0f * kPi / 4.5f;
    const float wave = std::sin((20.0f * t - 11.125f) * c);
    return t < 0.5f ? -0.5f * std::exp2(20.0f * t - 10.0f) * wave
                    : 0.5f * std::exp2(-20.0f * t + 10.0f) * wave + 1.0f;
}

// Negative while t < s / (s + 1), about 0.63 for the default overshoot: the curve backs away from
// the start before it advances.
float InBack(float t, float s) {
    return t * t * ((s + 1.0f) * t - s);
}

float InOutBack(float t, float s) {
    const float k = s * 1.525f;
    if (t < 0.5f) {
        const float u = 2.0f * t;
        return 0.5f * u * u * ((k + 1.0f) * u - k);
    }
    const float u = 2.0f * t - 2.0f;
    return 0.5f * (u * u * ((k + 1.0f) * u + k) + 2.0f);
}

float Flash(float t, float flashes) {
    const int count = flashes < 1.0f ? 1 : static_cast<int>(std::lround(flashes));
    const float scaled = t * static_cast<float>(count);
    // Rounding up keeps t = 1 in the last flash instead of one past it. With 2 flashes, t = 0.75
    // scales to 1.5, so step 2 with local 0.5 returns 0.5, and t = 1 has local 1 and returns 0.
    int step = static_cast<int>(std::ceil(scaled));  // 1..count
    if (step < 1) step = 1;
    const float local = scaled - static_cast<float>(step - 1);
    return step % 2 != 0 ? local : 1.0f - local;
}

// The Circ cases need t within 0..1, or their square roots would get a negative argument.
float Curve(Ease ease, float t, float p) {
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * kHalfPi);
        case Ease::OutSine:
            return std::sin(t * kHalfPi);
        case Ease::InOutSine:
            return 0.5f * (1.0f - std::cos(t * kPi));
        // EaseValueInline repeats the Linear, InQuad and OutQuad formulas, so a change here must
        // be made there too.
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2.0f - t);
        case Ease::InOutQuad:
            return InOutPower(t, 2);
        case Ease::InCubic:
            return InPower(t, 3);
        case Ease::OutCubic:
            return OutPower(t, 3);
        case Ease::InOutCubic:
            return InOutPower(t, 3);
        case Ease::InQuart:
            return InPower(t, 4);
        case Ease::OutQuart:
            return OutPower(t, 4);
        case Ease::InOutQuart:
            return InOutPower(t, 4);
        case Ease::InQuint:
            return InPower(t, 5);
        case Ease::OutQuint:
            return OutPower(t, 5);
        case Ease::InOutQuint:
            return InOutPower(t, 5);
        case Ease::InExpo:
            return std::exp2(10.0f * (t - 1.0f));
        case Ease::OutExpo:
            return 1.0f - std::exp2(-10.0f * t);
        case Ease::InOutExpo:
            return t < 0.5f ? 0.5f * std::exp2(20.0f * t - 10.0f)
                            : 1.0f - 0.5f * std::exp2(-20.0f * t + 10.0f);
        case Ease::InCirc:
            return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc:
            return std::sqrt((2.0f - t) * t);
        case Ease::InOutCirc:
            return t < 0.5f ? 0.5f * (1.0f - std::sqrt(1.0f - 4.0f * t * t))
                            : 0.5f * (std::sqrt(1.0f - (2.0f * t - 2.0f) * (2.0f * t - 2.0f)) + 1.0f);
        case Ease::InBack:
            return InBack(t, p);
        case Ease::OutBack:
            return 1.0f - InBack(1.0f - t, p);
        case Ease::InOutBack:
            return InOutBack(t, p);
        case Ease::InElastic:
            return InElastic(t);
        case Ease::OutElastic:
            return OutElastic(t);
        case Ease::InOutElastic:
            return InOutElastic(t);
        case Ease::InBounce:
            return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? 0.5f * (1.0f - OutBounce(1.0f - 2.0f * t))
                            : 0.5f * (1.0f + OutBounce(2.0f * t - 1.0f));
        case Ease::Flash:
            return Flash(t, p);
    }
    // Reached only when `ease` holds a value outside the enum, which then acts as Linear.
    return t;
}

}  // namespace

// The ends are pinned so every curve lands exactly on 0 and 1, whatever its rounding (the expo and
// elastic formulas only approach them).
float EaseValue(Ease ease, float t, float parameter) {
    // Flash is not pinned to 1, because an even count has to finish at 0.
    if (ease == Ease::Flash) return t <= 0.0f ? 0.0f : Flash(t >= 1.0f ? 1.0f : t, parameter);
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    return Curve(ease, t, parameter);
}

float DefaultEaseParameter(Ease ease) {
    return ease == Ease::Flash ? kDefaultFlashCount : kDefaultBackOvershoot;
}

const char* EaseName(Ease ease) {
    // Indexed by enum value, so the names must stay in the order Ease declares them.
    static constexpr const char* names[kEaseCount] = {
        "Linear",    "InSine",     "OutSine",     "InOutSine", "InQuad",    "OutQuad",    "InOutQuad",
        "InCubic",   "OutCubic",   "InOutCubic",  "InQuart",   "OutQuart",  "InOutQuart", "InQuint",
        "OutQuint",  "InOutQuint", "InExpo",      "OutExpo",   "InOutExpo", "InCirc",     "OutCirc",
        "InOutCirc", "InBack",     "OutBack",     "InOutBack", "InElastic", "OutElastic", "InOutElastic",
        "InBounce",  "OutBounce",  "InOutBounce", "Flash",
    };
    const int index = static_cast<int>(ease);
    return index >= 0 && index < kEaseCount ? names[index] : "Unknown";
}

}  // namespace engine
