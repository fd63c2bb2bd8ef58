/*
 * Tests a single voice, the object that owns one slot in a shared mixer, with a null backend as
 * its clock. Frames advances that backend in steps of 1/60 s, the backend moves the mixer, and the
 * voice reports the result in seconds or samples. The tests cover playback, pausing, settings and
 * the lifetime of slot and mixer. A last test drives the backend directly to check its handling of
 * partial frames.
 */
#include "engine/audio/AudioVoice.h"

#include "engine/audio/internal/NullAudioBackend.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace engine {
namespace {

// Voices driven headless: time passes only through the null backend.
class AudioVoiceTest : public ::testing::Test {
protected:
    static std::shared_ptr<const AudioClip> Clip(double seconds) {
        auto frames = static_cast<size_t>(seconds * AudioClip::kDefaultSampleRate);
        return std::make_shared<AudioClip>("tone", AudioClip::kDefaultSampleRate, 1,
                                           std::vector<float>(frames, 0.1f));
    }

    // One step is 800 samples at 48000 Hz, so whole steps land on whole samples.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) backend.Advance(1.0 / 60.0);
    }

    std::shared_ptr<AudioMixer> mixer = std::make_shared<AudioMixer>();
    // The backend is built on the mixer above, so the mixer has to be declared first; it is then
    // also destroyed last.
    internal::NullAudioBackend backend{*mixer};
};

// The one-second clip takes 60 steps. It still plays after 59 and ends on the 60th, when it also
// rewinds to 0.
TEST_F(AudioVoiceTest, OneShotPlaysToItsEndOnSimulatedTime) {
    AudioVoice voice(mixer);
    voice.SetClip(Clip(1.0));
    voice.Play();
    Frames(30);
    EXPECT_TRUE(voice.IsPlaying());
    EXPECT_DOUBLE_EQ(voice.Time(), 0.5);
    EXPECT_EQ(voice.TimeSamples(), 24000);
    Frames(29);
    EXPECT_TRUE(voice.IsPlaying());
    Frames(1);
    EXPECT_FALSE(voice.IsPlaying());
    EXPECT_EQ(voice.Time(), 0.0);
    EXPECT_EQ(voice.TimeSamples(), 0);
}

TEST_F(AudioVoiceTest, LoopingVoiceWrapsAndSwitchingLoopOffEndsItAtThePassEnd) {
    AudioVoice voice(mixer);
    voice.SetClip(Clip(0.5));
    voice.SetLoop(true);
    voice.Play();
    Frames(45);  // 0.75 s
    EXPECT_TRUE(voice.IsPlaying());
    // 0.75 s into a 0.5 s loop is 0.25 s into the second pass. With looping off, the remaining
    // 0.25 s take the 15 steps below.
    EXPECT_NEAR(voice.Time(), 0.25, 1e-9);
    voice.SetLoop(false);
    Frames(15);
    EXPECT_FALSE(voice.IsPlaying());
}

TEST_F(AudioVoiceTest, PausedVoiceIsNotPlayingButKeepsItsTime) {
    AudioVoice voice(mixer);
    voice.SetClip(Clip(1.0));
    voice.Play();
    Frames(12);
    voice.Pause();
    Frames(120);
    // A paused voice reports that it is not playing, unlike the mixer's own state, where playing
    // stays true during a pause.
    EXPECT_FALSE(voice.IsPlaying());
    EXPECT_TRUE(voice.IsPaused());
    EXPECT_GT(voice.TimeSamples(), 0);
    EXPECT_DOUBLE_EQ(voice.Time(), 0.2);
    voice.UnPause();
    EXPECT_TRUE(voice.IsPlaying());
    // 12 steps were played before the pause, so 48 more complete the 60; the 120 paused steps
    // don't count.
    Frames(48);
    EXPECT_FALSE(voice.IsPlaying());
}

