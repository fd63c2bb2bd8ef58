/*
 * Drives the mixer directly, with no device or engine around it, and checks the samples it writes
 * and the state it reports. A test creates voices through handles, usually with PlayClip, then
 * moves time on by asking for frames, either with Mix or MixLeft or silently with Advance. Since
 * position moves only by frames requested, the expected numbers can be worked out exactly.
 * Constant clips expose gain, while a ramp clip exposes the read position. The fixture builds a
 * new mixer for each test, so voices don't carry over.
 */
#include "engine/audio/AudioMixer.h"

#include "engine/runtime/Log.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace engine {
namespace {

// At 1000 frames per second one output frame is one millisecond, and a clip of this rate at pitch
// 1 moves one clip frame per output frame.
constexpr int kRate = 1000;

// With every sample equal, interpolating between frames cannot change the value, so what comes out
// shows gain alone.
std::shared_ptr<const AudioClip> ConstantClip(int frames, float value, int channels = 1) {
    return std::make_shared<AudioClip>("constant", kRate, channels,
                                       std::vector<float>(static_cast<size_t>(frames * channels), value));
}

// Sample i holds i / frames, so interpolated positions are easy to read back.
std::shared_ptr<const AudioClip> RampClip(int frames) {
    std::vector<float> samples(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i) samples[static_cast<size_t>(i)] = static_cast<float>(i) / frames;
    return std::make_shared<AudioClip>("ramp", kRate, 1, std::move(samples));
}

// Tests share one stereo read-out path and one way of starting voices; a test that needs another
// order of calls uses the mixer directly.
class AudioMixerTest : public ::testing::Test {
protected:
    // The clip goes in before Play, which does nothing on a voice without one. Volume is also set
    // first, so the voice starts at that level instead of ramping to it.
    VoiceHandle PlayClip(std::shared_ptr<const AudioClip> clip, float volume = 1.0f, bool loop = false) {
        VoiceHandle voice = mixer.CreateVoice();
        mixer.SetClip(voice, std::move(clip));
        mixer.SetVolume(voice, volume);
        mixer.SetLoop(voice, loop);
        mixer.Play(voice);
        return voice;
    }

    // Mixes `frames` stereo frames and returns the left channel.
    std::vector<float> MixLeft(int frames) {
        // The buffer starts at 99, far outside the output range, so a sample that Mix failed to
        // write would show up in the checks.
        std::vector<float> out(static_cast<size_t>(frames) * 2, 99.0f);
        mixer.Mix(out.data(), frames, 2);
        std::vector<float> left(static_cast<size_t>(frames));
        // Output is interleaved as left, right, left, right, so frame i has its left sample at
        // index 2 * i.
        for (int i = 0; i < frames; ++i) left[static_cast<size_t>(i)] = out[static_cast<size_t>(2 * i)];
        return left;
    }

