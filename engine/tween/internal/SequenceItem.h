#pragma once

#include "engine/tween/Tween.h"
#include "engine/tween/internal/TweenRecord.h"

#include <cstdint>

namespace engine::internal {

// One entry of a sequence's timeline: a nested tween or a callback.
struct SequenceItem {
    TweenCallback callback;
    uint32_t childIndex = kNoTweenSlot;  // kNoTweenSlot for a callback
    uint32_t childGeneration = 0;
    float start = 0.0f;   // seconds from the sequence's start
    float length = 0.0f;  // the child's delay plus all its loops
    uint32_t previous = kNoTweenSlot;
    uint32_t next = kNoTweenSlot;
};

}  // namespace engine::internal
