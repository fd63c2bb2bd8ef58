#pragma once

#include <cstdint>

namespace content {

enum class FilterMode { Lowpass, Bandpass, Highpass };

// A burst of filtered white noise (hats, claps, sibilants, the grain of a click). Times in seconds.
struct NoiseBurst {
    double start = 0;
    double length = 0.05;  // the last 5 ms always fade to silence
    float gain = 0.3f;
    float pan = 0;  // -1 left, 0 centre, 1 right (stereo buffers only)
    float attack = 0.001f;
    float decay = 0.03f;  // time constant of the fall after the attack
    FilterMode mode = FilterMode::Bandpass;
    float cutoff = 3000;  // Hz at the start
    float cutoffEnd = 0;  // Hz at the end (exponential sweep); 0 keeps the cutoff
    float q = 1.0f;       // resonance; 0.7 is flat
    uint32_t seed = 1;    // the same seed gives the same noise
};

}  // namespace content
