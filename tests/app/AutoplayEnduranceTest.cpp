#include "tests/app/RunFolderTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

namespace app::test {
namespace {

class AutoplayEnduranceTest : public RunFolderTest {};

// Depth level 18 makes a shaft whose ascent takes minutes with nothing to press.
TEST_F(AutoplayEnduranceTest, ALongAscentIsNoStallOfThePlayer) {
    std::filesystem::create_directories(Path("data"));
    std::ofstream(Path("data/prefs.json"))
        << R"({"DepthUpgrade": 18, "FishCountUpgrade": 17, "OfflineEarningUpgrade": 17, "Money": "59143"})";
    ZentrikProcess::Result run =
        Run({"--headless", "--seed", "1000", "--now", "2026-03-01T12:00:00Z", "--network", "offline",
             "--data-dir", Arg("data"), "--autoplay", "1", "--seconds", "600"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string log = Read("data/zentrik.log");
    EXPECT_EQ(log.find("nothing to do for"), std::string::npos) << log;
    EXPECT_NE(log.find("Autoplay session 1 of 1: won $"), std::string::npos) << log;
}

// A hundred sessions from a fresh folder: the player buys its way down past the depths where it
// once stopped, and every session ends with its result.
TEST_F(AutoplayEnduranceTest, AHundredSessionsFromAFreshFolderPlayToTheEnd) {
    std::filesystem::create_directories(Path("data"));
    ZentrikProcess::Result run =
        Run({"--headless", "--seed", "1000", "--now", "2026-03-01T08:00:00Z", "--network", "offline",
             "--data-dir", Arg("data"), "--autoplay", "100", "--seconds", "100000"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string log = Read("data/zentrik.log");
    EXPECT_EQ(log.find("nothing to do for"), std::string::npos)
        << log.substr(log.size() - std::min<size_t>(log.size(), 4000));
    EXPECT_NE(log.find("Autoplay session 100 of 100: won $"), std::string::npos);
}

}  // namespace
}  // namespace app::test
