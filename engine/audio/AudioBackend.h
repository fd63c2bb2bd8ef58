#pragma once

#include <memory>

namespace engine {

class AudioMixer;

// Where mixed sound goes. Chosen once at start-up.
enum class AudioOutput {
    Device,  // the SDL2 audio device; falls back to None, with a log line, when none can be opened
    None,    // no device: play positions advance with the time given to Advance
};

// Drives an AudioMixer: a device pulls samples on its own thread, the null backend moves voices on
// by the time it is told has passed.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    virtual const char* Name() const = 0;  // "sdl" or "null"
    virtual bool HasDevice() const = 0;
    virtual int SampleRate() const = 0;  // output frames per second
    virtual int Channels() const = 0;    // output channels
    // Call once a frame with the real (or simulated) seconds since the last call. A device keeps its
    // own clock and ignores it.
    virtual void Advance(double seconds) = 0;
};

// The backend for `output` driving `mixer`; a Device request that fails logs why and gives the null
// backend. The mixer must outlive the backend.
std::unique_ptr<AudioBackend> CreateAudioBackend(AudioOutput output, AudioMixer& mixer);

}  // namespace engine
