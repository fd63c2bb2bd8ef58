/*
 * Checks the random generator both as one shared, seedable sequence and as separate Stream
 * objects. Fixed seeds make every run draw the same values, so even the statistical checks give
 * the same result each time. The tests go from exact sequences through independence between
 * streams to the bounds of integer and float ranges.
 */
#include "engine/runtime/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <set>
#include <vector>

namespace engine {
namespace {

// Values from an independent model of the documented algorithm: replays and tests depend on them
// staying the same on every platform.
TEST(RandomTest, SeedGivesTheDocumentedSequence) {
    Random::Stream stream(42);
    const std::vector<std::uint32_t> expected{3054250988u, 2356763885u, 1940250282u, 1148435179u};
    for (const std::uint32_t value : expected) EXPECT_EQ(stream.NextUInt32(), value);

    Random::Stream ranged(7);
    const std::vector<int> expectedRange{20, 45, 70, 78, 97};
    for (const int value : expectedRange) EXPECT_EQ(ranged.Range(0, 100), value);
}

TEST(RandomTest, SharedGeneratorRepeatsAfterSetSeed) {
    // Mixes integer and float draws, so a repeated seed has to reproduce both kinds in their
    // interleaved order.
    const auto draw = [] {
        std::vector<float> values;
        for (int i = 0; i < 8; ++i)
            values.push_back(static_cast<float>(Random::Range(0, 1000)) + Random::Value());
        return values;
    };
    Random::SetSeed(1234);
    EXPECT_EQ(Random::Seed(), 1234u);
    const std::vector<float> first = draw();
    Random::SetSeed(1234);
    EXPECT_EQ(draw(), first);
    Random::SetSeed(1235);
    EXPECT_NE(draw(), first);
}

TEST(RandomTest, StreamsAreIndependentOfTheSharedSequence) {
    Random::SetSeed(99);
    Random::Stream ads = Random::CreateStream("ads");
    const int sharedFirst = Random::Range(0, 1 << 30);
    // Made after a shared draw, yet it must start like the first "ads" stream: a stream depends on
    // the seed and its name, not on how far the shared sequence has moved.
    Random::Stream adsAgain = Random::CreateStream("ads");
    Random::Stream toys = Random::CreateStream("toys");
    const std::uint32_t adsFirst = ads.NextUInt32();
    EXPECT_EQ(adsAgain.NextUInt32(), adsFirst);
    EXPECT_NE(toys.NextUInt32(), adsFirst);

    Random::SetSeed(99);
    // The earlier value was drawn after a stream had been made, this one without. Equal results
    // show that CreateStream takes nothing from the shared sequence.
    EXPECT_EQ(Random::Range(0, 1 << 30), sharedFirst);
    Random::SetSeed(100);
    EXPECT_NE(Random::CreateStream("ads").NextUInt32(), adsFirst);
}

struct IntRangeCase {
    int min;
    int max;
    int lowest;   // smallest value that may come out
    int highest;  // largest value that may come out
};

TEST(RandomTest, IntRangeStaysInsideAndReachesEveryValue) {
    // The first bound can come out and the second cannot, even when they are reversed: 3 to -3
    // gives -2 up to 3. Equal bounds give that one value.
    const IntRangeCase cases[] = {
        {0, 1, 0, 0}, {5, 5, 5, 5}, {-3, 3, -3, 2}, {3, -3, -2, 3}, {-180, -40, -180, -41},
    };
    Random::Stream stream(5);
    for (const IntRangeCase& c : cases) {
        std::set<int> seen;
        for (int i = 0; i < 4000; ++i) {
            const int value = stream.Range(c.min, c.max);
            ASSERT_GE(value, c.lowest) << c.min << ".." << c.max;
            ASSERT_LE(value, c.highest) << c.min << ".." << c.max;
            seen.insert(value);
        }
        // Every value must have been seen. The widest case, -180 to -40, has 140 values, so 4,000
        // draws give each about 28 chances.
        EXPECT_EQ(seen.size(), static_cast<std::size_t>(c.highest - c.lowest + 1)) << c.min << ".." << c.max;
    }
}

TEST(RandomTest, FullIntRangeDoesNotOverflow) {
    Random::Stream stream(6);
    bool negative = false, positive = false;
    for (int i = 0; i < 200; ++i) {
        // The width here is 4,294,967,295, which does not fit in an int, so a plain max - min
        // would overflow.
        const int value = stream.Range(INT_MIN, INT_MAX);
        EXPECT_LT(value, INT_MAX);
        negative |= value < 0;
        positive |= value > 0;
    }
    EXPECT_TRUE(negative && positive);
}

TEST(RandomTest, FloatRangeAndValueStayInsideTheirBounds) {
    struct FloatCase {
        float min, max, lowest, highest;
    };
    const FloatCase cases[] = {{2.0f, 5.0f, 2.0f, 5.0f},
                               {5.0f, 2.0f, 2.0f, 5.0f},
                               {1.5f, 1.5f, 1.5f, 1.5f},
                               {-1.0f, 1.0f, -1.0f, 1.0f}};
    Random::Stream stream(8);
    for (const FloatCase& c : cases) {
        // Each starts at the opposite bound, so the first draw already moves them to real values.
        float lowest = c.highest, highest = c.lowest;
        for (int i = 0; i < 2000; ++i) {
            const float value = stream.Range(c.min, c.max);
            lowest = std::min(lowest, value);
            highest = std::max(highest, value);
        }
        EXPECT_GE(lowest, c.lowest);
        EXPECT_LE(highest, c.highest);
        // Staying inside is not enough: for 2 to 5 the draws must spread over at least 2.97. For
        // equal bounds this becomes 0 >= 0.
        EXPECT_GE(highest - lowest, (c.highest - c.lowest) * 0.99f);
    }
    double sum = 0;
    for (int i = 0; i < 10000; ++i) {
        const float value = stream.Value();
        ASSERT_GE(value, 0.0f);
        ASSERT_LE(value, 1.0f);
        sum += value;
    }
    // The mean of 10,000 even draws typically strays by about 0.003, so 0.02 leaves ample room
    // while still catching a lopsided generator.
    EXPECT_NEAR(sum / 10000, 0.5, 0.02);
}

}  // namespace
}  // namespace engine
