#include "engine/runtime/DateTime.h"
#include "game/core/BlockController.h"
#include "tests/app/RunFolderTest.h"
#include "tests/app/SceneDump.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace app::test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr const char* kStart = "2026-12-22T10:00:00Z";
// kStart as 100-nanosecond ticks since 0001-01-01, the form the game stores its time marks in.
constexpr int64_t kStartTicks = (1797933600LL + 62135596800LL) * 10'000'000LL;

// The real game in a scratch folder, on a fixed seed and clock and without the network.
class GameLoopEndToEndTest : public RunFolderTest {
protected:
    // Plays `script` headless in the data folder "data" from `now`; the run ends with the script's quit.
    // Online, as offline the no-internet popup covers the game. Analytics record events only online;
    // nothing answers there, so "online" costs no time.
    void Play(const std::string& script, const std::string& now = kStart,
              const std::string& network = "online") const {
        PlayToQuit({.script = script, .seconds = "30", .network = network, .now = now});
    }

    // The names of the events the game recorded, in order.
    std::vector<std::string> Events() const {
        std::vector<std::string> names;
        for (const json& event : RecordedEvents()) {
            if (event["sink"] == "engine") names.push_back(event["name"]);
        }
        return names;
    }
};

constexpr const char* kBalance = "MainUI/MainGroup/TopLayer/MoneyPanel/MoneyText";

TEST_F(GameLoopEndToEndTest, AFreshFolderStartsWithEightyCoinsOnTheDailyBonusScreen) {
    Play("1 dump start.json\n1 quit\n");

    SceneDump start(Read("start.json"));
    EXPECT_EQ(start.Text(kBalance), "$80");
    EXPECT_TRUE(start.Active("UI/DailyBonusUI/DailyBonusGroup/CollectButton"));
    EXPECT_EQ(State()["prefs"]["Money"], "80");
}

TEST_F(GameLoopEndToEndTest, ADropCatchesToysAndThePlainClaimPaysTheSessionAndReturnsToTheMainScreen) {
    // Every video pays enough for the special offer: the plain claim shows 2 s late.
    PlayToQuit({.script = "1 click DailyBonusUI/ContinueButton\n"
                          "2 hold 540 1250 0.2\n"
                          "4.5 dump deep.json\n"
                          "6 click TutorialUI/ExitButton\n"  // the first drop stops on the tutorial
                          "12 dump finish.json\n"
                          "14.2 click FinishUI/NoThanks\n"
                          "16 dump idle.json\n"
                          "16 quit\n",
                .seconds = "30",
                .now = kStart,
                .extra = SpecialOfferAds()});

    SceneDump deep(Read("deep.json"));
    EXPECT_NEAR(deep.Y("Main Camera"), -20 * Zentrik::BlockController::kBlockHeight, 0.01f) << "a new player's claw reaches block 20";
    EXPECT_TRUE(deep.Active("UI/ScoreUI"));

    SceneDump finish(Read("finish.json"));
    ASSERT_TRUE(finish.Active("UI/FinishUI/FinishGroup"));
    EXPECT_TRUE(finish.Active("FinishUI/FinishGroup/ClaimX"));
    EXPECT_FALSE(finish.Active("FinishUI/FinishGroup/ClaimCoins")) << "the plain claim is the late no-thanks";
    const int64_t won = finish.Coins("FinishUI/FinishGroup/Panel/MoneyText");
    EXPECT_GT(won, 0);
    EXPECT_EQ(finish.Text("ScoreUI/ScoreGroup/ToysLeftPanel/ToysLeftCount"), "0")
        << "every toy it could take";
    EXPECT_EQ(finish.Text("MainUI/MainGroup/TopLayer/MonsterCounter"), "2 FISH");
    EXPECT_EQ(finish.Text(kBalance), "$80");

    SceneDump idle(Read("idle.json"));
    EXPECT_TRUE(idle.Active("UI/MainUI/MainGroup"));
    EXPECT_FALSE(idle.Active("UI/FinishUI/FinishGroup"));
    EXPECT_EQ(idle.Coins(kBalance), 80 + won);
    json state = State();
    EXPECT_EQ(state["prefs"]["Money"], std::to_string(80 + won));
    EXPECT_EQ(state["save"]["TotalMonsters"], 2);
    EXPECT_EQ(state["save"]["opened_toys"], 2) << "both kinds are in the toy collection now";
    std::vector<std::string> events = Events();
    EXPECT_EQ(std::count(events.begin(), events.end(), "unique_collected_toys"), 2) << "both toys collected";
}

