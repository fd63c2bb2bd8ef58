/*
 * Drives the settings panel of the real binary through timed scripts and checks what each run
 * leaves behind: scene dumps, the save, the recorded events and the log. The mute test needs two
 * runs on one data folder, because the second has to show what the first stored. The others need a
 * single run, and the gear test compares dumps taken before, during and after one press.
 */
#include "tests/app/RunFolderTest.h"
#include "tests/app/SceneDump.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace app::test {
namespace {

using nlohmann::json;

constexpr const char* kStart = "2026-12-22T10:00:00Z";
constexpr const char* kSoundIcon = "SettingsUI/SettingsGroup/Panel/SoundButton/Icon";
constexpr const char* kOpenSettings = "1 click DailyBonusUI/ContinueButton\n2 click SettingsButton\n";

class SettingsEndToEndTest : public RunFolderTest {
protected:
    void Play(const std::string& script) const {
        PlayToQuit({.script = script, .seconds = "20", .now = kStart});
    }
};

TEST_F(SettingsEndToEndTest, MutingInTheSettingsIsStoredAndShownByTheNextRun) {
    Play(std::string(kOpenSettings) + "2.5 dump before.json\n3 click SettingsUI/SoundButton\n3.5 quit\n");
    EXPECT_EQ(SceneDump(Read("before.json")).Sprite(kSoundIcon), "icon_sound_on");
    const json save = State()["save"];
    // The default 0 makes a missing key fail as well, so all three groups must really have been
    // written.
    for (const char* group : {"mutedFX", "mutedVOICE", "mutedMUSIC"})
        EXPECT_EQ(save.value(group, 0), 1) << group;

    // Same folder, no click on the sound button: the muted icon can only come from the stored
    // values.
    Play(std::string(kOpenSettings) + "2.5 dump after.json\n3 quit\n");
    EXPECT_EQ(SceneDump(Read("after.json")).Sprite(kSoundIcon), "icon_sound_off");
    EXPECT_TRUE(SceneDump(Read("after.json")).Active("UI/SettingsUI/SettingsGroup"));
}

TEST_F(SettingsEndToEndTest, ASocialLinkIsSentAndRecordedButNothingIsStarted) {
    Play(std::string(kOpenSettings) + "3 click SettingsUI/InstagramButton\n3.5 quit\n");
    bool clicked = false;
    bool recorded = false;
    for (const json& event : RecordedEvents()) {
        clicked |= event["name"] == "instargram_button_click";
        // The link has to appear as an event of the "device" sink; the click event may come from
        // any sink. The flags are needed because a loop over no matching events would check
        // nothing.
        if (event["sink"] == "device" && event["name"] == "open_link") {
            recorded = true;
            EXPECT_EQ(event["params"]["url"], "https://www.instagram.com/orvexgames");
        }
    }
    EXPECT_TRUE(clicked);
    EXPECT_TRUE(recorded);
    EXPECT_NE(Read("data/zentrik.log").find("Link request (not opened in this run)"), std::string::npos);
}

// The anchored Y of `path`'s rect, and whether an effects source holds `clip`.
float AnchoredY(const SceneDump& dump, const std::string& path) {
    for (const json& component : dump.Object(path).value("components", json::array())) {
        if (component.value("type", "") == "engine::RectTransform")
            return component["state"]["anchoredPosition"][1];
    }
    ADD_FAILURE() << "no rect at " << path;
    return 0.0f;
}
bool EffectsHold(const SceneDump& dump, const std::string& clip) {
    for (const json& component : dump.Object("[FX] AudioSources").value("components", json::array())) {
        // The null default lets a source without a clip compare unequal to the name. A string
        // default would throw on a clip stored as null.
        if (component.value("type", "") == "engine::AudioSource" &&
            component["state"].value("clip", json()) == clip)
            return true;
    }
    return false;
}

TEST_F(SettingsEndToEndTest, APressOnTheGearShiftsItsIconWhileHeldAndClicks) {
    constexpr const char* kIcon = "MainUI/MainGroup/SettingsButton/Icon";
    constexpr const char* kClickLine = "AudioController: playing \"Button - Click\" in FX";
    // The press at 2.5 s is dumped at 2.52 s and let go only at 2.7 s, so held.json shows the
    // button down; released.json follows 0.1 s after the release.
    PlayToQuit({.script = "1 click DailyBonusUI/ContinueButton\n"
                          "2 dump before.json\n"
                          "2.5 press 120 150\n"
                          "2.52 dump held.json\n"
                          "2.7 release\n"
                          "2.8 dump released.json\n"
                          "3 quit\n",
                .seconds = "20",
                .now = kStart,
                .extra = {"--verbose"}});
    // The daily bonus's continue button clicks first, then the gear.
    const std::string log = Read("data/zentrik.log");
    int clicks = 0;
    // Each search starts one character after the last hit, so every occurrence is counted once and
    // the loop ends at npos.
    for (std::size_t at = log.find(kClickLine); at != std::string::npos; at = log.find(kClickLine, at + 1))
        ++clicks;
    EXPECT_EQ(clicks, 2) << "each press is a line of the verbose log";
    const SceneDump before(Read("before.json"));
    const SceneDump held(Read("held.json"));
    // The first click was at 1 s and this dump is from 2 s: its clip must be gone by now, or the
    // check on the held dump would prove nothing.
    EXPECT_FALSE(EffectsHold(before, "Button - Click"));
    EXPECT_FLOAT_EQ(AnchoredY(held, kIcon), AnchoredY(before, kIcon) - 10.0f);
    EXPECT_TRUE(EffectsHold(held, "Button - Click"));
    EXPECT_FLOAT_EQ(AnchoredY(SceneDump(Read("released.json")), kIcon), AnchoredY(before, kIcon));
}

}  // namespace
}  // namespace app::test
