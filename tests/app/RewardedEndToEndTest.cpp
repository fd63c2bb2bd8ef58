#include "tests/app/RunFolderTest.h"
#include "tests/app/SceneDump.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace app::test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr const char* kStart = "2026-12-22T10:00:00Z";
constexpr const char* kBalance = "MainUI/MainGroup/TopLayer/MoneyPanel/MoneyText";
constexpr const char* kFinishGroup = "UI/FinishUI/FinishGroup";
constexpr const char* kFinishMoney = "FinishUI/FinishGroup/Panel/MoneyText";
constexpr const char* kDouble = "FinishUI/FinishGroup/DoubleCoins";
constexpr const char* kTriple = "FinishUI/FinishGroup/TripleCoins";
constexpr const char* kReviveGroup = "UI/ReviveUI/ReviveGroup";

// One session's script: the first drop (held up by the tutorial), then the finish screen at 14 s.
constexpr const char* kFirstSession =
    "1 click DailyBonusUI/ContinueButton\n"
    "2 hold 540 1250 0.2\n"
    "6 click TutorialUI/ExitButton\n"
    "14 dump finish.json\n"
    // Only the offer on screen answers; a click on the hidden one is a logged miss.
    "14.2 click FinishUI/DoubleCoins\n"
    "14.2 click FinishUI/TripleCoins\n";

// The real game on a fixed clock, with a save prepared by a first launch: "next" far ahead of
// "gameCount", so the finish screen offers its double or triple rather than the descending or roulette
// multiplier.
class RewardedEndToEndTest : public RunFolderTest {
protected:
    // A fresh data folder after a first launch, then `values` written into its save.
    void Prepare(const json& values) {
        fs::remove_all(_dir / "data");
        Play("1 click DailyBonusUI/ContinueButton\n1.5 quit\n", 7, "online");
        // Today's bonus counted as collected, so the next launches open on the main screen.
        PatchSave({{"ExConsecutiveDays", 1}});
        PatchSave(values);
    }
    void PatchSave(const json& values) const {
        json save = json::parse(Read("data/LocalSave.json"));
        for (const auto& [key, value] : values.items()) save["values"][key] = value;
        std::ofstream(_dir / "data/LocalSave.json", std::ios::trunc) << save.dump(2);
    }

    // Every toy of the next sessions bad: the served remote values, and already the kept ones before the
    // fetch answers; toys are typed only once the first drop has reached the bottom.
    void AllToysBad() const {
        PatchSave({{"tutorial_time", false}});
        std::ofstream(_dir / "bad_toys.json", std::ios::trunc)
            << R"({"SpecialToySpawnChance": "100", "BadToySpawnChance": "100"})";
        fs::copy_file(_dir / "bad_toys.json", _dir / "data/remote_config.json",
                      fs::copy_options::overwrite_existing);
    }

    // A session of bad toys from a drop at 3 s (after `prelude`, with `atDrop` in the same frame), looked at
    // every 2 s to 14 s: an offer would stay up for its whole 5 s countdown, so none of the looks can miss
    // it. The revive must fail at once, the claw give up and the session end on the finish screen.
    void PlayRefusedRevive(const std::string& prelude, const std::string& atDrop, const std::string& network,
                           std::vector<std::string> extra) const {
        const int gameCount = GameCount();
        std::string script = prelude + "3 hold 540 1250 0.2\n" + atDrop;
        for (int second = 4; second <= 14; second += 2)
            script += std::to_string(second) + " dump d" + std::to_string(second) + ".json\n";
        extra.insert(extra.end(), {"--remote-config", Arg("bad_toys.json")});
        Play(script + "14 quit\n", 7, network, extra);
        for (int second = 4; second <= 14; second += 2) {
            EXPECT_FALSE(SceneDump(Read("d" + std::to_string(second) + ".json")).Active(kReviveGroup))
                << second << " s";
        }
        EXPECT_TRUE(SceneDump(Read("d14.json")).Active(kFinishGroup))
            << "the claw gave up and the session finished";
        EXPECT_EQ(GameCount(), gameCount + 2)
            << "the session start, then the score screen back from the refused revive";
        EXPECT_TRUE(Events("watched_rv").empty());
    }

