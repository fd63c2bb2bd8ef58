#pragma once

#include "engine/audio/AudioBackend.h"

namespace engine::internal {

// No device: each Advance moves every sounding voice on by that much time at the mixer's output rate,
// so playback ends on schedule headless and code waiting for a clip's end works. Main thread only.
class NullAudioBackend final : public AudioBackend {
public:
    explicit NullAudioBackend(AudioMixer& mixer) : _mixer(mixer) {}

    const char* Name() const override { return "null"; }
    bool HasDevice() const override { return false; }
    int SampleRate() const override;
    int Channels() const override { return 2; }
    void Advance(double seconds) override;  // negative or zero: nothing

private:
    AudioMixer& _mixer;
    double _pendingFrames = 0;  // fraction of a frame carried to the next Advance
};

}  // namespace engine::internal
