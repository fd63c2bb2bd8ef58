#pragma once

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioMixer.h"

#include <memory>

namespace engine {

struct AudioSystemDef {
    AudioOutput output = AudioOutput::None;
    int sampleRate = AudioClip::kDefaultSampleRate;  // asked of the device; it may choose another
    int voices = AudioMixer::kDefaultVoices;
};

// The game's sound service: the mixer, the backend that drives it and the clips the game loads by
// path. Made once at start-up by the driver; while it lives it is Current(), so audio sources and
// AudioListener find it. Main thread.
class AudioSystem {
public:
    explicit AudioSystem(const AudioSystemDef& def = {});
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // The live system made last, or null.
    static AudioSystem* Current();

    AudioMixer& Mixer() { return *_mixer; }
    const std::shared_ptr<AudioMixer>& SharedMixer() const { return _mixer; }
    AudioBackend& Backend() { return *_backend; }
    AudioClipLibrary& Clips() { return _clips; }

    // Call once a frame with the unscaled seconds since the last frame; sound ignores the time scale.
    void Advance(double seconds) { _backend->Advance(seconds); }

private:
    std::shared_ptr<AudioMixer> _mixer;
    std::unique_ptr<AudioBackend> _backend;
    AudioClipLibrary _clips;
    AudioSystem* _previous;
};

}  // namespace engine