    // Plays `script` headless on `seed`; the run ends with the script's quit.
    void Play(const std::string& script, int seed, const std::string& network,
              const std::vector<std::string>& extra = {}) const {
        PlayToQuit({.script = script,
                    .seconds = "40",
                    .network = network,
                    .seed = seed,
                    .now = kStart,
                    .extra = extra});
    }

    int64_t Money() const { return std::stoll(State()["prefs"]["Money"].get<std::string>()); }
    int GameCount() const { return State()["save"].value("gameCount", 0); }

    // Every recorded event of that name, from every sink.
    std::vector<json> Events(const std::string& name) const {
        std::vector<json> found;
        for (const json& event : RecordedEvents()) {
            if (event["name"] == name) found.push_back(event);
        }
        return found;
    }
};

// Seconds after kStart of an event's "2026-12-22T10:MM:SS.mmmZ" time.
double SecondsAfterStart(const json& event) {
    const std::string t = event["t"];
    return std::stod(t.substr(14, 2)) * 60 + std::stod(t.substr(17, 6));
}

TEST_F(RewardedEndToEndTest, ARewardedDoubleClaimPaysTwiceTheSessionOnceTheVideoHasPlayed) {
    // The rewarded video pays more than the interstitial, so the claim plays the video, 5 s long.
    std::ofstream(_dir / "ads.json") << R"({"rewarded_length": 5, "networks": [{"name": "Test Net",
        "rewarded": 0.02, "interstitial": 0.01, "banner": 0.0005}]})";
    std::ofstream(_dir / "remote.json") << R"({"special_ad_offer_enabled": "0"})";
    const std::string script = std::string(kFirstSession) +
                               "18 dump video.json\n"
                               "21 dump paid.json\n"
                               "21 quit\n";
    // The double or the triple is a coin flip: the first seed that draws the double.
    std::optional<SceneDump> finish;
    for (int seed = 7; seed < 15 && !finish; ++seed) {
        Prepare({{"next", 1000}});
        Play(script, seed, "online", {"--ads", Arg("ads.json"), "--remote-config", Arg("remote.json")});
        SceneDump shown(Read("finish.json"));
        ASSERT_TRUE(shown.Active(kFinishGroup));
        if (shown.Active(kDouble))
            finish = shown;
        else
            EXPECT_TRUE(shown.Active(kTriple));
    }
    ASSERT_TRUE(finish) << "no seed drew the double offer";
    const int64_t won = finish->Coins(kFinishMoney);
    EXPECT_GT(won, 0);
    EXPECT_EQ(finish->Text(kBalance), "$80");

    SceneDump video(Read("video.json"));
    EXPECT_TRUE(video.Active(kFinishGroup)) << "the screen waits for the video";
    EXPECT_EQ(video.Text(kBalance), "$80");

    SceneDump paid(Read("paid.json"));
    EXPECT_FALSE(paid.Active(kFinishGroup));
    EXPECT_TRUE(paid.Active("UI/MainUI/MainGroup"));
    EXPECT_EQ(Money(), 80 + 2 * won);

    std::vector<json> watched = Events("watched_rv");
    ASSERT_FALSE(watched.empty());
    for (const json& event : watched) {
        EXPECT_EQ(event["params"], (json{{"rv_name", "RV_Double_Session_Coins"}}));
        EXPECT_GE(SecondsAfterStart(event), 14.2 + 5.0 - 0.05) << "the reward comes at the video's end";
    }
}

