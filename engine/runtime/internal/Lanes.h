#pragma once

#include "engine/runtime/Math.h"

#include <climits>

namespace engine::internal {

// Four floats that one instruction adds, subtracts or multiplies together (SSE on x86, NEON on ARM),
// each lane rounded exactly as the same operation on one float (engine internal). A Vector3 travels
// in the first three lanes; the fourth stays +0, which Turned relies on.
using Lanes = float __attribute__((vector_size(16)));

inline Lanes ToLanes(Vector3 v) {
    return Lanes{v.x, v.y, v.z, 0.0f};
}

inline Vector3 ToVector3(Lanes v) {
    return {v[0], v[1], v[2]};
}

// A turn by an angle whose sine is the signed zero `sine` and whose cosine is 1, for Turned and
// TurnedBack: the lanes (sine, -sine, +0, +0).
inline Lanes ZeroTurn(float sine) {
    using Bits = int __attribute__((vector_size(16)));
    constexpr Bits kNegateSecond = {0, INT_MIN, 0, 0};
    const Lanes sines = __builtin_shufflevector(Lanes{sine}, Lanes{}, 0, 0, 4, 4);
    return reinterpret_cast<Lanes>(reinterpret_cast<Bits>(sines) ^ kNegateSecond);
}

// (x, y) turned as the full turn formula gives it, (x - sine * y, sine * x + y, z), with the
// products by the zero kept: they can change the sign of a zero or make a NaN of an infinity.
inline Lanes Turned(Lanes v, Lanes turn) {
    // sine * x + y is y - (-sine) * x to the bit. The fourth lane's +0 makes the third product +0,
    // and z - +0 is z whatever its sign.
    return v - turn * __builtin_shufflevector(v, v, 1, 0, 3, 3);
}

// The same turn the other way: (x + sine * y, -sine * x + y, z).
inline Lanes TurnedBack(Lanes v, Lanes turn) {
    // Here the third product is +0 * -0 = -0, and z + -0 is z whatever its sign.
    return v + turn * __builtin_shufflevector(v, Lanes{-0.0f, -0.0f, 1.0f, 1.0f}, 1, 0, 4, 5);
}

}  // namespace engine::internal
