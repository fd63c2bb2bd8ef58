/*
 * Checks how the audio system picks its backend, publishes itself as the current system and
 * connects voices and the listener to its mixer. By default it runs without a device and time
 * moves through Advance; when a device is asked for, the SDL driver named in the environment
 * decides whether one opens. Tests set that variable through a guard, and a capturing log sink
 * lets them count warnings.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioVoice.h"
#include "engine/runtime/Log.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
namespace {

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : _name(name) {
        // The value is copied because setenv may invalidate the pointer from getenv.
        if (const char* old = std::getenv(name)) _old = old;
        setenv(name, value, 1);
    }
    ~ScopedEnv() {
        // An unset variable is removed again, not left as an empty string; the optional keeps
        // those two cases apart.
        if (_old) {
            setenv(_name.c_str(), _old->c_str(), 1);
        } else {
            unsetenv(_name.c_str());
        }
    }

private:
    std::string _name;
    std::optional<std::string> _old;
};

class AudioSystemTest : public ::testing::Test {
protected:
    void SetUp() override { Log::AddSink(capture); }
    void TearDown() override { Log::RemoveSink(capture); }

    // The same pointer is used to add and to remove the sink, so it must stay unchanged during a
    // test.
    std::shared_ptr<CaptureLogSink> capture = std::make_shared<CaptureLogSink>();
};

TEST_F(AudioSystemTest, HeadlessSystemIsCurrentAndAdvancesItsVoices) {
    EXPECT_EQ(AudioSystem::Current(), nullptr);
    {
        AudioSystem system;
        EXPECT_EQ(AudioSystem::Current(), &system);
        EXPECT_STREQ(system.Backend().Name(), "null");
        // Declared after the system, so the voice is destroyed first when the block ends.
        AudioVoice voice(system.SharedMixer());
        // 4800 frames at 48000 Hz last 0.1 s, so two steps of 0.05 s play the clip to its end.
        voice.SetClip(std::make_shared<AudioClip>("tone", 48000, 1, std::vector<float>(4800, 0.1f)));
        voice.Play();
        system.Advance(0.05);
        EXPECT_DOUBLE_EQ(voice.Time(), 0.05);
        system.Advance(0.05);
        EXPECT_FALSE(voice.IsPlaying());
    }
    EXPECT_EQ(AudioSystem::Current(), nullptr);
}

TEST_F(AudioSystemTest, DeviceRequestWithoutADriverFallsBackToSilentPlayback) {
    // The guard comes before the system: the variable must be set when the device is opened, and
    // is restored after the system is gone.
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    AudioSystem system(AudioSystemDef{.output = AudioOutput::Device});
    EXPECT_FALSE(system.Backend().HasDevice());
    EXPECT_EQ(capture->Count(LogLevel::Warning, "no sound device could be opened"), 1);
}

TEST_F(AudioSystemTest, DeviceBackendFeedsTheMixerFromSdl) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    AudioSystem system(AudioSystemDef{.output = AudioOutput::Device, .sampleRate = 44100});
    ASSERT_TRUE(system.Backend().HasDevice()) << "SDL's dummy driver should always open";
    EXPECT_STREQ(system.Backend().Name(), "sdl");
    // Compared with the backend's rate, not with the requested 44100, since what matters is that
    // mixer and backend agree.
    EXPECT_EQ(system.Mixer().OutputRate(), system.Backend().SampleRate());
    AudioVoice voice(system.SharedMixer());
    voice.SetClip(std::make_shared<AudioClip>("tone", 48000, 1, std::vector<float>(480, 0.1f)));
    // The clip is just 10 ms long; looping keeps the voice playing however much the device has
    // already pulled.
    voice.SetLoop(true);
    voice.Play();
    EXPECT_TRUE(voice.IsPlaying());
}

// Without a current system the volume reads 1 and a pause request is dropped. With one, both
// settings go to its mixer and read back from there.
TEST_F(AudioSystemTest, ListenerDrivesTheCurrentMixer) {
    EXPECT_EQ(AudioListener::Volume(), 1.0f);
    AudioListener::SetPause(true);
    EXPECT_FALSE(AudioListener::Pause());

    AudioSystem system;
    AudioListener::SetVolume(0.3f);
    AudioListener::SetPause(true);
    EXPECT_FLOAT_EQ(system.Mixer().MasterVolume(), 0.3f);
    EXPECT_TRUE(system.Mixer().ListenerPaused());
    EXPECT_FLOAT_EQ(AudioListener::Volume(), 0.3f);
    EXPECT_TRUE(AudioListener::Pause());
}

}  // namespace
}  // namespace engine