TEST_F(RewardedEndToEndTest, WithNoVideoToShowNoRewardIsOfferedAndABadToyFailsTheReviveAtOnce) {
    std::ofstream(_dir / "no_fill.json") << R"({"fill_rate": 0})";
    const struct {
        const char* name;
        const char* network;
        std::vector<std::string> ads;
        const char* loadFailure;
        // Offline the no-internet popup covers the game until the player chooses to play on.
        const char* prelude;
    } worlds[] = {
        {"online, no fill",
         "online",
         {"--ads", Arg("no_fill.json")},
         "OnRewardedAdLoadFailedEvent : 204",
         ""},
        {"offline",
         "offline",
         {},
         "OnRewardedAdLoadFailedEvent : -1009",
         "0.6 click InternetConnectionPopup/Panel/Popup/Back\n"},
    };
    for (const auto& world : worlds) {
        SCOPED_TRACE(world.name);
        Prepare({{"next", 1000}});
        // The finish screen shows its multiplied offer, but a press on it answers nothing.
        Play(std::string(world.prelude) + kFirstSession +
                 "20 dump refused.json\n"
                 "20.2 click FinishUI/ClaimCoins\n"
                 "22 quit\n",
             7, world.network, world.ads);
        EXPECT_NE(Read("data/zentrik.log").find(world.loadFailure), std::string::npos) << "no video loads";
        SceneDump finish(Read("finish.json"));
        ASSERT_TRUE(finish.Active(kFinishGroup));
        const int64_t won = finish.Coins(kFinishMoney);
        EXPECT_GT(won, 0);
        SceneDump refused(Read("refused.json"));
        EXPECT_TRUE(refused.Active(kFinishGroup)) << "the screen stays with its buttons live";
        EXPECT_TRUE(refused.Active(kDouble) || refused.Active(kTriple));
        EXPECT_EQ(refused.Text(kBalance), "$80");
        EXPECT_EQ(Money(), 80 + won) << "only the plain claim paid";

        // Every toy of the next session is bad: the first one the claw touches fails the revive at once.
        AllToysBad();
        PlayRefusedRevive(world.prelude, "", world.network, world.ads);
    }
}

TEST_F(RewardedEndToEndTest, WithTheInternetGoneAtTheDropABadToyFailsTheReviveAtOnce) {
    // A video has loaded by then, and the network goes at the drop. The verdict follows within one check (2 s
    // of real time); the claw opens its collider 2.3 s after the touch, so no toy is touched while the
    // internet still counts.
    Prepare({{"next", 1000}});
    AllToysBad();
    PlayRefusedRevive("", "3 network offline\n", "online", {});
    const std::string log = Read("data/zentrik.log");
    const std::size_t filled = log.find("OnRewardedAdLoad ");
    ASSERT_NE(filled, std::string::npos) << "a video was ready: " << log;
    EXPECT_LT(filled, log.find("Network forced offline (by the script)"));
}

TEST_F(RewardedEndToEndTest, AReviveVideoThatFailsToDisplayFailsTheReviveAndTheSessionEnds) {
    std::ofstream(_dir / "display_failure.json") << R"({"display_failures": 1})";
    Prepare({{"next", 1000}});
    AllToysBad();
    std::string script = "3 hold 540 1250 0.2\n";
    // The offer comes with the first bad toy; a click on it before or after is a logged miss.
    for (int tenths = 40; tenths <= 90; tenths += 5)
        script += std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) +
                  " click ReviveUI/ReviveButton\n";
    Play(script + "20 dump end.json\n20 quit\n", 7, "online",
         {"--ads", Arg("display_failure.json"), "--remote-config", Arg("bad_toys.json")});

    const std::string log = Read("data/zentrik.log");
    const std::size_t asked = log.find("ADs ShowRewardedAd");
    ASSERT_NE(asked, std::string::npos) << "the revive was offered and taken: " << log;
    EXPECT_NE(log.find("OnRVRevive: Reward was not received!", asked), std::string::npos);
    EXPECT_NE(log.find("OnRewardedAdFailedToDisplayEvent", asked), std::string::npos);
    SceneDump end(Read("end.json"));
    EXPECT_FALSE(end.Active(kReviveGroup));
    EXPECT_TRUE(end.Active(kFinishGroup)) << "the claw gave up instead of waiting for the video";
    EXPECT_TRUE(Events("watched_rv").empty());
}

}  // namespace
}  // namespace app::test
