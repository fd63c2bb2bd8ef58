#pragma once

#include "engine/runtime/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenValue.h"

#include <cstdint>
#include <string>

namespace engine::internal {

inline constexpr uint32_t kNoTweenSlot = UINT32_MAX;

// How a value tween turns eased time into a value.
enum class TweenMotion : uint8_t { Lerp, Punch, Shake };

enum class TweenIdKind : uint8_t { None, Text, Number };

// Bits of TweenRecord::flags.
namespace TweenFlag {
inline constexpr uint16_t Free = 1 << 0;  // the slot holds no tween
inline constexpr uint16_t Paused = 1 << 1;
inline constexpr uint16_t Unscaled = 1 << 2;
inline constexpr uint16_t SpeedBased = 1 << 3;  // duration holds a speed until the start-up
inline constexpr uint16_t Relative = 1 << 4;
inline constexpr uint16_t Started = 1 << 5;  // start value read
inline constexpr uint16_t Nested = 1 << 6;   // driven by the sequence in TweenExtras::owner
inline constexpr uint16_t Fresh = 1 << 7;    // created during this tween pass: waits for the next
inline constexpr uint16_t HasOnUpdate = 1 << 8;
inline constexpr uint16_t Moved = 1 << 9;   // has been stepped at least once (delay included)
inline constexpr uint16_t AtEnd = 1 << 10;  // nested: rendered at its end, OnComplete fired
inline constexpr uint16_t Plain = 1 << 11;  // see RefreshPlain
// A slot the frame pass skips.
inline constexpr uint16_t SkipPass = Free | Paused | Nested | Fresh;
}  // namespace TweenFlag

// The part of a tween the frame pass reads for every running tween, kept small and dense.
// Records live in one growing array: a reference into it goes stale whenever a tween is created,
// so code that calls user callbacks looks its record up again afterwards.
struct TweenRecord {
    TweenSetter setter;    // Callback kind: the delayed call
    TweenValue from;       // start value (Punch/Shake: the rest value)
    TweenValue to;         // end value (Punch/Shake: the strength)
    double elapsed = 0.0;  // seconds played, all loops, delay excluded
    ObjectId target;
    float duration = 0.0f;  // seconds of one loop (a speed while SpeedBased is set)
    float delay = 0.0f;     // seconds still to wait
    float easeParameter = kDefaultBackOvershoot;
    float inverseDuration = 0.0f;  // 1 / duration while Plain
    int32_t loops = 1;             // -1 endless
    uint32_t generation = 1;
    uint16_t flags = TweenFlag::Free;
    TweenKind kind = TweenKind::Float;
    TweenMotion motion = TweenMotion::Lerp;
    Ease ease = Ease::OutQuad;
    LoopType loopType = LoopType::Restart;
};

// A started value tween of one loop with no delay, target or OnUpdate is Plain: the frame pass moves
// it inline. Call after anything this depends on changes.
inline void RefreshPlain(TweenRecord& record) {
    const bool plain = (record.flags & (TweenFlag::Started | TweenFlag::HasOnUpdate)) == TweenFlag::Started &&
                       record.loops == 1 && record.delay <= 0.0f && record.duration > 0.0f &&
                       record.target.IsNone() && record.motion == TweenMotion::Lerp &&
                       record.kind <= TweenKind::Number;
    record.inverseDuration = plain ? 1.0f / record.duration : 0.0f;
    if (plain) {
        record.flags |= TweenFlag::Plain;
    } else {
        record.flags &= static_cast<uint16_t>(~TweenFlag::Plain);
    }
}

// The rest of a tween, read only when set or at events.
struct TweenExtras {
    TweenGetter getter;
    TweenCallback onUpdate;
    TweenCallback onComplete;
    TweenCallback onKill;
    std::string textId;  // keeps its capacity across reuse
    int numberId = 0;
    TweenIdKind idKind = TweenIdKind::None;
    // Punch and shake.
    int vibrato = 10;
    float shape = 1.0f;  // punch: elasticity; shake: randomness in degrees
    uint32_t seed = 0;
    bool fadeOut = true;
    // Sequence: its items as a doubly linked list in start order, the last insert position (for
    // Join), and the playhead: the cycle and the timeline position last rendered (-1: before start).
    uint32_t firstItem = kNoTweenSlot;
    uint32_t lastItem = kNoTweenSlot;
    float lastInsert = 0.0f;
    int64_t cycle = 0;
    double playhead = -1.0;
    // Nested tween: the sequence that drives it.
    uint32_t owner = kNoTweenSlot;
};

}  // namespace engine::internal
