#pragma once

#include <cstdint>

namespace engine {

// Names a body or a trigger proxy owned by the physics system: a slot index plus the slot's
// generation. Zero generation is none; a handle whose slot was freed no longer resolves.
struct PhysicsHandle {
    uint32_t index = 0;
    uint32_t generation = 0;

    constexpr bool IsValid() const { return generation != 0; }
    constexpr bool operator==(const PhysicsHandle&) const = default;
};

}  // namespace engine
