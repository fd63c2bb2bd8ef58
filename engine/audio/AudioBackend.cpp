/*
 * Picks the backend that drives the mixer: the SDL device if it is wanted and opens, otherwise the
 * null backend.
 */
#include "engine/audio/AudioBackend.h"

#include "engine/audio/internal/NullAudioBackend.h"
#include "engine/audio/internal/SdlAudioBackend.h"
#include "engine/runtime/Log.h"

namespace engine {

std::unique_ptr<AudioBackend> CreateAudioBackend(AudioOutput output, AudioMixer& mixer) {
    if (output == AudioOutput::Device) {
        std::string error;
        if (auto device = internal::SdlAudioBackend::Open(mixer, error)) {
            Log::Info(Log::Format("Audio: playing through the SDL device at {0} Hz, {1} channels",
                                  device->SampleRate(), device->Channels()));
            return device;
        }
        Log::Warning(
            Log::Format("Audio: no sound device could be opened ({0}); playing silently. Check the "
                        "sound server or set SDL_AUDIODRIVER",
                        error));
    }
    // Reached both when no device was asked for and when opening one failed, so callers get a
    // working backend either way and need no null check.
    return std::make_unique<internal::NullAudioBackend>(mixer);
}

}  // namespace engine