TEST_F(GameLoopEndToEndTest, BuyingAnAffordableUpgradeRaisesItsLevelAndTakesItsPrice) {
    fs::create_directories(_dir / "data");
    std::ofstream(_dir / "data/prefs.json") << R"({"Money": "500"})";
    Play(
        "1 click DailyBonusUI/ContinueButton\n"
        "2 click Upgrades/DepthUpgrade\n"
        "2.5 click Upgrades/ToysUpgrade\n"
        "3 quit\n");

    json prefs = State()["prefs"];
    EXPECT_EQ(prefs["DepthUpgrade"], 2);
    EXPECT_EQ(prefs["FishCountUpgrade"], 2);
    EXPECT_EQ(prefs["OfflineEarningUpgrade"], 1);
    EXPECT_EQ(prefs["Money"], "380") << "the first launch's 80 coins, less two upgrades at 100";
}

TEST_F(GameLoopEndToEndTest, TwentySixMinutesAwayEarnOneHundredAndFourOfflineCoins) {
    Play("1 click DailyBonusUI/CollectButton\n1.2 click DailyBonusUI/ContinueButton\n1.5 quit\n");
    json prefs = json::parse(Read("data/prefs.json"));
    const int64_t before = std::stoll(prefs["Money"].get<std::string>());
    prefs["last_session_time"] = std::to_string(kStartTicks);  // 4 coins a minute from kStart on
    std::ofstream(_dir / "data/prefs.json", std::ios::trunc) << prefs.dump();

    Play("1 dump away.json\n1.5 click OfflineUI/ClaimCoins\n2 quit\n", "2026-12-22T10:26:00Z");

    SceneDump away(Read("away.json"));
    ASSERT_TRUE(away.Active("UI/OfflineUI/OfflineGroup"));
    EXPECT_EQ(away.Text("OfflineUI/OfflineGroup/Panel/MoneyText"), "$104");
    EXPECT_EQ(State()["prefs"]["Money"], std::to_string(before + 104));
}

TEST_F(GameLoopEndToEndTest, AHeadlessRunOnTheDeviceClockLeavesTheTimeAwayToTheNextRun) {
    // A minute of simulated time takes the machine a few seconds: without --now, the run starts on the
    // device clock and must not leave its time marks a minute ahead of it.
    std::ofstream(Path("script.txt"))
        << "1 click DailyBonusUI/CollectButton\n1.2 click DailyBonusUI/ContinueButton\n60 quit\n";
    ZentrikProcess::Result run = Run({"--headless", "--seed", "7", "--network", "online", "--data-dir",
                                      Arg("data"), "--script", Arg("script.txt"), "--seconds", "90"});
    ASSERT_EQ(run.status, 0) << run.err;
    const auto afterRun = std::chrono::ceil<std::chrono::seconds>(std::chrono::system_clock::now());
    const int64_t mark = std::stoll(State()["prefs"]["last_session_time"].get<std::string>());
    EXPECT_LE(mark, engine::DateTime::FromTimePoint(afterRun).Ticks());

    // 26 minutes away at 4 coins a minute, counted in full.
    const std::string away =
        engine::DateTime::FromTimePoint(afterRun + std::chrono::minutes(26)).ToIsoString();
    Play("1 dump away.json\n2 quit\n", away);
    SceneDump dump(Read("away.json"));
    ASSERT_TRUE(dump.Active("UI/OfflineUI/OfflineGroup"));
    EXPECT_EQ(dump.Text("OfflineUI/OfflineGroup/Panel/MoneyText"), "$104");
}

TEST_F(GameLoopEndToEndTest, TheBuiltInPlayerPlaysItsSessionsThroughTheScreensAndQuits) {
    ZentrikProcess::Result run = Run({"--headless", "--seed", "7", "--now", kStart, "--network", "online",
                                      "--data-dir", Arg("data"), "--autoplay", "2"});

    ASSERT_EQ(run.status, 0) << run.err;
    const std::string log = Read("data/zentrik.log");
    EXPECT_NE(log.find("Autoplay: collected the daily bonus"), std::string::npos) << log;
    EXPECT_NE(log.find("Autoplay session 1 of 2: won $"), std::string::npos) << log;
    const std::size_t last = log.find("Autoplay session 2 of 2: won $");
    ASSERT_NE(last, std::string::npos) << log;
    EXPECT_NE(log.find("stopped: the game or the player quit"), std::string::npos) << log;
    const std::size_t balance = log.find("balance $", last) + 9;
    const std::string balanceText = log.substr(balance, log.find('\n', balance) - balance);
    json state = State();
    EXPECT_EQ(state["prefs"]["Money"], balanceText) << "the last account's balance is the one kept";
    EXPECT_EQ(state["save"]["gameCount"], 2);
}

}  // namespace
}  // namespace app::test
