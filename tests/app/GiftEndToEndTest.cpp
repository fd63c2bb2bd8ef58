/*
 * Plays the game headless through a gift reward, a day-four bonus and four automatic sessions, and
 * judges it by the files it leaves. SetUp plays one short launch to create the save, then edits
 * it; each test starts another process on the same folder, so state passes between runs through
 * those files. Script lines set the moment of each dump, and StateOf pulls component states out of
 * the parsed JSON for the sprite, button and label checks.
 */
#include "tests/app/RunFolderTest.h"
#include "tests/app/SceneDump.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace app::test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr const char* kStart = "2026-12-22T10:00:00Z";
constexpr const char* kGiftButton = "MainGroup/Gift/GiftButton";
constexpr const char* kTimerText = "Gift/TimerPlate/TimerText";
constexpr const char* kClawHub = "Main Camera/Claw/CenterClaw";
constexpr const char* kSky = "DayBackgroundController/Background";

// The state of the first component of `type` on `object`.
json StateOf(const json& object, const std::string& type) {
    for (const json& component : object.value("components", json::array())) {
        if (component.value("type", "") == type) return component["state"];
    }
    // An empty object rather than null, so a caller's value("sprite", "") falls back to its
    // default when the component is absent; on null it would throw.
    return json::object();
}

// Texts of every active world label in a dump.
std::vector<json> WorldLabels(const std::string& dumpText) {
    std::vector<json> labels;
    const json dump = json::parse(dumpText);
    for (const json& scene : dump["scenes"]) {
        for (const json& object : scene["objects"]) {
            if (!object.value("activeInHierarchy", false)) continue;
            const json label = StateOf(object, "engine::TextMesh");
            if (label.contains("text")) labels.push_back(label);
        }
    }
    return labels;
}

// The real game after a first launch whose daily bonus counts as collected and whose first-drop
// tutorial is done, so the runs open on the main screen and a drop plays a whole session.
class GiftEndToEndTest : public RunFolderTest {
protected:
    void SetUp() override {
        RunFolderTest::SetUp();
        PlayToQuit(
            {.script = "1 click DailyBonusUI/ContinueButton\n1.5 quit\n", .seconds = "5", .now = kStart});
        // The launch above has to come first: it writes the LocalSave.json that is edited here.
        PatchSave({{"ExConsecutiveDays", 1}, {"tutorial_time", false}});
    }
    void PatchSave(const json& values) const {
        // The whole save is read before the truncating open below, so values not named in the
        // patch survive. The unnamed stream closes at the end of its statement, which writes the
        // text out before the next run starts.
        json save = json::parse(Read("data/LocalSave.json"));
        for (const auto& [key, value] : values.items()) save["values"][key] = value;
        std::ofstream(_dir / "data/LocalSave.json", std::ios::trunc) << save.dump(2);
    }
    void Play(const std::string& script, const std::string& ads) const {
        std::ofstream(_dir / "ads.json", std::ios::trunc) << ads;
        PlayToQuit({.script = script, .seconds = "60", .now = kStart, .extra = {"--ads", Arg("ads.json")}});
    }
    std::string ClawSprite(const SceneDump& dump) const {
        return StateOf(dump.Object(kClawHub), "engine::SpriteRenderer").value("sprite", "");
    }
    bool GiftInteractable(const SceneDump& dump) const {
        return StateOf(dump.Object(kGiftButton), "Orvex::UI::ButtonOrvex").value("interactable", false);
    }
};

// The wheel's needle swings to its first mark (15 s) 0.7 s after the wheel opens.
constexpr const char* kTakeFifteenSeconds = "1 click GiftButton\n1.7 click TakeRewardButton\n";

