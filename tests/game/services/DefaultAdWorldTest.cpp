#include "game/services/RemoteConfigSettings.h"
#include "sdk/ads/AdScenario.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace Orvex {
namespace {

// The finish screen offers its special claim only when the loaded video pays more than
// "special_rv_cost"; the stand-in's default networks must leave room for the other offers too.
TEST(DefaultAdWorldTest, RewardedVideosPayOnBothSidesOfTheSpecialOfferCost) {
    std::string text = RemoteConfigSettings().Find("special_rv_cost").value_or("");
    std::replace(text.begin(), text.end(), ',', '.');
    const double cost = std::stod(text);
    float above = 0.0f;
    float total = 0.0f;
    for (const sdk::AdNetwork& network : sdk::AdScenario::DefaultNetworks()) {
        total += network.weight;
        if (network.rewarded > cost) above += network.weight;
    }
    const float specialShare = above / total;
    EXPECT_GT(specialShare, 0.2f) << "the special offer would hardly ever show";
    EXPECT_LT(specialShare, 0.5f) << "the special offer would crowd out the roulette, double and triple";
}

}  // namespace
}  // namespace Orvex
