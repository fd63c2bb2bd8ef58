/*
 * Exercises the audio controller from request to playback. Play builds an AudioHandler that
 * carries the settings and callbacks, Start turns it into a PlayingSound, and the tests then watch
 * that sound while frames run. They cover requests that cannot play, settings made before and
 * after Start, and how muting, releasing and pausing affect running sounds. Failures show up as
 * log entries and as sounds that are not playing, so many checks count log lines.
 */
#include "engine/runtime/Time.h"
#include "game/audio/AudioController.h"
#include "game/audio/AudioHandlerExtensions.h"
#include "game/audio/ButtonClickSound.h"
#include "tests/game/audio/AudioTestFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Quillmoss::Audio {
namespace {

using test::AudioFixture;

class AudioControllerTest : public AudioFixture {};

TEST_F(AudioControllerTest, BadRequestsAreLoggedPlayNothingAndStillCallBack) {
    struct Case {
        const char* name;
        AudioHandler (*request)();
        const char* error;
    };
    const Case cases[] = {
        {"missing name", [] { return AudioController::Play({"no_such_sound"}); },
         "LocalizationManager: Sound [no_such_sound] not found!"},
        {"no names", [] { return AudioController::Play(std::vector<std::string>{}); },
         "AudioController: ArgumentNull - Audio clip names can not be empty!"},
        {"no clips", [] { return AudioController::Play(std::vector<ClipPtr>{}); },
         "AudioController: ArgumentNull - AudioClips can not be empty!"},
        {"queue of missing names",
         [] {
             return AudioController::Play({"nope", "||0.5", "nada"});
         },
         "AudioController: No sound was found for a queue! Sound Names: nope, ||0.5, nada"},
    };
    for (const Case& c : cases) {
        // The log is emptied for each case, so the count of one below belongs to that case alone.
        Logged().Clear();
        std::vector<std::string> calls;
        PlayingSound sound = c.request()
                                 .OnComplete([&] { calls.push_back("complete"); })
                                 .OnStop([&] { calls.push_back("stop"); })
                                 .Start();
        EXPECT_FALSE(sound.IsPlaying()) << c.name;
        // Code waiting on a callback is released even when nothing could play, with complete
        // coming before stop.
        EXPECT_EQ(calls, (std::vector<std::string>{"complete", "stop"})) << c.name;
        EXPECT_EQ(Logged().Count(engine::LogLevel::Error, c.error), 1) << c.name;
    }
    // None of the refused requests may take a stream from the pool.
    EXPECT_EQ(PoolSize(StreamGroup::FX), 0u);
    EXPECT_FALSE(AudioController::PlayMusic("no_such_tune", 0.6f, true).IsPlaying());
}

TEST_F(AudioControllerTest, ANameListGathersPausesBeforeTheNextFoundClip) {
    // A frame is run at normal time scale first, because the expected length below is built from
    // DeltaTime.
    engine::Time::SetTimeScale(1.0f);
    RunFrames(1);
    // Entries starting with "||" are pauses in seconds. The missing name is dropped but the pauses
    // around it still add up, 0.5 + 0.25, while "||x" is no number and adds nothing.
    PlayingSound sound =
        AudioController::Play({"seq_a", "||0.5", "missing", "||0.25", "||x", "seq_b", "||1"}).Start();
    EXPECT_TRUE(sound.IsSequence());
    // Two frame times, the clips and the 0.75 s gathered before seq_b; the pause after the end is not
    // counted.
    EXPECT_NEAR(sound.Length(), 2 * engine::Time::DeltaTime() + 0.2f + 0.75f + 0.2f, 1e-4f);
    // Three lookups for seven entries: seq_a, missing and seq_b. Pauses are not looked up as
    // sounds.
    EXPECT_EQ(Logged().Count(engine::LogLevel::Info, "go to find sound"), 3);
    EXPECT_EQ(Logged().Count(engine::LogLevel::Info, "____seq_b"), 1);
}

TEST_F(AudioControllerTest, ANegativeVolumeMeansFullVolume) {
    // The same rule is checked on every route a volume can take here: the sound, music and voice
    // shortcuts, and the handler's own setter.
    EXPECT_FLOAT_EQ(AudioController::PlaySound("collect_money", StreamGroup::FX, -1.0f, false).Volume(),
                    1.0f);
    EXPECT_FLOAT_EQ(AudioController::PlayMusic("music", -0.5f, true).Volume(), 1.0f);
    EXPECT_FLOAT_EQ(AudioController::PlayVoice("great", -2.0f, false).Volume(), 1.0f);
    AudioHandler handler = AudioController::Play({"collect_common"});
    EXPECT_FLOAT_EQ(handler.Volume(-3.0f).Start().Volume(), 1.0f);
}

TEST_F(AudioControllerTest, BeforeStartSettingsAreRefusedOncePlayingAndLiveOnesReachThePlayback) {
    AudioHandler handler = AudioController::Play({"collect_money"});
    PlayingSound sound = handler.Start();
    // Group, start time and duplicate handling are fixed once playback starts. Each late change
    // logs a warning, and the sound stays in the FX group.
    AudioHandlerExtensions::SetGroup(handler, StreamGroup::VOICE);
    handler.StartTime(0.2f).AllowDuplicate(false);
    EXPECT_EQ(
        Logged().Count(engine::LogLevel::Warning, "AudioController: Can't be changed Group after start"), 1);
    EXPECT_EQ(
        Logged().Count(engine::LogLevel::Warning, "AudioController: Can't be changed StartTime after start"),
        1);
    EXPECT_EQ(Logged().Count(engine::LogLevel::Warning,
                             "AudioController: Can't be changed AllowDuplicate after start"),
              1);
    EXPECT_TRUE(AudioController::IsSoundPlaying("collect_money", StreamGroup::FX));
    EXPECT_FALSE(AudioController::IsSoundPlaying("collect_money", StreamGroup::VOICE));

    handler.Volume(0.3f).Loop(true);
    // Unlike those settings, volume and loop pass through the handler to the sound already
    // playing.
    EXPECT_FLOAT_EQ(sound.Volume(), 0.3f);
    EXPECT_TRUE(sound.Loop());
    EXPECT_FALSE(handler.Loop());  // the request keeps what it was started with
    // Every Start is a new playback.
    EXPECT_TRUE(handler.Start().IsPlaying());
    // The first playback is looping and still holds its stream, so the second Start needs another
    // one.
    EXPECT_EQ(PoolSize(StreamGroup::FX), 2u);
}

TEST_F(AudioControllerTest, AVoiceLineOnAMutedVoiceGroupPlaysNothing) {
    std::vector<bool> animation;
    auto animate = [&](bool on) { animation.push_back(on); };
    AudioController::MuteStreams(StreamGroup::VOICE, true, false);
    EXPECT_FALSE(AudioController::Play({"great"}).StartPhrase(animate).IsPlaying());
    // The animation callback is not called at all, not even with false, so a muted line never
    // starts a talking animation.
    EXPECT_TRUE(animation.empty());

    AudioController::MuteStreams(StreamGroup::VOICE, false, false);
    PlayingSound line = AudioController::Play({"great"}).StartPhrase(animate);
    EXPECT_TRUE(AudioController::IsSoundPlaying("great", StreamGroup::VOICE));
    EXPECT_EQ(animation, std::vector<bool>{true});
    // Long enough for the line to finish, at which point the callback receives false to end the
    // animation.
    RunSeconds(0.4);
    EXPECT_EQ(animation, (std::vector<bool>{true, false}));
}

TEST_F(AudioControllerTest, ReleaseCanLeaveTheMusicPlaying) {
    PlayingSound music = AudioController::PlayMusic("music", 0.6f, true);
    PlayingSound effect = AudioController::PlaySound("collect_money", StreamGroup::FX, 1.0f, false);
    // True spares the music and stops the effect. The second call, with false, stops the music
    // too.
    AudioController::Release(true);
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_FALSE(effect.IsPlaying());
    AudioController::Release(false);
    EXPECT_FALSE(music.IsPlaying());
}

TEST_F(AudioControllerTest, AMissingGroupIsLoggedAndPlaysNothing) {
    EXPECT_EQ(AudioController::GetGroup(7), nullptr);
    EXPECT_FALSE(AudioController::Play({"collect_money"}).Group(7).Start().IsPlaying());
    // One entry comes from GetGroup and one from starting the sound on group 7. Neither lets the
    // exception escape to the caller.
    EXPECT_EQ(
        Logged().Count(engine::LogLevel::Exception, "Audio Groups are not initialized! std::out_of_range"),
        2);
}

TEST_F(AudioControllerTest, TheListenerPauseHoldsSoundsThatDoNotIgnoreIt) {
    PlayingSound held = AudioController::PlaySound("collect_money", StreamGroup::FX, 1.0f, false);
    PlayingSound click = AudioController::Play({"Button - Click"}).IgnorePause(true).Start();
    AudioController::Pause(true);
    EXPECT_TRUE(AudioController::IsPaused());
    // A full second passes under the pause. The click ignores the pause and finishes, while the
    // held sound makes no progress.
    RunSeconds(1.0);
    EXPECT_TRUE(held.IsPlaying());
    EXPECT_FALSE(click.IsPlaying());
    AudioController::Pause(false);
    // The held sound finishes within 0.6 seconds of resuming. The paused second would have
    // outlasted it, which shows that its time really stood still.
    RunSeconds(0.6);
    EXPECT_FALSE(held.IsPlaying());
}

TEST_F(AudioControllerTest, WithoutAnAudioSystemSoundsEndAtOnce) {
    AudioControllerBase::Reset();
    audio.reset();
    bool completed = false;
    // With no audio system left, Start still calls OnComplete before it returns, so a caller
    // waiting on it is not left hanging.
    PlayingSound sound =
        AudioController::Play({"collect_money"}).OnComplete([&] { completed = true; }).Start();
    EXPECT_FALSE(sound.IsPlaying());
    EXPECT_TRUE(completed);
}

TEST_F(AudioControllerTest, AClickedButtonClicksEvenDuringTheListenerPause) {
    auto* button = SpawnWith<ButtonClickSound>("Button");
    AudioController::Pause(true);
    engine::PointerEventData click;
    // The click handler is called directly, so the test depends on no pointer routing or canvas.
    button->OnPointerClick(click);
    EXPECT_TRUE(AudioController::IsSoundPlaying("button - click", StreamGroup::FX));
    // The listener is still paused here, so the click can end only if the button asked for the
    // pause to be ignored.
    RunSeconds(0.2);
    EXPECT_FALSE(AudioController::IsSoundPlaying("button - click", StreamGroup::FX));
}

}  // namespace
}  // namespace Quillmoss::Audio