TEST_F(AudioVoiceTest, TimeSetBeforePlayIsWhereItStartsAndPitchShortensThePlay) {
    AudioVoice voice(mixer);
    voice.SetClip(Clip(2.0));
    // Setting the time works on a voice that isn't playing, and Play keeps it. From 1.5 s, the
    // last 0.5 s at pitch 2 take 0.25 s.
    voice.SetTime(1.5);
    voice.SetPitch(2.0f);
    voice.Play();
    EXPECT_DOUBLE_EQ(voice.Time(), 1.5);
    Frames(15);  // 0.25 s at double speed reaches the end
    EXPECT_FALSE(voice.IsPlaying());
    EXPECT_FLOAT_EQ(voice.Pitch(), 2.0f);
}

TEST_F(AudioVoiceTest, StopRewindsAndANewClipStopsPlayback) {
    AudioVoice voice(mixer);
    voice.SetClip(Clip(1.0));
    voice.Play();
    Frames(10);
    voice.Stop();
    EXPECT_FALSE(voice.IsPlaying());
    EXPECT_EQ(voice.Time(), 0.0);

    voice.Play();
    Frames(10);
    // A new clip ends the current playback and does not start by itself.
    voice.SetClip(Clip(3.0));
    EXPECT_FALSE(voice.IsPlaying());
    EXPECT_DOUBLE_EQ(voice.ClipLength(), 3.0);
}

TEST_F(AudioVoiceTest, SettingsReadBackAndVolumeIsClamped) {
    AudioVoice voice(mixer);
    voice.SetVolume(1.7f);
    voice.SetMute(true);
    voice.SetIgnoreListenerPause(true);
    EXPECT_EQ(voice.Volume(), 1.0f);
    voice.SetVolume(-0.5f);
    EXPECT_EQ(voice.Volume(), 0.0f);
    EXPECT_TRUE(voice.Mute());
    EXPECT_TRUE(voice.IgnoreListenerPause());
    EXPECT_EQ(voice.ClipLength(), 0.0);
    // Play without a clip is allowed and leaves the voice stopped.
    voice.Play();
    EXPECT_FALSE(voice.IsPlaying());
}

TEST_F(AudioVoiceTest, VoiceReturnsItsMixerSlotAndOutlivesNoMixer) {
    {
        AudioVoice first(mixer);
        AudioVoice second(mixer);
        EXPECT_EQ(mixer->LiveVoices(), 2);
    }
    EXPECT_EQ(mixer->LiveVoices(), 0);

    // A weak pointer watches the mixer without keeping it alive.
    std::weak_ptr<AudioMixer> watched;
    {
        auto own = std::make_shared<AudioMixer>();
        watched = own;
        AudioVoice voice(own);
        // The voice now holds the last owning reference, so the mixer lives until the voice is
        // destroyed at the end of the block.
        own.reset();
        EXPECT_FALSE(watched.expired());
        voice.Play();
    }
    EXPECT_TRUE(watched.expired());
}

TEST(NullAudioBackend, CarriesFractionsOfAFrameBetweenSteps) {
    AudioMixer mixer(1000);
    internal::NullAudioBackend backend(mixer);
    VoiceHandle voice = mixer.CreateVoice();
    mixer.SetClip(voice, std::make_shared<AudioClip>("tone", 1000, 1, std::vector<float>(100, 0.1f)));
    mixer.Play(voice);
    // At 1000 Hz a step of 0.00025 s is 0.25 frames. Dropping the fraction in each call would
    // leave the voice at 0; carrying it over gives one whole frame after four calls.
    for (int i = 0; i < 4; ++i) backend.Advance(0.00025);  // a quarter frame each
    EXPECT_DOUBLE_EQ(mixer.State(voice).position, 1.0);
    // Negative and zero steps must neither rewind the voice nor move it on.
    backend.Advance(-1.0);
    backend.Advance(0.0);
    EXPECT_DOUBLE_EQ(mixer.State(voice).position, 1.0);
    EXPECT_FALSE(backend.HasDevice());
    EXPECT_EQ(backend.SampleRate(), 1000);
}

}  // namespace
}  // namespace engine
