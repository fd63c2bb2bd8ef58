/*
 * Checks easing curves as plain functions from time to progress, without running any tween. Each
 * ease is held to its exact end points, while listed ones are compared with known midpoints and
 * with their mirrored partners. Back and Flash are also called with explicit parameters, because
 * the parameter changes the shape of their curves.
 */
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace engine {
namespace {

// Casting each index relies on the enumerators running from 0 to kEaseCount - 1 without gaps. An
// ease added inside that range is then covered with no change here.
std::vector<Ease> AllEases() {
    std::vector<Ease> eases;
    for (int i = 0; i < kEaseCount; ++i) eases.push_back(static_cast<Ease>(i));
    return eases;
}

float Value(Ease ease, float t) {
    return EaseValue(ease, t, DefaultEaseParameter(ease));
}

class EveryEase : public ::testing::TestWithParam<Ease> {};

// The comparison is exact because a tween's landing depends on it. Times outside 0 to 1 are held
// at the nearer end. An ease whose default parameter brought it back to 0, as Flash does with 2,
// would fail here.
TEST_P(EveryEase, StartsAtZeroAndEndsAtOneExactly) {
    EXPECT_EQ(Value(GetParam(), 0.0f), 0.0f);
    EXPECT_EQ(Value(GetParam(), 1.0f), 1.0f);
    EXPECT_EQ(Value(GetParam(), -0.5f), 0.0f);
    EXPECT_EQ(Value(GetParam(), 1.5f), 1.0f);
}

// The ease's name becomes part of the test name, so it must be unique and made only of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Ease, EveryEase, ::testing::ValuesIn(AllEases()),
                         [](const auto& info) { return std::string(EaseName(info.param)); });

struct Midpoint {
    Ease ease;
    float expected;  // value at t = 0.5 from the Penner formulas
};

TEST(EaseTest, MidpointsFollowThePennerFormulas) {
    // Two examples: InExpo gives 2^(10 * 0.5 - 10) = 2^-5 = 0.03125, and InBack with overshoot s
    // gives (s + 1) * 0.125 - s * 0.25, which is -0.0876975 for s = 1.70158.
    const std::vector<Midpoint> cases{
        {Ease::Linear, 0.5f},          {Ease::InSine, 0.2928932f},    {Ease::OutSine, 0.7071068f},
        {Ease::InOutSine, 0.5f},       {Ease::InQuad, 0.25f},         {Ease::OutQuad, 0.75f},
        {Ease::InOutQuad, 0.5f},       {Ease::InCubic, 0.125f},       {Ease::OutCubic, 0.875f},
        {Ease::InQuart, 0.0625f},      {Ease::OutQuart, 0.9375f},     {Ease::InQuint, 0.03125f},
        {Ease::OutQuint, 0.96875f},    {Ease::InExpo, 0.03125f},      {Ease::OutExpo, 0.96875f},
        {Ease::InOutExpo, 0.5f},       {Ease::InCirc, 0.1339746f},    {Ease::OutCirc, 0.8660254f},
        {Ease::InBack, -0.0876975f},   {Ease::OutBack, 1.0876975f},   {Ease::InOutBack, 0.5f},
        {Ease::InElastic, -0.015625f}, {Ease::OutElastic, 1.015625f}, {Ease::InOutElastic, 0.5f},
        {Ease::InBounce, 0.234375f},   {Ease::OutBounce, 0.765625f},  {Ease::InOutBounce, 0.5f},
    };
    for (const Midpoint& c : cases) EXPECT_NEAR(Value(c.ease, 0.5f), c.expected, 1e-5f) << EaseName(c.ease);
}

TEST(EaseTest, OutIsTheMirrorOfIn) {
    const std::vector<std::pair<Ease, Ease>> pairs{
        {Ease::InSine, Ease::OutSine},       {Ease::InQuad, Ease::OutQuad},
        {Ease::InCubic, Ease::OutCubic},     {Ease::InQuart, Ease::OutQuart},
        {Ease::InQuint, Ease::OutQuint},     {Ease::InExpo, Ease::OutExpo},
        {Ease::InCirc, Ease::OutCirc},       {Ease::InBack, Ease::OutBack},
        {Ease::InElastic, Ease::OutElastic}, {Ease::InBounce, Ease::OutBounce},
    };
    for (const auto& [in, out] : pairs) {
        // The value 0.5 is left out because it mirrors onto itself. For OutQuad at 0.3, the right
        // side is 1 - 0.7 * 0.7 = 0.51.
        for (const float t : {0.1f, 0.3f, 0.7f, 0.9f})
            EXPECT_NEAR(Value(out, t), 1.0f - Value(in, 1.0f - t), 1e-5f) << EaseName(out) << " at " << t;
    }
}

TEST(EaseTest, BackOvershootIsItsParameter) {
    // At 0.7 the curve is 0.973 + 0.063 * s, so a larger overshoot s lifts it: 3 gives 1.162. With
    // s = 0 only the cubic part remains.
    EXPECT_GT(EaseValue(Ease::OutBack, 0.7f, 3.0f), EaseValue(Ease::OutBack, 0.7f, kDefaultBackOvershoot));
    EXPECT_NEAR(EaseValue(Ease::OutBack, 0.5f, 0.0f), Value(Ease::OutCubic, 0.5f), 1e-6f);
}

struct FlashCase {
    float flashes;
    float t;
    float expected;
};

TEST(EaseTest, FlashGoesToTheEndAndBackOncePerFlash) {
    // A flash is one leg, either up or down. With 3 flashes, t = 0.5 is 1.5 legs in, halfway down
    // the second, hence 0.5. An odd count ends at 1 and an even one at 0, while a count of 0
    // behaves like 1.
    const std::vector<FlashCase> cases{
        {3, 1.0f / 6.0f, 0.5f}, {3, 1.0f / 3.0f, 1.0f}, {3, 0.5f, 0.5f}, {3, 2.0f / 3.0f, 0.0f},
        {3, 1.0f, 1.0f},        {2, 0.25f, 0.5f},       {2, 0.5f, 1.0f}, {2, 1.0f, 0.0f},
        {1, 0.5f, 0.5f},        {0, 0.5f, 0.5f},
    };
    for (const FlashCase& c : cases)
        EXPECT_NEAR(EaseValue(Ease::Flash, c.t, c.flashes), c.expected, 1e-5f)
            << c.flashes << " flashes at " << c.t;
}

}  // namespace
}  // namespace engine
