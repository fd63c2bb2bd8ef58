#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

// The game's random numbers, the same on every machine and standard library for the same seed.
// Generator: PCG32 (PCG-XSH-RR, 64-bit state, 32-bit output, M. O'Neill). Seeds are spread with
// SplitMix64. Integer ranges use Lemire's unbiased multiply-and-reject; floats take the top 24 bits.
//
// The static functions use the shared generator, seeded by --seed. Main thread only; other threads
// and subsystems that must not disturb the shared sequence take a Stream of their own.
class Random {
public:
    // One independent generator. Cheap to copy; a copy continues the same sequence.
    class Stream {
    public:
        explicit Stream(std::uint64_t seed = 0);

        // Restarts the sequence of `seed`.
        void SetSeed(std::uint64_t seed);
        // Uniform over all 32-bit values.
        std::uint32_t NextUInt32();
        // Uniform in [minInclusive, maxExclusive); minInclusive when the two are equal; when
        // maxExclusive < minInclusive, uniform in (maxExclusive, minInclusive].
        int Range(int minInclusive, int maxExclusive);
        // Uniform in [minInclusive, maxInclusive], both ends reachable; the bounds may come in either order.
        float Range(float minInclusive, float maxInclusive);
        // Uniform in [0, 1], both ends included.
        float Value();

    private:
        std::uint64_t _state = 0;
        std::uint64_t _increment = 1;
    };

    // Restarts the shared sequence from `seed`. Before the first call the seed is 0.
    static void SetSeed(std::uint64_t seed);
    static std::uint64_t Seed();

    static int Range(int minInclusive, int maxExclusive);
    static float Range(float minInclusive, float maxInclusive);
    static float Value();

    // A stream of its own for `name`, derived from the shared seed: the same name and seed give the
    // same sequence, different names unrelated ones. Create it after SetSeed.
    static Stream CreateStream(std::string_view name);
};

}  // namespace engine
