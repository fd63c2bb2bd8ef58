/*
 * Checks how group volume, mute and stored settings for FX, VOICE and MUSIC reach the sounds
 * playing in them. A test plays clips through AudioController, changes the group there or on its
 * AudioStreamContainer, and reads the outcome from the PlayingSound handle, the engine source or
 * the storage. A source plays at group volume times group multiplier times the sound's own volume,
 * held to 1. Restart() writes the stores and boots again on the same data folder, so changes made
 * without the save flag are lost.
 */
#include "game/audio/AudioController.h"
#include "game/audio/AudioStreamContainer.h"
#include "tests/game/audio/AudioTestFixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <ranges>
#include <string_view>
#include <vector>

namespace Quillmoss::Audio {
namespace {

using test::AudioFixture;

class AudioGroupsTest : public AudioFixture {
protected:
    static PlayingSound Effect(std::string_view name) {
        return AudioController::PlaySound(name, StreamGroup::FX, 1.0f, false);
    }
};

TEST_F(AudioGroupsTest, AFirstRunStartsAtFullVolumeUnmutedWithTheTableMultipliers) {
    struct Case {
        StreamGroup group;
        float effective;
        bool solo;
    };
    for (Case c : {Case{StreamGroup::FX, 0.8f, false}, Case{StreamGroup::VOICE, 1.0f, false},
                   Case{StreamGroup::MUSIC, 0.3f, true}}) {
        AudioStreamContainer& group = Group(c.group);
        EXPECT_FLOAT_EQ(group.Volume(), 1.0f) << group.Name();
        EXPECT_FALSE(group.IsMuted()) << group.Name();
        EXPECT_FLOAT_EQ(group.VolumeMultiplierForStreams(), c.effective) << group.Name();
        EXPECT_EQ(AudioController::GetGroupSoloMode(c.group), c.solo) << group.Name();
    }
    EXPECT_TRUE(AudioController::IsEnabledSounds());
}

TEST_F(AudioGroupsTest, SavedVolumesAndMutesComeBackAfterARestartAndUnsavedOnesDoNot) {
    // Covers FX and VOICE together but not MUSIC, which is why MUSIC is back at 1.0 after the
    // restart.
    AudioController::SetSoundsVolume(0.25f, true);
    AudioController::MuteStreams(StreamGroup::MUSIC, true, true);
    AudioController::SetStreamsVolume(StreamGroup::MUSIC, 0.5f);  // not saved
    AudioController::MuteStreams(StreamGroup::VOICE, true, false);

    Restart();

    EXPECT_FLOAT_EQ(AudioController::GetGroupVolume(StreamGroup::FX), 0.25f);
    EXPECT_FLOAT_EQ(AudioController::GetGroupVolume(StreamGroup::VOICE), 0.25f);
    EXPECT_FLOAT_EQ(AudioController::GetGroupVolume(StreamGroup::MUSIC), 1.0f);
    EXPECT_TRUE(Group(StreamGroup::MUSIC).IsMuted());
    EXPECT_FALSE(Group(StreamGroup::VOICE).IsMuted());
    // A key joins a prefix and the group name, and a mute is stored as an int. The default of -1
    // would expose a key that was not written.
    EXPECT_EQ(Orvex::StorageModule::GetValue<float>("volumeFX", -1.0f), 0.25f);
    EXPECT_EQ(Orvex::StorageModule::GetValue<int>("mutedMUSIC", -1), 1);
}

TEST_F(AudioGroupsTest, AllSoundsSwitchedOffStayOffAfterARestartAndNewSoundsStartMuted) {
    AudioController::MuteAllStreams(true, true);
    EXPECT_FALSE(AudioController::IsEnabledSounds());

    Restart();

    EXPECT_FALSE(AudioController::IsEnabledSounds());
    EXPECT_TRUE(Effect("collect_money").Mute());
    AudioController::EnableSounds(true, true);
    EXPECT_FALSE(Effect("collect_money").Mute());
}

TEST_F(AudioGroupsTest, AStoredVolumeOfTheWrongTypeIsLoggedAndNeverCrashes) {
    Orvex::StorageModule::SetValue<std::string>("volumeFX", "loud");
    Restart();
    EXPECT_TRUE(Effect("collect_money").IsPlaying());
    EXPECT_EQ(Logged().Count(engine::LogLevel::Error, "Storage value volumeFX is not a float"), 1);
    AudioController::SetStreamsVolume(StreamGroup::FX, 0.5f);
    EXPECT_FLOAT_EQ(AudioController::GetGroupVolume(StreamGroup::FX), 0.5f);
}

TEST_F(AudioGroupsTest, AGroupUnmuteLeavesASelfMutedSoundMuted) {
    // A sound's own mute and its group's mute are kept apart, and Mute() answers true for either.
    // Lifting the group's mute must therefore clear only the group's part.
    PlayingSound selfMuted = Effect("collect_money").Mute(true);
    PlayingSound other = Effect("collect_common");
    Group(StreamGroup::FX).Mute(true, false);
    EXPECT_TRUE(other.Mute());
    Group(StreamGroup::FX).Mute(false, false);
    EXPECT_TRUE(selfMuted.Mute());
    EXPECT_FALSE(other.Mute());
}

TEST_F(AudioGroupsTest, VolumeChangesReachPlayingSoundsAndOutOfRangeValuesAreHeldToFull) {
    const engine::AudioSource* source = nullptr;
    Effect("collect_money").Volume(0.5f);
    source = engine::GameObject::Find("[FX] AudioSources")->GetComponent<engine::AudioSource>();
    // 1.0 for the group times the 0.8 multiplier times the sound's own 0.5.
    EXPECT_FLOAT_EQ(source->Volume(), 0.4f);

    AudioController::SetStreamsVolume(StreamGroup::FX, 0.5f);
    EXPECT_FLOAT_EQ(source->Volume(), 0.2f);

    AudioController::SetStreamsVolume(StreamGroup::FX, 4.0f);
    EXPECT_FLOAT_EQ(AudioController::GetGroupVolume(StreamGroup::FX), 4.0f);  // kept as given
    // 4.0 times 0.8 times 0.5 is 1.6, so the limit applies to the product at the source, not to
    // the stored group volume.
    EXPECT_FLOAT_EQ(source->Volume(), 1.0f);
    EXPECT_EQ(Logged().Count(engine::LogLevel::Warning, "is outside 0..1"), 1);

    // An out-of-range number is stored with a warning, but NaN is refused with an error and the
    // earlier 4.0 stays.
    AudioController::SetStreamsVolume(StreamGroup::FX, std::nanf(""));
    EXPECT_FLOAT_EQ(AudioController::GetGroupVolume(StreamGroup::FX), 4.0f);
    EXPECT_EQ(Logged().Count(engine::LogLevel::Error, "is not a number"), 1);
}

TEST_F(AudioGroupsTest, AFadeStepsFiveTimesASecondOfRealTimeAndANewFadeCancelsTheOld) {
    AudioStreamContainer& fx = Group(StreamGroup::FX);
    std::vector<float> raised;
    fx.OnGroupVolumeChanged.Subscribe([&](float effective) { raised.push_back(effective); });
    engine::Time::SetTimeScale(0.0f);  // real time drives the fade
    // One second makes five steps of 0.2. The first is taken inside this call, raising 0.8 volume
    // times the 0.8 multiplier, or 0.64. The other four fall at 0.2, 0.4, 0.6 and 0.8 s, so 0.81 s
    // is just enough.
    fx.SetVolume(0.0f, 1.0f, false);
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_FLOAT_EQ(raised[0], 0.64f);
    RunSeconds(0.81);
    EXPECT_FLOAT_EQ(fx.Volume(), 0.0f);
    EXPECT_EQ(raised.size(), 5u);

    fx.SetVolume(1.0f, 1.0f, false);
    RunSeconds(0.25);  // two steps up
    // The group stands at 0.4 here, and 0.2 s is a single step down to 0. If the upward fade were
    // still running, its remaining steps would bring the volume back to 1.0 within the next
    // second.
    fx.SetVolume(0.0f, 0.2f, false);
    RunSeconds(1.0);
    EXPECT_FLOAT_EQ(fx.Volume(), 0.0f);
}

TEST_F(AudioGroupsTest, PlayingQuestionsIgnoreCaseAndSubscribersMayChangeTheCount) {
    AudioStreamContainer& fx = Group(StreamGroup::FX);
    int asked = 0;
    fx.OnSoundPlayingRequest.Subscribe([&](std::optional<std::string_view>, int32_t&) { ++asked; });
    EXPECT_FALSE(fx.IsSoundPlaying("collect_money"));
    Effect("collect_money");
    Effect("collect_money");
    EXPECT_EQ(std::ranges::distance(fx.GetAllPlaying()), 2);
    EXPECT_TRUE(fx.IsSoundPlaying("COLLECT_Money"));
    EXPECT_TRUE(AudioController::IsSoundPlaying("collect_money"));
    EXPECT_FALSE(fx.IsSoundPlaying(""));
    EXPECT_EQ(asked, 3);  // the empty name asks no one

    // The count comes by reference, so a subscriber can add to it: 2 from the pool plus 10 gives
    // 12. The name arrives in the caller's spelling, so this exact comparison matches although the
    // group itself ignores case.
    fx.OnStopSound.Subscribe([](std::optional<std::string_view> name, int32_t& count) {
        if (name == "Collect_Money") count += 10;
    });
    EXPECT_EQ(fx.StopSound("Collect_Money"), 12);
    EXPECT_FALSE(fx.IsSoundPlayingAny());
}

TEST_F(AudioGroupsTest, MusicNeverPlaysTwiceAndANewTuneReplacesTheOld) {
    PlayingSound music = AudioController::PlayMusic("music", 0.6f, true);
    RunSeconds(0.5);
    // Asking for the tune already playing yields a handle to the running playback, so its time
    // carries on from the 0.5 s already run.
    PlayingSound again = AudioController::PlayMusic("music", 0.6f, true);
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_TRUE(again.IsPlaying());
    EXPECT_GT(again.Time(), 0.4f);  // not restarted
    EXPECT_EQ(PoolSize(StreamGroup::MUSIC), 1u);

    PlayingSound menu = AudioController::PlayMusic("menu_theme", 0.6f, true);
    EXPECT_FALSE(music.IsPlaying());
    EXPECT_TRUE(menu.IsPlaying());
    EXPECT_FLOAT_EQ(menu.Volume(), 0.6f);
}

}  // namespace
}  // namespace Quillmoss::Audio
