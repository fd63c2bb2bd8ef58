#pragma once

namespace content {

// A point on the path of a synthesised voice; the voice glides between consecutive points.
struct SpeechKey {
    double time = 0;    // seconds from the start of the phrase
    float pitch = 250;  // Hz of the voice
    float level = 0;    // 0..1
    float f1 = 500;     // formant centres in Hz: together they make the vowel
    float f2 = 1500;
    float f3 = 2500;
};

}  // namespace content
