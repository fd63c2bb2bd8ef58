#pragma once

#include <array>
#include <cmath>

namespace content {

// One synthesised note: a few harmonics under an attack-decay-sustain-release envelope, with an
// optional pitch glide, vibrato and tremolo. Times in seconds, frequencies in Hz.
struct Tone {
    double start = 0;   // from the start of the buffer
    double hold = 0.1;  // from the start to the release
    float frequency = 440;
    float glideTo = 0;      // reached at the end of the hold (exponential glide); 0 keeps the pitch
    float gain = 0.5f;      // peak amplitude
    float pan = 0;          // -1 left, 0 centre, 1 right (stereo buffers only)
    float attack = 0.005f;  // linear rise to the peak
    float decay = 0.1f;     // time constant of the fall from the peak to the sustain level
    float sustain = 0.7f;   // level held until the release, 0..1 of the peak
    float release = 0.15f;  // fall from the release level to silence
    std::array<float, 6> harmonics{1, 0, 0, 0, 0, 0};  // amplitudes of harmonics 1..6
    float harmonicDecay = 0;  // per second: harmonic n fades (n - 1) times this much faster (mallets)
    float vibratoDepth = 0;   // semitones
    float vibratoRate = 5.5f;
    float vibratoDelay = 0.12f;  // vibrato fades in after this
    float tremoloDepth = 0;      // 0..1 of the amplitude
    float tremoloRate = 0;
};

// Equal-tempered pitch of MIDI note `note` (69 is A4 at 440 Hz).
inline float NoteFrequency(int note) {
    return 440.0f * std::exp2(static_cast<float>(note - 69) / 12.0f);
}

}  // namespace content