    // Room for eight voices, more than a test here holds at once; the full pool is tested on a
    // smaller mixer.
    AudioMixer mixer{kRate, 8};
};

TEST_F(AudioMixerTest, MixesVolumeScaledMonoIntoBothChannelsAndSilenceWhenIdle) {
    std::vector<float> out(20, 99.0f);
    mixer.Mix(out.data(), 10, 2);
    // An idle mixer must still overwrite the buffer with zeros, or the caller would play whatever
    // was in it.
    for (float sample : out) EXPECT_EQ(sample, 0.0f);

    PlayClip(ConstantClip(100, 0.8f), 0.5f);
    mixer.Mix(out.data(), 10, 2);
    // 0.8 * 0.5 gives 0.4 in both channels from the first frame on, so a voice that starts fresh
    // has no fade-in.
    for (float sample : out) EXPECT_FLOAT_EQ(sample, 0.4f);
}

TEST_F(AudioMixerTest, SumIsClampedAndMasterVolumeScalesEveryVoice) {
    PlayClip(ConstantClip(1000, 0.8f));
    PlayClip(ConstantClip(1000, 0.8f));
    EXPECT_FLOAT_EQ(MixLeft(1)[0], 1.0f);

    mixer.SetMasterVolume(0.25f);
    std::vector<float> left = MixLeft(400);  // past the 5 ms ramp at any rate used here
    EXPECT_FLOAT_EQ(left.back(), 0.4f);
}

TEST_F(AudioMixerTest, VolumeChangesRampInsteadOfJumping) {
    VoiceHandle voice = PlayClip(ConstantClip(2000, 1.0f));
    // The voice has to sound at full volume first, so that the later change has a level to ramp
    // down from.
    MixLeft(10);
    mixer.SetVolume(voice, 0.0f);
    std::vector<float> left = MixLeft(300);
    EXPECT_GT(left.front(), 0.99f);
    // The fall must be steady: a sample louder than the one before it would mean the ramp had
    // jumped or restarted.
    for (size_t i = 1; i < left.size(); ++i) EXPECT_LE(left[i], left[i - 1]);
    EXPECT_EQ(left.back(), 0.0f);
    // Reaching volume zero does not stop a voice.
    EXPECT_TRUE(mixer.State(voice).playing);
}

// Output frame n reads the clip at n * pitch. At pitch 0.5, frame 3 reads position 1.5, halfway
// between 0.01 and 0.02, hence 0.015. Pitch -2 gives the same numbers as 2: the sign is dropped
// and the clip is not played backwards.
TEST_F(AudioMixerTest, PitchSetsTheRateThroughTheClipWithInterpolation) {
    struct Case {
        float pitch;
        double positionAfter10;
        float sampleAt3;
    };
    for (Case c : {Case{1.0f, 10.0, 0.03f}, Case{2.0f, 20.0, 0.06f}, Case{0.5f, 5.0, 0.015f},
                   Case{-2.0f, 20.0, 0.06f}}) {
        SCOPED_TRACE(c.pitch);
        VoiceHandle voice = PlayClip(RampClip(100));
        mixer.SetPitch(voice, c.pitch);
        std::vector<float> left = MixLeft(10);
        EXPECT_NEAR(left[3], c.sampleAt3, 1e-6);
        EXPECT_DOUBLE_EQ(mixer.State(voice).position, c.positionAfter10);
        // The voice would otherwise keep sounding and add its ramp to the next case's samples.
        mixer.DestroyVoice(voice);
    }
}

TEST_F(AudioMixerTest, ClipsOfAnotherRateAreResampled) {
    VoiceHandle voice = mixer.CreateVoice();
    // The clip has half the mixer's rate, so ten output frames cover five clip frames at pitch 1.
    mixer.SetClip(voice, std::make_shared<AudioClip>("slow", kRate / 2, 1, std::vector<float>(100, 0.5f)));
    mixer.Play(voice);
    MixLeft(10);
    EXPECT_DOUBLE_EQ(mixer.State(voice).position, 5.0);
}

// Frame 99 is the last with both voices, 0.25 + 0.5 = 0.75; from frame 100 the loop is alone at
// 0.5. After 250 frames of a 100-frame clip the loop stands at 250 - 200 = 50.
TEST_F(AudioMixerTest, OneShotEndsAndRewindsWhileALoopWrapsAndGoesOn) {
    VoiceHandle once = PlayClip(ConstantClip(100, 0.25f));
    VoiceHandle looped = PlayClip(ConstantClip(100, 0.5f), 1.0f, true);
    std::vector<float> left = MixLeft(250);
    EXPECT_FLOAT_EQ(left[99], 0.75f);
    EXPECT_FLOAT_EQ(left[100], 0.5f);
    EXPECT_FLOAT_EQ(left[249], 0.5f);

    VoiceState ended = mixer.State(once);
    EXPECT_FALSE(ended.playing);
    EXPECT_EQ(ended.position, 0.0);
    VoiceState wrapping = mixer.State(looped);
    EXPECT_TRUE(wrapping.playing);
    EXPECT_DOUBLE_EQ(wrapping.position, 50.0);
}

TEST_F(AudioMixerTest, PauseHoldsThePositionAndResumeGoesOnFromIt) {
    VoiceHandle voice = PlayClip(ConstantClip(1000, 1.0f));
    MixLeft(30);
    mixer.Pause(voice);
    std::vector<float> paused = MixLeft(50);
    // Just the last frame is checked, which leaves room for a fade-out after the pause. The
    // position must still be exactly 30, so such a fade does not use up the clip.
    EXPECT_EQ(paused.back(), 0.0f);
    VoiceState state = mixer.State(voice);
    // In the mixer's state a paused voice counts as playing; the two flags are separate.
    EXPECT_TRUE(state.playing);
    EXPECT_TRUE(state.paused);
    EXPECT_DOUBLE_EQ(state.position, 30.0);

    mixer.Resume(voice);
    std::vector<float> resumed = MixLeft(300);
    EXPECT_LT(resumed.front(), 0.01f);  // fades back in rather than clicking
    EXPECT_FLOAT_EQ(resumed.back(), 1.0f);
    EXPECT_DOUBLE_EQ(mixer.State(voice).position, 330.0);
}

TEST_F(AudioMixerTest, StopRewindsAndPlayStartsFromTheSetPositionOrRestarts) {
    VoiceHandle voice = PlayClip(ConstantClip(1000, 1.0f));
    MixLeft(40);
    mixer.Stop(voice);
    EXPECT_FALSE(mixer.State(voice).playing);
    EXPECT_EQ(mixer.State(voice).position, 0.0);

    // A position set on a stopped voice survives until Play, which starts there: 600 + 10 = 610.
    mixer.SetPosition(voice, 600);
    mixer.Play(voice);
    MixLeft(10);
    EXPECT_DOUBLE_EQ(mixer.State(voice).position, 610.0);

    mixer.Play(voice);  // already playing: from the start
    EXPECT_EQ(mixer.State(voice).position, 0.0);
}

// On a 100-frame clip, 250 clamps to the last frame, 99, and -5 clamps to 0. Once looping is on,
// 250 wraps to 50 instead.
TEST_F(AudioMixerTest, SetPositionClampsToTheClipOrWrapsWhenLooping) {
    VoiceHandle voice = PlayClip(ConstantClip(100, 1.0f));
    mixer.SetPosition(voice, 250);
    EXPECT_DOUBLE_EQ(mixer.State(voice).position, 99.0);
    mixer.SetPosition(voice, -5);
    EXPECT_DOUBLE_EQ(mixer.State(voice).position, 0.0);
    mixer.SetLoop(voice, true);
    mixer.SetPosition(voice, 250);
    EXPECT_DOUBLE_EQ(mixer.State(voice).position, 50.0);
}

TEST_F(AudioMixerTest, MutedVoiceIsSilentButMovesOn) {
    VoiceHandle voice = PlayClip(ConstantClip(1000, 1.0f));
    mixer.SetMute(voice, true);
    // Long enough for the level to settle at zero, so the ten frames mixed next are pure silence;
    // they still count towards position 310.
    MixLeft(300);
    EXPECT_EQ(MixLeft(10).back(), 0.0f);
    EXPECT_DOUBLE_EQ(mixer.State(voice).position, 310.0);
}

TEST_F(AudioMixerTest, ListenerPauseHoldsAllButVoicesThatIgnoreIt) {
    VoiceHandle held = PlayClip(ConstantClip(1000, 0.25f));
    VoiceHandle free = PlayClip(ConstantClip(1000, 0.5f));
    mixer.SetIgnoreListenerPause(free, true);
    mixer.SetListenerPaused(true);
    std::vector<float> left = MixLeft(20);
    EXPECT_FLOAT_EQ(left.back(), 0.5f);
    // The held voice has not moved yet still reports playing, so callers can't mistake a listener
    // pause for the end of the clip.
    EXPECT_EQ(mixer.State(held).position, 0.0);
    EXPECT_TRUE(mixer.State(held).playing);
    EXPECT_DOUBLE_EQ(mixer.State(free).position, 20.0);
}

TEST_F(AudioMixerTest, WithoutAClipPlayDoesNothing) {
    VoiceHandle voice = mixer.CreateVoice();
    mixer.Play(voice);
    EXPECT_FALSE(mixer.State(voice).playing);
    // A clip with zero frames is treated like no clip at all.
    mixer.SetClip(voice, ConstantClip(0, 0.0f));
    mixer.Play(voice);
    EXPECT_FALSE(mixer.State(voice).playing);
}

TEST_F(AudioMixerTest, StaleHandlesDoNothingEvenWhenTheSlotIsReused) {
    VoiceHandle old = PlayClip(ConstantClip(1000, 1.0f));
    mixer.DestroyVoice(old);
    EXPECT_FALSE(mixer.IsAlive(old));
    VoiceHandle reused = PlayClip(ConstantClip(1000, 0.5f));
    // The test proves nothing unless the new voice took the old slot, so it stops here if the
    // indexes differ.
    ASSERT_EQ(reused.index, old.index);

    mixer.Stop(old);
    mixer.SetVolume(old, 0.0f);
    mixer.SetPosition(old, 500);
    mixer.DestroyVoice(old);
    EXPECT_FALSE(mixer.State(old).playing);

    EXPECT_TRUE(mixer.IsAlive(reused));
    VoiceState state = mixer.State(reused);
    EXPECT_TRUE(state.playing);
    // Position 0 and the 0.5 sample below show that the stale SetPosition and SetVolume calls did
    // not reach the slot's new owner.
    EXPECT_EQ(state.position, 0.0);
    EXPECT_FLOAT_EQ(MixLeft(1)[0], 0.5f);
    EXPECT_EQ(mixer.LiveVoices(), 1);

    EXPECT_FALSE(mixer.State(VoiceHandle{}).playing);
}

// The third request on a two-voice mixer fails with one warning; destroying a voice frees its slot
// for the next request.
TEST_F(AudioMixerTest, FullPoolGivesAnInvalidHandleAndAWarning) {
    auto capture = std::make_shared<CaptureLogSink>();
    Log::AddSink(capture);
    AudioMixer small(kRate, 2);
    EXPECT_TRUE(small.CreateVoice().IsValid());
    VoiceHandle second = small.CreateVoice();
    EXPECT_TRUE(second.IsValid());
    EXPECT_FALSE(small.CreateVoice().IsValid());
    EXPECT_EQ(capture->Count(LogLevel::Warning, "voices are in use"), 1);
    small.DestroyVoice(second);
    EXPECT_TRUE(small.CreateVoice().IsValid());
    Log::RemoveSink(capture);
}

// Mono output averages the pair, (0.2 + 0.6) / 2 = 0.4. Four-channel output gets the pair in its
// first two channels and zeros in the rest. The clip has two frames, one for each Mix call.
TEST_F(AudioMixerTest, ChannelLayouts) {
    auto stereo = std::make_shared<AudioClip>("stereo", kRate, 2, std::vector<float>{0.2f, 0.6f, 0.2f, 0.6f});
    PlayClip(stereo);

    float mono[1] = {};
    mixer.Mix(mono, 1, 1);
    EXPECT_FLOAT_EQ(mono[0], 0.4f);

    float quad[4] = {9, 9, 9, 9};
    mixer.Mix(quad, 1, 4);
    EXPECT_FLOAT_EQ(quad[0], 0.2f);
    EXPECT_FLOAT_EQ(quad[1], 0.6f);
    EXPECT_EQ(quad[2], 0.0f);
    EXPECT_EQ(quad[3], 0.0f);
}

TEST_F(AudioMixerTest, AdvanceMovesSoundingVoicesWithoutOutput) {
    VoiceHandle once = PlayClip(ConstantClip(100, 1.0f));
    VoiceHandle looped = PlayClip(ConstantClip(100, 1.0f), 1.0f, true);
    VoiceHandle paused = PlayClip(ConstantClip(100, 1.0f));
    mixer.Pause(paused);
    mixer.SetPitch(looped, 2.0f);

    mixer.Advance(60);
    EXPECT_DOUBLE_EQ(mixer.State(once).position, 60.0);
    // At pitch 2, 60 output frames cover 120 clip frames, which wrap to 20.
    EXPECT_DOUBLE_EQ(mixer.State(looped).position, 20.0);
    EXPECT_EQ(mixer.State(paused).position, 0.0);

    // This brings the one-shot to exactly 100 frames, the clip's length, and reaching the length
    // already ends it.
    mixer.Advance(40);
    EXPECT_FALSE(mixer.State(once).playing);
    EXPECT_TRUE(mixer.State(looped).playing);
    EXPECT_TRUE(mixer.State(paused).paused);
}

}  // namespace
}  // namespace engine
