#include "tests/app/RunFolderTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>

namespace app::test {
namespace {

// Short visits, so a few players' days take seconds.
constexpr const char* kShortVisits =
    R"({"sessionsPerDay": 1, "sessionsSpread": 0, "minutesPerSession": 0.5, "minutesSpread": 0})";

class SimulateEndToEndTest : public RunFolderTest {
protected:
    void SetUp() override {
        RunFolderTest::SetUp();
        std::ofstream(Path("short.json")) << kShortVisits;
    }

    ZentrikProcess::Result Simulate(const std::string& out, std::vector<std::string> extra = {}) const {
        std::vector<std::string> args{"simulate", "--players", "2", "--days", "2", "--seed", "5",
                                      "--jobs",   "2",         "--profile", Arg("short.json"), "--out", Arg(out)};
        args.insert(args.end(), extra.begin(), extra.end());
        return Run(args);
    }
};

TEST_F(SimulateEndToEndTest, TheSameSeedGivesTheSameTables) {
    const ZentrikProcess::Result first = Simulate("a");
    ASSERT_EQ(first.status, 0) << first.err;
    const ZentrikProcess::Result second = Simulate("b");
    ASSERT_EQ(second.status, 0) << second.err;
    const std::string players = Read("a/players.csv");
    EXPECT_EQ(players, Read("b/players.csv"));
    // A header and one row per player and day, each visit played and its drops claimed.
    EXPECT_EQ(std::ranges::count(players, '\n'), 5) << players;
    EXPECT_TRUE(players.starts_with("player,day,depth_level,")) << players;
    EXPECT_NE(players.find("\n1,1,"), std::string::npos) << players;
    // Quiet when standard output is not a terminal: one closing line, no progress.
    EXPECT_EQ(first.out.find('\r'), std::string::npos) << first.out;
}

TEST_F(SimulateEndToEndTest, AMalformedProfileOrConfigurationIsRefusedNamingTheField) {
    std::ofstream(Path("bad-profile.json")) << R"({"watchRate": "sometimes"})";
    std::ofstream(Path("bad-config.json")) << R"({"special_rv_cost": [1, 2]})";
    const ZentrikProcess::Result profile =
        Run({"simulate", "--players", "1", "--days", "1", "--profile", Arg("bad-profile.json")});
    EXPECT_EQ(profile.status, 2);
    EXPECT_NE(profile.err.find("field 'watchRate' expects a number"), std::string::npos) << profile.err;
    const ZentrikProcess::Result config =
        Run({"simulate", "--players", "1", "--days", "1", "--remote-config", Arg("bad-config.json")});
    EXPECT_EQ(config.status, 2);
    EXPECT_NE(config.err.find("field 'special_rv_cost' expects a text or a number"), std::string::npos)
        << config.err;
    const ZentrikProcess::Result option = Run({"simulate", "--players", "0", "--days", "1"});
    EXPECT_EQ(option.status, 2);
    EXPECT_NE(option.err.find("'--players'"), std::string::npos) << option.err;
}

}  // namespace
}  // namespace app::test
