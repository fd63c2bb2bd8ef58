/*
 * Tests the audio source component inside a simulated game: objects are spawned, frames are run,
 * and playback is read back through the source. RunFrames moves the audio system along with the
 * game, so 30 frames are half a second of sound. The fixture owns that system in an optional,
 * which lets one test remove it and see how a source behaves without it. The tests cover starting,
 * enabling, listener pause and the described state.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/testing/EngineFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <vector>

namespace engine {
namespace {

// The frame count is seconds times the default rate, cut to a whole number.
std::shared_ptr<const AudioClip> Clip(double seconds) {
    auto frames = static_cast<size_t>(seconds * AudioClip::kDefaultSampleRate);
    return std::make_shared<AudioClip>("chime", AudioClip::kDefaultSampleRate, 1,
                                       std::vector<float>(frames, 0.1f));
}

// Waits for its source's clip to end, as game code waiting on a sound does.
class Listener : public Component {
public:
    // The condition is polled through a raw pointer, so the source must outlive the wait. The
    // frame number is stored only once IsPlaying turns false.
    Routine WaitForEnd(AudioSource* source) {
        co_await WaitWhile([source] { return source->IsPlaying(); });
        endedAt = Time::FrameCount();
    }
    // Empty until the wait is over, which tells "not finished" apart from a wait that ended on
    // frame 0.
    std::optional<int64_t> endedAt;
};

// Sources on the headless driver: the audio system advances with each simulated frame.
class AudioSourceTest : public test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Built after the engine is set up and destroyed before it is torn down, so the audio
        // system lives wholly inside the engine's lifetime.
        audio.emplace();
    }
    void TearDown() override {
        audio.reset();
        EngineFixture::TearDown();
    }

    // Play on awake is switched off before a frame has run, so the source stays quiet until a test
    // calls Play.
    AudioSource* QuietSource(std::shared_ptr<const AudioClip> clip) {
        auto* source = SpawnWith<AudioSource>("Source");
        source->SetPlayOnAwake(false);
        source->SetClip(std::move(clip));
        return source;
    }

    std::optional<AudioSystem> audio;
};

TEST_F(AudioSourceTest, OneShotEndsOnSimulatedTimeAndAWaitingRoutineGoesOn) {
    AudioSource* source = QuietSource(Clip(0.5));
    auto* listener = source->GetGameObject()->AddComponent<Listener>();
    source->Play();
    listener->StartRoutine(listener->WaitForEnd(source));
    // 15 frames of 1/60 s are 0.25 s, half of the clip. The next 15 reach its end, and the waiting
    // routine must have gone on within those same frames.
    RunFrames(15);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->Time(), 0.25, 1e-9);
    RunFrames(15);
    EXPECT_FALSE(source->IsPlaying());
    ASSERT_TRUE(listener->endedAt.has_value());
    EXPECT_EQ(source->Time(), 0.0);
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysWhenTheSourceStartsAndOnEachEnable) {
    auto* source = SpawnWith<AudioSource>("Music");
    source->SetClip(Clip(2.0));
    source->SetLoop(true);
    // Spawning alone does not start playback; that takes the first frame.
    EXPECT_FALSE(source->IsPlaying());
    RunFrames(1);
    EXPECT_TRUE(source->IsPlaying());

    // Deactivating the object stops and rewinds the source rather than pausing it. Activating it
    // again starts playback at once, with no frame in between.
    source->GetGameObject()->SetActive(false);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(source->Time(), 0.0);
    source->GetGameObject()->SetActive(true);
    EXPECT_TRUE(source->IsPlaying());
}

TEST_F(AudioSourceTest, DisabledSourceRefusesToPlayWithAWarning) {
    AudioSource* source = QuietSource(Clip(1.0));
    source->SetEnabled(false);
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
    // The refusal is logged once, so a silent source can be traced to its disabled state.
    EXPECT_EQ(Logged().Count(LogLevel::Warning, "cannot play a disabled audio source"), 1);
}

TEST_F(AudioSourceTest, ListenerPauseHoldsSourcesThatDoNotIgnoreIt) {
    AudioSource* held = QuietSource(Clip(1.0));
    AudioSource* menu = QuietSource(Clip(1.0));
    menu->SetIgnoreListenerPause(true);
    held->Play();
    menu->Play();
    AudioListener::SetPause(true);
    RunFrames(30);
    // A source held by the listener still counts as playing, though its time stays at 0.
    EXPECT_TRUE(held->IsPlaying());
    EXPECT_EQ(held->Time(), 0.0);
    EXPECT_NEAR(menu->Time(), 0.5, 1e-9);
    AudioListener::SetPause(false);
}

TEST_F(AudioSourceTest, DescribeGivesTheReadableState) {
    AudioSource* source = QuietSource(Clip(1.0));
    source->SetVolume(0.5f);
    source->SetLoop(true);
    source->Play();
    RunFrames(6);
    nlohmann::json state;
    source->Describe(state);
    EXPECT_EQ(state["clip"], "chime");
    EXPECT_EQ(state["playing"], true);
    EXPECT_EQ(state["paused"], false);
    // Six frames of 1/60 s make 0.1 s.
    EXPECT_NEAR(state["time"].get<double>(), 0.1, 1e-9);
    // 0.5 has an exact binary form, so the float volume can be compared for equality after it
    // becomes a JSON number.
    EXPECT_EQ(state["volume"], 0.5);
    EXPECT_EQ(state["loop"], true);
    EXPECT_EQ(state["mute"], false);
}

TEST_F(AudioSourceTest, WithoutAnAudioSystemASourceKeepsItsSettingsAndStaysSilent) {
    // The system goes before the source is created, so the source never has one to play through.
    // Settings must still read back, and Play must be harmless.
    audio.reset();
    AudioSource* source = QuietSource(Clip(1.0));
    source->SetVolume(0.25f);
    source->SetLoop(true);
    source->Play();
    RunFrames(3);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_FLOAT_EQ(source->Volume(), 0.25f);
    EXPECT_TRUE(source->Loop());
    EXPECT_DOUBLE_EQ(source->Clip()->Length(), 1.0);
}

}  // namespace
}  // namespace engine
