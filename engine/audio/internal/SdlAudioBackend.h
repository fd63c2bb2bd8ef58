#pragma once

#include "engine/audio/AudioBackend.h"

#include <SDL2/SDL_audio.h>

#include <memory>
#include <string>

namespace engine::internal {

// Plays the mixer through an SDL2 audio device: SDL calls the mixer from its audio thread, in blocks
// of about 21 ms of 32-bit float stereo at the mixer's rate (SDL may choose another rate or layout;
// the mixer adapts).
class SdlAudioBackend final : public AudioBackend {
public:
    // Opens the default output device and starts it; null, with the reason in `error`, when SDL has
    // no audio driver or no device opens. The mixer must outlive the backend.
    static std::unique_ptr<SdlAudioBackend> Open(AudioMixer& mixer, std::string& error);
    ~SdlAudioBackend() override;

    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    const char* Name() const override { return "sdl"; }
    bool HasDevice() const override { return true; }
    int SampleRate() const override { return _spec.freq; }
    int Channels() const override { return _spec.channels; }
    void Advance(double seconds) override { (void)seconds; }  // the device keeps its own clock

private:
    explicit SdlAudioBackend(AudioMixer& mixer) : _mixer(mixer) {}
    bool OpenDevice(std::string& error);
    static void SDLCALL Fill(void* userdata, Uint8* stream, int bytes);

    AudioMixer& _mixer;
    bool _subsystemStarted = false;
    SDL_AudioDeviceID _device = 0;
    SDL_AudioSpec _spec{};
};

}  // namespace engine::internal
