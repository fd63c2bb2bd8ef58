/*
 * Follows single sounds and sequences from start to end on the fixture's short silent clips,
 * mainly collect_money at 0.5 s. Each test starts a sound, moves engine time on with RunSeconds
 * and then asks the returned PlayingSound handle, or the callbacks set on it, what happened. The
 * chosen times fall shortly before or after an expected event, so changing a clip length in the
 * fixture shifts the results here. A natural end raises complete and then stop, while an early
 * stop raises stop alone.
 */
#include "engine/runtime/Component.h"
#include "engine/runtime/Time.h"
#include "game/audio/AudioController.h"
#include "game/audio/PlayingSound.h"
#include "tests/game/audio/AudioTestFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Quillmoss::Audio {
namespace {

using test::AudioFixture;

class AudioStreamTest : public AudioFixture {
protected:
    static PlayingSound Effect(std::string_view name, bool loop = false) {
        return AudioController::PlaySound(name, StreamGroup::FX, 1.0f, loop);
    }
};

TEST_F(AudioStreamTest, AnOverlappingCopyGrowsThePoolByOneAndAFinishedStreamIsReused) {
    PlayingSound first = Effect("collect_money");
    PlayingSound second = Effect("collect_money");
    EXPECT_TRUE(first.IsPlaying());
    EXPECT_TRUE(second.IsPlaying());
    EXPECT_EQ(PoolSize(StreamGroup::FX), 2u);

    // Outlasts both 0.5 s clips, so their two sources are free again and the third sound needs no
    // new one.
    RunSeconds(0.6);
    EXPECT_FALSE(first.IsPlaying());
    EXPECT_FALSE(second.IsPlaying());
    PlayingSound third = Effect("collect_money");
    EXPECT_TRUE(third.IsPlaying());
    EXPECT_EQ(PoolSize(StreamGroup::FX), 2u);
    // A handle follows its own playback, not whatever plays next on the same stream.
    EXPECT_FALSE(first.IsPlaying());
}

TEST_F(AudioStreamTest, CompletionRunsBeforeStopAndOnlyOnANaturalEnd) {
    struct Case {
        const char* name;
        bool loop;
        bool stopEarly;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"one-shot to its end",
         false,
         false,
         {"handler complete", "handle complete", "handler stop", "handle stop"}},
        {"one-shot stopped", false, true, {"handler stop", "handle stop"}},
        {"loop runs on", true, false, {}},
        {"loop stopped", true, true, {"handler stop", "handle stop"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> calls;
        // Callbacks set before Start() run ahead of those added to the returned handle, and both
        // complete callbacks run before either stop callback.
        PlayingSound sound = AudioController::Play({"collect_money"})
                                 .Loop(c.loop)
                                 .OnComplete([&] { calls.push_back("handler complete"); })
                                 .OnStop([&] { calls.push_back("handler stop"); })
                                 .Start();
        sound.OnComplete([&] { calls.push_back("handle complete"); });
        sound.OnStop([&] { calls.push_back("handle stop"); });
        if (c.stopEarly) {
            RunSeconds(0.2);
            sound.Stop();
        }
        RunSeconds(1.3);
        EXPECT_EQ(calls, c.expected) << c.name;
        EXPECT_EQ(sound.IsPlaying(), c.loop && !c.stopEarly) << c.name;
        // Needed for the loop that is still running: its callbacks hold this pass's calls by
        // reference, so it must end before that vector goes. It comes after the checks because it
        // adds stop entries itself.
        sound.Stop();
    }
}

TEST_F(AudioStreamTest, CallbackExceptionsAreLoggedAndTheStreamStillStops) {
    PlayingSound sound = AudioController::Play({"collect_money"})
                             .OnComplete([] { throw std::runtime_error("complete failed"); })
                             .OnStop([] { throw std::logic_error("stop failed"); })
                             .Start();
    // The throwing complete callback must not keep the stop callback from running, so one log
    // entry is expected from each, with the exception's type and message.
    RunSeconds(0.6);
    EXPECT_FALSE(sound.IsPlaying());
    EXPECT_EQ(
        Logged().Count(engine::LogLevel::Exception, "Audio On Complete std::runtime_error - complete failed"),
        1);
    EXPECT_EQ(Logged().Count(engine::LogLevel::Exception, "Audio On Stop std::logic_error - stop failed"), 1);
}

TEST_F(AudioStreamTest, APausedSoundDoesNotEndUntilResumed) {
    bool completed = false;
    PlayingSound sound = Effect("collect_money").OnComplete([&] { completed = true; });
    RunSeconds(0.2);
    sound.Pause(true);
    RunSeconds(2.0);
    EXPECT_FALSE(completed);
    EXPECT_TRUE(sound.IsPaused());
    // 0.2 s was played before the pause and none during it, so the last 0.3 s fit in the 0.4 s run
    // below.
    sound.Pause(false);
    RunSeconds(0.4);
    EXPECT_TRUE(completed);
}

TEST_F(AudioStreamTest, SwitchingLoopingOffEndsTheSoundAfterThisPass) {
    bool completed = false;
    PlayingSound sound = Effect("collect_money", true).OnComplete([&] { completed = true; });
    RunSeconds(1.1);  // 0.1 s into the third pass
    EXPECT_TRUE(sound.IsPlaying());
    // The third pass ends at 1.5 s. The checks fall at 1.4 s, still playing, and at 1.55 s,
    // completed.
    sound.Loop(false);
    RunSeconds(0.3);
    EXPECT_FALSE(completed);
    RunSeconds(0.15);
    EXPECT_TRUE(completed);
    EXPECT_FALSE(sound.IsPlaying());
}

TEST_F(AudioStreamTest, AFadedStopEndsWithTheSoundWhenLessIsLeft) {
    PlayingSound sound = Effect("collect_money");
    const engine::AudioSource* source =
        engine::GameObject::Find("[FX] AudioSources")->GetComponent<engine::AudioSource>();
    EXPECT_FLOAT_EQ(source->Volume(), 0.8f);
    RunSeconds(0.3);
    // Only 0.2 s of the clip is left, so the fade is shortened from 0.5 s to that. After 0.1 s the
    // source is near 0.8 times 0.5, or 0.4; a full-length fade would still be at 0.64, outside the
    // tolerance.
    sound.Stop(0.5f);
    RunSeconds(0.1);
    EXPECT_TRUE(sound.IsPlaying());
    EXPECT_NEAR(source->Volume(), 0.4f, 0.1f);  // about halfway down in half of the 0.2 s left
    EXPECT_FLOAT_EQ(sound.Volume(), 1.0f);      // the sound's own volume is left alone
    RunSeconds(0.15);
    EXPECT_FALSE(sound.IsPlaying());
}

TEST_F(AudioStreamTest, ASequenceWaitsEachPauseBeforeItsClipAndTheLastAfterTheEnd) {
    std::vector<ClipPtr> clips = {AudioController::GetSound("seq_a"), AudioController::GetSound("seq_b")};
    bool completed = false;
    PlayingSound sound =
        AudioController::PlaySound(clips, StreamGroup::FX, {0.3f, 0.0f, 1.0f}, 1.0f, false).OnComplete([&] {
            completed = true;
        });
    EXPECT_TRUE(sound.IsSequence());
    RunSeconds(0.25);
    EXPECT_EQ(sound.Clip(), nullptr);
    RunSeconds(0.15);  // 0.4 s
    ASSERT_NE(sound.Clip(), nullptr);
    EXPECT_EQ(sound.Clip()->Name(), "seq_a");
    RunSeconds(0.25);  // 0.65 s
    EXPECT_EQ(sound.Clip()->Name(), "seq_b");
    RunSeconds(1.0);  // 1.65 s: inside the pause after the last clip
    EXPECT_FALSE(completed);
    EXPECT_TRUE(sound.IsPlaying());
    RunSeconds(0.15);
    EXPECT_TRUE(completed);
}

TEST_F(AudioStreamTest, ALoopingSequenceNeverCompletes) {
    bool completed = false;
    PlayingSound sound = AudioController::PlaySound(std::vector<std::string>{"seq_a", "seq_b"},
                                                    StreamGroup::FX, 0.1f, 1.0f, true)
                             .OnComplete([&] { completed = true; });
    // Two 0.2 s clips with 0.1 s pauses take less than a second, so this covers several passes.
    RunSeconds(3.0);
    EXPECT_FALSE(completed);
    EXPECT_TRUE(sound.IsPlaying());
    EXPECT_TRUE(sound.Loop());
}

TEST_F(AudioStreamTest, AFinishedHandleAnswersAsFinishedAndCallsBackAtOnce) {
    PlayingSound sound = Effect("Button - Click");
    RunSeconds(0.2);
    Logged().Clear();
    int calls = 0;
    sound.OnComplete([&] { ++calls; }).OnStop([&] { ++calls; });
    EXPECT_EQ(calls, 2);
    EXPECT_FLOAT_EQ(sound.Volume(), 1.0f);
    EXPECT_FLOAT_EQ(sound.TimeLeft(), 0.0f);
    EXPECT_EQ(sound.Clip(), nullptr);
    sound.Volume(0.2f).Loop(true);
    // Seven calls were made on the finished handle since the log was cleared, yet six warnings are
    // expected, so at least one of them answers silently. A new warning in any accessor changes
    // this number.
    EXPECT_EQ(Logged().Count(engine::LogLevel::Warning,
                             "AudioController: Can not access the stream because it is already completed!"),
              6);

    PlayingSound empty;
    empty.Volume(0.5f);
    EXPECT_FALSE(empty.IsPlaying());
    EXPECT_EQ(Logged().Count(engine::LogLevel::Warning), 6);  // an empty handle never warns
}

// Waits on a playing sound, as game code does.
class Waiter : public engine::Component {
public:
    engine::Routine WaitFor(PlayingSound sound) {
        co_await sound;
        endedAt = engine::Time::ElapsedTime();
    }
    // Negative until the awaited sound ends, which the test uses as its sign that the routine is
    // still waiting.
    double endedAt = -1;
};

TEST_F(AudioStreamTest, ARoutineWaitsForTheEndOfASound) {
    auto* waiter = SpawnWith<Waiter>("Waiter");
    waiter->StartRoutine(waiter->WaitFor(Effect("collect_money")));
    RunSeconds(0.4);
    EXPECT_LT(waiter->endedAt, 0);
    RunSeconds(0.2);
    // Compares engine time with the clip length directly, so it relies on the clock being near
    // zero when the sound starts.
    EXPECT_NEAR(waiter->endedAt, 0.5, 0.05);
}

}  // namespace
}  // namespace Quillmoss::Audio
