#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// A sound held in memory as interleaved float samples in -1..1. Immutable once made, so one clip can
// be shared by any number of voices and read by the audio thread without locking.
class AudioClip {
public:
    static constexpr int kDefaultSampleRate = 48000;

    // `samples` holds frames × `channels` values (1 or 2 channels); a trailing partial frame is dropped.
    AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples);

    const std::string& Name() const { return _name; }
    int SampleRate() const { return _sampleRate; }  // frames per second
    int Channels() const { return _channels; }      // 1 (mono) or 2 (stereo, left first)
    int64_t Frames() const { return _frames; }      // samples per channel
    double Length() const;                          // seconds at pitch 1
    const std::vector<float>& Samples() const { return _samples; }

private:
    std::string _name;
    int _sampleRate;
    int _channels;
    int64_t _frames;
    std::vector<float> _samples;
};

}  // namespace engine
