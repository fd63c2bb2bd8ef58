#pragma once

#include <cstdint>

namespace engine {

// Names one voice of an AudioMixer: a slot index plus the slot's generation. Zero generation is none;
// once the voice is destroyed its handle goes stale and every mixer call with it does nothing.
struct VoiceHandle {
    uint32_t index = 0;
    uint32_t generation = 0;

    constexpr bool IsValid() const { return generation != 0; }
    constexpr bool operator==(const VoiceHandle&) const = default;
};

}  // namespace engine
