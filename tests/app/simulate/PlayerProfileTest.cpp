/*
 * Checks how a player profile is read from JSON: fields that are given replace those of a base
 * profile, the others keep its values, and a bad field is refused with an error that names it. One
 * test covers the accepted case and the way back through ToJson. The refusals are a table, with
 * one test per row.
 */
#include "app/simulate/PlayerProfile.h"

#include <gtest/gtest.h>

#include <string>

namespace app::test {
namespace {

// A base that is accepted as it stands, so a refusal below comes from the fields in that row's
// JSON.
PlayerProfile Defaults() {
    return {.sessionsPerDay = 4,
            .sessionsSpread = 1,
            .dayStartsAt = 8,
            .dayEndsAt = 22,
            .minutesPerSession = 4,
            .minutesSpread = 2,
            .watchRate = 0.5,
            .giftRate = 0.5,
            .dailyBonusRate = 0.9};
}

TEST(PlayerProfileTest, FieldsLeftOutKeepTheDefaults) {
    std::string error;
    // The 0 is a given value and must replace the base's 0.5, not pass for a field left out.
    const std::optional<PlayerProfile> profile =
        PlayerProfile::FromJson(nlohmann::json::parse(R"({"watchRate": 0, "upgrades": "save"})"), Defaults(), error);
    ASSERT_TRUE(profile) << error;
    EXPECT_EQ(profile->watchRate, 0.0);
    EXPECT_TRUE(profile->saveForUpgrades);
    EXPECT_EQ(profile->sessionsPerDay, 4.0);
    EXPECT_EQ(profile->dailyBonusRate, 0.9);
    // Written out and read back over nothing, it is the same profile.
    const std::optional<PlayerProfile> again = PlayerProfile::FromJson(profile->ToJson(), PlayerProfile{}, error);
    ASSERT_TRUE(again) << error;
    // Reading over PlayerProfile{} instead of Defaults() keeps the base from supplying a value
    // that ToJson failed to write. Comparing the JSON covers every field ToJson writes.
    EXPECT_EQ(again->ToJson(), profile->ToJson());
}

struct BadProfile {
    // Becomes the end of the test's name, so it must be unique in the table and made of letters,
    // digits or underscores.
    const char* name;
    const char* json;
    const char* named;  // what the error must name
};

class PlayerProfileRefusalTest : public ::testing::TestWithParam<BadProfile> {};

TEST_P(PlayerProfileRefusalTest, NamesTheField) {
    std::string error;
    // Every row is well-formed JSON, so parse succeeds and the refusal has to come from FromJson.
    EXPECT_FALSE(PlayerProfile::FromJson(nlohmann::json::parse(GetParam().json), Defaults(), error));
    EXPECT_NE(error.find(GetParam().named), std::string::npos) << error;
}

// The rows cover wrong types, values out of range, an unknown name and fields that clash: a day
// from 20 to 6 ends before it starts. "watchrate" differs from the real field only in one capital,
// so names must match exactly.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlayerProfileRefusalTest,
    ::testing::Values(BadProfile{"Text", R"({"watchRate": "often"})", "'watchRate' expects a number"},
                      BadProfile{"AboveOne", R"({"giftRate": 1.5})", "'giftRate' is 1.5, outside 0 to 1"},
                      BadProfile{"Fraction", R"({"sessionsSpread": 1.5})", "'sessionsSpread' expects a whole"},
                      BadProfile{"NoMinutes", R"({"minutesPerSession": 0})", "'minutesPerSession'"},
                      BadProfile{"Strategy", R"({"upgrades": "random"})", "'upgrades' expects \"greedy\" or \"save\""},
                      BadProfile{"Unknown", R"({"watchrate": 0.5})", "unknown field 'watchrate'"},
                      BadProfile{"DayBackwards", R"({"dayStartsAt": 20, "dayEndsAt": 6})", "'dayEndsAt'"},
                      BadProfile{"NotObject", R"([1, 2])", "JSON object"}),
    [](const ::testing::TestParamInfo<BadProfile>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace app::test
