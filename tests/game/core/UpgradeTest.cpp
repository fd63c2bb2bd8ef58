/*
 * Checks Upgrade's price and value tables on their own, without a controller, including levels
 * past either end.
 */
#include "game/core/Upgrade.h"

#include <gtest/gtest.h>

#include <limits>

namespace Zentrik {
namespace {

constexpr int64_t kMax = std::numeric_limits<int64_t>::max();

TEST(UpgradeTest, PriceTableGrowsExponentiallyThenSaturates) {
    // The listed prices are 85 x 1.177^level with the fraction dropped: 85 x 1.177 = 100.045 gives
    // 100. At level 241 the product would pass the 64-bit maximum, so the price stays there.
    const Upgrade upgrade(1000, 10, 85, 1.177f, UpgradeType::depth);
    const struct {
        int level;
        int64_t price;
    } cases[] = {
        {0, 85},     {1, 100},   {2, 117}, {3, 138},  {4, 163},   {5, 192},     {6, 225},
        {7, 265},    {8, 313},   {9, 368}, {10, 433}, {20, 2212}, {50, 293929}, {240, 8237094713576914944},
        {241, kMax}, {999, kMax}};
    for (const auto& c : cases) EXPECT_EQ(upgrade.GepPriceAtLevel(c.level), c.price) << c.level;
}

TEST(UpgradeTest, ValuesGrowByTheStepFromLevelZero) {
    Upgrade depth(1000, 10, 85, 1.177f, UpgradeType::depth);
    EXPECT_EQ(depth.GepVelueAtLevel(0), 10);
    EXPECT_EQ(depth.GepVelueAtLevel(999), 10000);
    depth.Level = 1;
    EXPECT_EQ(depth.Value(), 20);
    EXPECT_EQ(depth.Price(), 100);
}

TEST(UpgradeTest, LevelsOutsideTheTablesReadTheNearestEntry) {
    Upgrade toys(1000, 1, 85, 1.177f, UpgradeType::toys);
    // Level is a plain field that accepts any number; the lookup does the clamping, so -3 reads
    // entry 0 and 5000 reads entry 999.
    toys.Level = -3;
    EXPECT_EQ(toys.Value(), 1);
    toys.Level = 5000;
    EXPECT_EQ(toys.Value(), 1000);
    EXPECT_EQ(toys.Price(), kMax);
}

}  // namespace
}  // namespace Zentrik