// The take falls at 1.7 s, and 15 s counted from there would leave about 7.7 s at the 9 s dump.
// The accepted 10 to 14 s therefore need the countdown to start after the 5 s video: from about
// 6.7 s on, some 12.7 s are left. It then ends near 21.7 s, after the label dumps at 12 to 15 s
// and before the dump at 26 s.
TEST_F(GiftEndToEndTest, AWatchedVideoTurnsTheClawGoldenSoTheSessionsToysPayDoubleUntilTheCountdownEnds) {
    Play(std::string(kTakeFifteenSeconds) +
             "9 dump golden.json\n"
             "9.5 hold 540 1250 0.2\n"
             "12 dump s12.json\n13 dump s13.json\n14 dump s14.json\n15 dump s15.json\n"
             "23 click FinishUI/NoThanks\n"
             "26 dump after.json\n"
             "26 quit\n",
         R"({"rewarded_length": 5})");

    const SceneDump golden(Read("golden.json"));
    EXPECT_EQ(ClawSprite(golden), "claw_center_gold");
    EXPECT_FALSE(GiftInteractable(golden));
    EXPECT_TRUE(std::regex_match(golden.Text(kTimerText), std::regex("00:1[0-4]")))
        << golden.Text(kTimerText);

    // Four dumps, one second apart, sample the drop. A label present in two of them counts twice,
    // so the check asks for more than zero rather than for an exact number.
    int doubled = 0;
    for (const char* dump : {"s12.json", "s13.json", "s14.json", "s15.json"}) {
        for (const json& label : WorldLabels(Read(dump))) {
            const std::string text = label["text"];
            if (!text.starts_with("2x")) continue;
            ++doubled;
            EXPECT_GT(label["color"][1].get<float>(), 0.8f) << "yellow: " << text;
            EXPECT_LT(label["color"][2].get<float>(), 0.1f) << "yellow: " << text;
        }
    }
    EXPECT_GT(doubled, 0) << "a caught toy's label reads 2x";

    // Keeps the first occurrence of each name, so the comparison checks that both events came and
    // in which order, whatever their repeats.
    std::vector<std::string> taps;
    for (const json& event : RecordedEvents()) {
        const std::string name = event.value("name", "");
        if ((name == "bar_tap_home_screen_button" || name == "bar_tap_rv") &&
            std::find(taps.begin(), taps.end(), name) == taps.end()) {
            taps.push_back(name);
        }
    }
    EXPECT_EQ(taps, (std::vector<std::string>{"bar_tap_home_screen_button", "bar_tap_rv"}));

    const SceneDump after(Read("after.json"));
    EXPECT_EQ(after.Text(kTimerText), "GO!");
    EXPECT_TRUE(GiftInteractable(after));
    EXPECT_EQ(ClawSprite(after), "claw_center");
}

TEST_F(GiftEndToEndTest, WithAdsThatNeverFillTheTakePaysNothingAndTheGiftIsReadyAtOnce) {
    Play(std::string(kTakeFifteenSeconds) + "2.5 dump taken.json\n2.5 quit\n", R"({"fill_rate": 0})");
    const SceneDump taken(Read("taken.json"));
    EXPECT_FALSE(taken.Active("UI/RewardWheel"));
    EXPECT_EQ(taken.Text(kTimerText), "GO!");
    EXPECT_TRUE(GiftInteractable(taken));
    EXPECT_EQ(ClawSprite(taken), "claw_center");
}

TEST_F(GiftEndToEndTest, TheDayFourDepthBonusFromDepthLevelOneDropsTheClawToTheNewDepth) {
    // Puts ExConsecutiveDays one behind ConsecutiveDays, which makes the daily bonus due again.
    // tutorial_time stays false from SetUp, so the tutorial does not stop the drop.
    PatchSave({{"ConsecutiveDays", 4}, {"ExConsecutiveDays", 3}});
    PlayToQuit({.script = "2 click DailyBonusUI/CollectButton\n3 click DailyBonusUI/ContinueButton\n"
                          "4 hold 540 1250 0.2\n7 dump deep.json\n7 quit\n",
                .seconds = "10",
                .now = kStart});
    // Level 1 plus the bonus's two levels. The script collects it at 2 s, so the drop at 4 s
    // already uses the new depth.
    EXPECT_EQ(State()["prefs"]["DepthUpgrade"], 3);
    EXPECT_EQ(Read("data/zentrik.log").find("no block"), std::string::npos);
    EXPECT_LT(SceneDump(Read("deep.json")).Y("Main Camera/Claw"), -100.0f)
        << "the claw went down to the new depth";
}

TEST_F(GiftEndToEndTest, FourSessionsMoveTheBackdropOnTwice) {
    const ZentrikProcess::Result run =
        Run({"--headless", "--seed", "7", "--now", kStart, "--network", "online", "--data-dir", Arg("data"),
             "--autoplay", "4", "--dump", Arg("end.json")});
    ASSERT_EQ(run.status, 0) << run.err;
    // The dump is taken at the end of the run, so this checks where four sessions arrive, not when
    // each change came.
    EXPECT_EQ(StateOf(SceneDump(Read("end.json")).Object(kSky), "engine::SpriteRenderer").value("sprite", ""),
              "sky_dusk");
}

}  // namespace
}  // namespace app::test
