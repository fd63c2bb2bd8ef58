#pragma once

#include "content/sound/NoiseBurst.h"
#include "content/sound/SpeechKey.h"
#include "content/sound/Tone.h"
#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace content {

// Where sounds are synthesised: interleaved float frames at 48 kHz, mono or stereo. A looping buffer
// wraps whatever runs past its end back to its start, so a tune loops without a seam.
class SampleBuffer {
public:
    static constexpr int kRate = engine::AudioClip::kDefaultSampleRate;

    SampleBuffer(double seconds, int channels, bool looping = false);

    int Channels() const { return _channels; }
    int64_t Frames() const { return _frames; }
    bool Looping() const { return _looping; }
    const std::vector<float>& Samples() const { return _samples; }

    void AddTone(const Tone& tone);
    void AddNoise(const NoiseBurst& noise);
    // A formant voice along `keys` (ordered by time), starting at `start` seconds.
    void AddSpeech(std::span<const SpeechKey> keys, double start, float gain);
    // Mixes `other` in at `start` seconds, scaled by `gain` (mono goes to both sides, stereo is averaged
    // into mono).
    void Mix(const SampleBuffer& other, double start, float gain);
    // Feedback echo: repeats every `delay` seconds, each `feedback` times the last, added at `mix`.
    // Stereo echoes alternate between the sides.
    void AddEcho(double delay, float feedback, float mix);

    float Peak() const;  // largest magnitude
    // Scales so the peak is `peak`; a silent buffer stays silent.
    void Normalise(float peak);
    // One-shots: drops a silent tail, then fades both ends to exactly zero (raised cosine, seconds).
    void FinishOneShot(double fadeIn = 0.002, double fadeOut = 0.01);

    // Hands the samples over to a new clip; the buffer is empty afterwards.
    std::shared_ptr<const engine::AudioClip> ToClip(std::string name) &&;

private:
    // Where frame `frame` is stored: wrapped into a looping buffer; -1 outside a one-shot.
    int64_t Wrap(int64_t frame) const;
    void Write(int64_t frame, float left, float right);

    int _channels;
    int64_t _frames;
    bool _looping;
    std::vector<float> _samples;
};

}  // namespace content
