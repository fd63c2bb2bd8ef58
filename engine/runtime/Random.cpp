/*
 * Turns one 64-bit seed into repeatable integers and floats. The static functions forward to a
 * single shared stream, and every result in a range comes from NextUInt32, so each draw moves the
 * sequence on and the order of calls matters. Named streams depend on the stored seed alone, not
 * on how many shared numbers were drawn before.
 */
#include "engine/runtime/Random.h"

#include <algorithm>

namespace engine {
namespace {

std::uint64_t SplitMix64(std::uint64_t x) {
    x += 0x9e3779b97f4a7c15ULL;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

// Hashes the bytes as unsigned, because the signedness of char differs between platforms and would
// change the hash of non-ASCII names.
std::uint64_t Fnv1a(std::string_view text) {
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (const char c : text) hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3ULL;
    return hash;
}

// Uniform in [0, span) for span >= 1, without modulo bias (Lemire, "Fast Random Integer Generation
// in an Interval", 2019).
std::uint32_t Bounded(Random::Stream& stream, std::uint32_t span) {
    std::uint64_t product = static_cast<std::uint64_t>(stream.NextUInt32()) * span;
    auto low = static_cast<std::uint32_t>(product);
    if (low < span) {
        // 2^32 mod span, the number of low values to reject so that each result is equally likely.
        // For span 6 it is 4: a draw of 0x80000000 gives high 3, low 0 and is redrawn, while
        // 0x80000001 gives low 6 and returns 3. The division runs only when low < span.
        const std::uint32_t threshold = (0u - span) % span;
        while (low < threshold) {
            product = static_cast<std::uint64_t>(stream.NextUInt32()) * span;
            low = static_cast<std::uint32_t>(product);
        }
    }
    return static_cast<std::uint32_t>(product >> 32);
}

// Keeps the seed beside the stream, which cannot give it back once it has advanced.
struct Shared {
    std::uint64_t seed = 0;
    Random::Stream stream{0};
};

Shared& State() {
    static Shared shared;
    return shared;
}

}  // namespace

Random::Stream::Stream(std::uint64_t seed) {
    SetSeed(seed);
}

// PCG32's seeding: the increment picks one of 2^63 sequences, the state a place on it.
void Random::Stream::SetSeed(std::uint64_t seed) {
    const std::uint64_t place = SplitMix64(seed);
    const std::uint64_t sequence = SplitMix64(place);
    _state = 0;
    // The increment must be odd for the generator to reach its full period.
    _increment = (sequence << 1) | 1;
    NextUInt32();
    _state += place;
    NextUInt32();
}

std::uint32_t Random::Stream::NextUInt32() {
    const std::uint64_t old = _state;
    _state = old * 6364136223846793005ULL + _increment;
    const auto xorShifted = static_cast<std::uint32_t>(((old >> 18) ^ old) >> 27);
    const auto rotation = static_cast<std::uint32_t>(old >> 59);
    // Rotates right by the top five bits of the old state; the mask keeps the left shift below 32
    // when rotation is 0.
    return (xorShifted >> rotation) | (xorShifted << ((0u - rotation) & 31));
}

int Random::Stream::Range(int minInclusive, int maxExclusive) {
    // Widened to 64 bits, since the distance between two ints can overflow an int.
    const std::int64_t min = minInclusive;
    const std::int64_t max = maxExclusive;
    if (min < max) return static_cast<int>(min + Bounded(*this, static_cast<std::uint32_t>(max - min)));
    // Counts down from the first bound: Range(5, 2) yields 5, 4 or 3.
    if (min > max) return static_cast<int>(min - Bounded(*this, static_cast<std::uint32_t>(min - max)));
    return minInclusive;
}

float Random::Stream::Range(float minInclusive, float maxInclusive) {
    const float t = Value();
    if (t == 1.0f) return maxInclusive;
    // Written out rather than std::lerp so every standard library rounds the same way.
    const float value = minInclusive + t * (maxInclusive - minInclusive);
    return std::clamp(value, std::min(minInclusive, maxInclusive), std::max(minInclusive, maxInclusive));
}

float Random::Stream::Value() {
    // 24 bits fill a float's mantissa exactly; dividing by 2^24 - 1 makes both 0 and 1 reachable.
    return static_cast<float>(NextUInt32() >> 8) / 16777215.0f;
}

void Random::SetSeed(std::uint64_t seed) {
    State().seed = seed;
    State().stream.SetSeed(seed);
}

std::uint64_t Random::Seed() {
    return State().seed;
}

int Random::Range(int minInclusive, int maxExclusive) {
    return State().stream.Range(minInclusive, maxExclusive);
}

float Random::Range(float minInclusive, float maxInclusive) {
    return State().stream.Range(minInclusive, maxInclusive);
}

float Random::Value() {
    return State().stream.Value();
}

Random::Stream Random::CreateStream(std::string_view name) {
    return Stream(SplitMix64(State().seed) ^ Fnv1a(name));
}

}  // namespace engine
