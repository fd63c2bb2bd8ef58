#pragma once

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioMixer.h"
#include "engine/runtime/FrameLoop.h"

#include <memory>

namespace engine {

struct AudioSystemDef {
    AudioOutput output = AudioOutput::None;
    int sampleRate = AudioClip::kDefaultSampleRate;  // asked of the device; it may choose another
    int voices = AudioMixer::kDefaultVoices;
};

// The game's sound service: the mixer, the backend that drives it and the clips the game loads by
// path. Made once at start-up by the driver; while it lives it is Current(), so audio sources and
// AudioListener find it, and it advances the backend at the start of every frame of the frame loop
// by the frame's unscaled time (sound ignores the time scale). Main thread.
class AudioSystem {
public:
    explicit AudioSystem(const AudioSystemDef& def = {});
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // The system made last, while it lives; null before and after.
    static AudioSystem* Current();

    AudioMixer& Mixer() { return *_mixer; }
    const std::shared_ptr<AudioMixer>& SharedMixer() const { return _mixer; }
    AudioBackend& Backend() { return *_backend; }
    AudioClipLibrary& Clips() { return _clips; }

    // Moves playback on by `seconds` where no device does (the frame loop calls this itself).
    void Advance(double seconds) { _backend->Advance(seconds); }

private:
    std::shared_ptr<AudioMixer> _mixer;
    std::unique_ptr<AudioBackend> _backend;
    AudioClipLibrary _clips;
    SystemId _frameSystem;
};

}  // namespace engine
