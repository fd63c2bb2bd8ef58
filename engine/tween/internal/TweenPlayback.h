#pragma once

#include "engine/runtime/Math.h"
#include "engine/runtime/Random.h"
#include "engine/tween/internal/TweenRecord.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

// Where a tween is and what it shows (engine internal): loops, easing, and the values of lerps,
// punches and shakes, worked out from a record alone. Inline: the tween pass calls these for every
// running tween each frame.
namespace engine::internal {

// Seconds of all loops, delay excluded; endless: infinity. A zero-length tween ends at once.
inline double TotalSeconds(const TweenRecord& record) {
    if (record.duration <= 0.0f) return 0.0;
    if (record.loops < 0) return std::numeric_limits<double>::infinity();
    return static_cast<double>(record.duration) * record.loops;
}

struct CyclePosition {
    int64_t loop = 0;
    float fraction = 0.0f;
};

// Where `played` seconds fall: which loop, and how far through it. A loop boundary shows the end of
// the loop just finished, so the last frame of a tween is its end value.
inline CyclePosition PositionAt(const TweenRecord& record, double played) {
    if (record.duration <= 0.0f) return {0, 1.0f};
    const double cycles = played / record.duration;
    if (record.loops == 1) return {0, static_cast<float>(std::min(cycles, 1.0))};
    double whole = std::floor(cycles);
    double fraction = cycles - whole;
    if (fraction == 0.0 && whole > 0.0) {
        whole -= 1.0;
        fraction = 1.0;
    }
    if (record.loops > 0 && whole >= record.loops) {
        whole = record.loops - 1;
        fraction = 1.0;
    }
    return {static_cast<int64_t>(whole), static_cast<float>(fraction)};
}

inline bool IsForward(const TweenRecord& record, int64_t loop) {
    return record.loopType != LoopType::Yoyo || loop % 2 == 0;
}

inline float EasedAt(const TweenRecord& record, CyclePosition position) {
    const float t = IsForward(record, position.loop) ? position.fraction : 1.0f - position.fraction;
    return EaseValue(record.ease, t, record.easeParameter);
}

inline int ChannelCount(TweenKind kind) {
    switch (kind) {
        case TweenKind::Float:
            return 1;
        case TweenKind::Vector2:
            return 2;
        case TweenKind::Vector3:
            return 3;
        case TweenKind::Color:
            return 4;
        default:
            return 0;
    }
}

// a * (1 - t) + b * t lands exactly on a at 0 and on b at 1.
inline TweenValue LerpValue(const TweenRecord& record, float eased, int64_t loop) {
    TweenValue value;
    if (record.kind == TweenKind::Number) {
        const double t = eased;
        value.number = record.from.number * (1.0 - t) + record.to.number * t;
        if (record.loopType == LoopType::Incremental && loop > 0)
            value.number += (record.to.number - record.from.number) * static_cast<double>(loop);
        return value;
    }
    const float u = 1.0f - eased;
    for (int c = 0; c < 4; ++c)
        value.channels[c] = record.from.channels[c] * u + record.to.channels[c] * eased;
    if (record.loopType == LoopType::Incremental && loop > 0) {
        const auto steps = static_cast<float>(loop);
        for (int c = 0; c < 4; ++c)
            value.channels[c] += (record.to.channels[c] - record.from.channels[c]) * steps;
    }
    return value;
}

// Swings of decreasing size: `vibrato` half-waves, the backward ones scaled by the elasticity.
inline float PunchWave(float eased, int vibrato, float elasticity) {
    const float wave =
        std::sin(Mathf::Pi * static_cast<float>(std::max(vibrato, 1)) * eased) * (1.0f - eased);
    return wave < 0.0f ? wave * std::clamp(elasticity, 0.0f, 1.0f) : wave;
}

inline float Hash01(uint32_t seed, int64_t point) {
    Random::Stream stream(seed ^ (static_cast<uint64_t>(point) * 0x9E3779B97F4A7C15ULL));
    return stream.Value();
}

// Offset direction and size of shake point `point` of `points` (0 and `points` are the rest value):
// each point turns about 180 degrees from the last, give or take the randomness.
inline Vector2 ShakePoint(const TweenExtras& extras, bool oneAxis, int64_t point, int64_t points) {
    if (point <= 0 || point >= points) return {};
    const float base = oneAxis ? 0.0f : Hash01(extras.seed, 0) * 360.0f;
    const float jitter = (Hash01(extras.seed, point) * 2.0f - 1.0f) * std::clamp(extras.shape, 0.0f, 180.0f);
    const float radians = (base + 180.0f * static_cast<float>(point) + jitter) * Mathf::Deg2Rad;
    const float size = extras.fadeOut ? 1.0f - static_cast<float>(point) / static_cast<float>(points) : 1.0f;
    return {std::cos(radians) * size, std::sin(radians) * size};
}

inline TweenValue ShakenValue(const TweenRecord& record, const TweenExtras& extras, float eased) {
    TweenValue value = record.from;
    if (eased >= 1.0f || eased <= 0.0f) return value;
    const double perSecond = std::max(extras.vibrato, 1);
    const int64_t points = std::max<int64_t>(2, std::llround(perSecond * record.duration));
    const double scaled = static_cast<double>(eased) * static_cast<double>(points);
    const auto point = static_cast<int64_t>(std::floor(scaled));
    const auto local = static_cast<float>(scaled - static_cast<double>(point));
    const bool oneAxis = record.kind == TweenKind::Float;
    const Vector2 a = ShakePoint(extras, oneAxis, point, points);
    const Vector2 b = ShakePoint(extras, oneAxis, point + 1, points);
    const Vector2 offset = a * (1.0f - local) + b * local;
    value.channels[0] += record.to.channels[0] * offset.x;
    if (!oneAxis) value.channels[1] += record.to.channels[1] * offset.y;
    return value;
}

inline TweenValue PunchedValue(const TweenRecord& record, const TweenExtras& extras, float eased) {
    TweenValue value = record.from;
    const float wave = PunchWave(eased, extras.vibrato, extras.shape);
    const int channels = ChannelCount(record.kind);
    for (int c = 0; c < channels; ++c) value.channels[c] += record.to.channels[c] * wave;
    return value;
}

inline double Distance(const TweenRecord& record) {
    if (record.kind == TweenKind::Number) return std::fabs(record.to.number - record.from.number);
    double sum = 0.0;
    for (int c = 0; c < ChannelCount(record.kind); ++c) {
        const double d = record.to.channels[c] - record.from.channels[c];
        sum += d * d;
    }
    return std::sqrt(sum);
}

inline void MakeRelative(TweenRecord& record) {
    if (record.kind == TweenKind::Number) {
        record.to.number += record.from.number;
        return;
    }
    for (int c = 0; c < 4; ++c) record.to.channels[c] += record.from.channels[c];
}

}  // namespace engine::internal
