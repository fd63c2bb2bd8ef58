/*
 * Checks how an ad scenario is built, from its defaults or from JSON, and how For() resolves the
 * behaviour of a unit. Values at the top level are the base for units, and an entry under "units"
 * replaces just the ones it names. Input that can't be used gives no scenario and an error text
 * that points to the culprit.
 */
#include "sdk/ads/AdScenario.h"

#include <gtest/gtest.h>

namespace sdk {
namespace {

TEST(AdScenario, DefaultsFillEveryUnitAfterOneSecondAndPayFiveSecondVideos) {
    const AdScenario scenario;
    // No unit of this name is configured, so the lookup must fall back to the common values.
    const AdUnitBehaviour& unit = scenario.For("any");
    EXPECT_EQ(unit.fillRate, 1.0f);
    EXPECT_EQ(unit.loadLatency, 1.0f);
    EXPECT_EQ(unit.loadFailures, 0);
    EXPECT_EQ(scenario.rewardedLength, 5.0f);
    ASSERT_FALSE(scenario.networks.empty());
    for (const AdNetwork& network : scenario.networks) EXPECT_GT(network.rewarded, 0.0);
}

TEST(AdScenario, UnitsStartFromTheTopLevelValuesAndOverrideTheirOwn) {
    std::string error;
    std::optional<AdScenario> scenario = AdScenario::FromJson(nlohmann::json::parse(R"({
        "fill_rate": 0.5, "load_latency": 2, "rewarded_length": 3,
        "networks": [{"name": "Solo", "rewarded": 0.05}],
        "units": {"rv": {"load_failures": 4}}})"),
                                                              &error);
    ASSERT_TRUE(scenario) << error;
    // The entry for "rv" sets only load_failures, so 0.5 and 2 come from the top level. Its 4
    // failures stay its own: "other" still has 0.
    EXPECT_EQ(scenario->For("rv").fillRate, 0.5f);
    EXPECT_EQ(scenario->For("rv").loadLatency, 2.0f);
    EXPECT_EQ(scenario->For("rv").loadFailures, 4);
    EXPECT_EQ(scenario->For("other").loadFailures, 0);
    EXPECT_EQ(scenario->rewardedLength, 3.0f);
    ASSERT_EQ(scenario->networks.size(), 1u);
    EXPECT_EQ(scenario->networks[0].name, "Solo");
    // The network gives no weight, so this is the default.
    EXPECT_EQ(scenario->networks[0].weight, 1.0f);
}

TEST(AdScenario, RejectsWhatItCannotUseAndNamesIt) {
    // Each row breaks one rule, such as an unknown key, a rate above 1, a string for a number or a
    // length of 0. A mistake inside a unit must be reported with its path, as in "units.rv".
    const struct {
        const char* json;
        const char* named;
    } cases[] = {
        {R"({"fill":1})", "\"fill\""},
        {R"({"fill_rate":1.5})", "fill_rate"},
        {R"({"load_latency":"1"})", "load_latency"},
        {R"({"load_failures":-1})", "load_failures"},
        {R"({"rewarded_length":0})", "rewarded_length"},
        {R"({"networks":[]})", "networks"},
        {R"({"networks":[{"rewarded":0.1}]})", "name"},
        {R"({"units":{"rv":{"revenue":1}}})", "units.rv"},
        {R"([1])", "object"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(AdScenario::FromJson(nlohmann::json::parse(c.json), &error)) << c.json;
        // Only the culprit's name is searched for, so the wording around it can change freely.
        EXPECT_NE(error.find(c.named), std::string::npos) << c.json << " -> " << error;
    }
}

}  // namespace
}  // namespace sdk
