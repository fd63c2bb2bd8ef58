/*
 * Drives the mixer from an SDL output device. Open builds the backend and starts the device, after
 * which SDL calls Fill whenever it needs samples, and Fill has the mixer write straight into SDL's
 * buffer. The callback holds a raw pointer to the backend, so the device must be closed before the
 * object goes away.
 */
#include "engine/audio/internal/SdlAudioBackend.h"

#include "engine/audio/AudioMixer.h"

#include <SDL2/SDL.h>

namespace engine::internal {
namespace {

constexpr Uint16 kBufferFrames = 1024;

}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(AudioMixer& mixer, std::string& error) {
    std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend(mixer));
    // On failure the destructor undoes whatever had been started.
    if (!backend->OpenDevice(error)) return nullptr;
    return backend;
}

bool SdlAudioBackend::OpenDevice(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return false;
    }
    _subsystemStarted = true;
    SDL_AudioSpec want{};
    want.freq = _mixer.OutputRate();
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = kBufferFrames;
    want.callback = &SdlAudioBackend::Fill;
    want.userdata = this;
    // The device may change rate and channel count but not the sample format, so Fill can treat
    // the stream as floats; _spec receives what was granted.
    _device = SDL_OpenAudioDevice(nullptr, 0, &want, &_spec,
                                  SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (_device == 0) {
        error = SDL_GetError();
        return false;
    }
    // The device opens paused, so the callback cannot run before the rate and layout are known.
    _mixer.SetOutputRate(_spec.freq);
    SDL_PauseAudioDevice(_device, 0);
    return true;
}

SdlAudioBackend::~SdlAudioBackend() {
    if (_device != 0) SDL_CloseAudioDevice(_device);  // waits for a running callback to return
    if (_subsystemStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SDLCALL SdlAudioBackend::Fill(void* userdata, Uint8* stream, int bytes) {
    auto* backend = static_cast<SdlAudioBackend*>(userdata);
    int channels = backend->_spec.channels;
    // For stereo a frame is 8 bytes, so 8192 bytes make 1024 frames.
    int frames = bytes / static_cast<int>(sizeof(float) * static_cast<size_t>(channels));
    backend->_mixer.Mix(reinterpret_cast<float*>(stream), frames, channels);
}

}  // namespace engine::internal
