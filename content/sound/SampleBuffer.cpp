/*
 * Synthesises sound into a buffer of interleaved float samples and reworks the result. Tones,
 * noise bursts, formant speech and other buffers are each added on top of what is already there,
 * so sources can be layered before the whole buffer is processed. Positions outside the buffer go
 * through one rule: a looping buffer folds them back in, a one-shot drops them. Order matters for
 * the later steps: the echo repeats just what the buffer holds when it is called, and normalising
 * measures the peak at that moment. Converting to a clip gives the samples away and leaves the
 * buffer empty.
 */
#include "content/sound/SampleBuffer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace content {
namespace {

constexpr double kPhaseScale = 4294967296.0;  // one cycle of a 32-bit phase
constexpr float kSilence = 1e-4f;             // -80 dB

// Sine of a 32-bit phase (one cycle per 2^32): folded into a quarter cycle, then a short odd series
// (error below 3e-5). No tables and no branches, so loops over it vectorise.
inline float Sine(uint32_t phase) {
    // The signed cast turns the upper half of the phase range into negative turns: 3 * 2^30, three
    // quarters of a cycle, becomes -0.25.
    float turns = static_cast<float>(static_cast<int32_t>(phase)) * (1.0f / 4294967296.0f);  // -0.5..0.5
    // Folding uses the symmetry of the sine about its peak: 0.4 turns becomes 0.25 - |0.25 - 0.4|
    // = 0.1 turns, which has the same sine. The series then sees small angles, where so few terms
    // are enough.
    float folded = std::copysign(0.25f - std::fabs(0.25f - std::fabs(turns)), turns);        // -0.25..0.25
    float t = folded * static_cast<float>(2.0 * std::numbers::pi);
    float t2 = t * t;
    return t * (1.0f + t2 * (-1.0f / 6.0f + t2 * (1.0f / 120.0f + t2 * (-1.0f / 5040.0f))));
}

// Phase advance per frame. The clamp comes before the cast, so the result is at most 2^31 and
// fits; a negative frequency gives 0. A quarter of the sample rate gives 2^30.
inline uint32_t PhaseStep(double frequency) {
    return static_cast<uint32_t>(std::clamp(frequency / SampleBuffer::kRate, 0.0, 0.5) * kPhaseScale);
}

// Rounds to the nearest frame. A negative time gives a negative frame, which Wrap then folds or
// rejects.
int64_t ToFrames(double seconds) {
    return static_cast<int64_t>(std::llround(seconds * SampleBuffer::kRate));
}

// Equal-power pan gains.
std::array<float, 2> PanGains(float pan) {
    // Maps pan -1..1 to an angle of 0..pi/2. The factor sqrt(2) makes both gains 1 at the centre,
    // so a centred sound keeps its level; hard left gives about 1.414 and 0.
    double angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0) * std::numbers::pi / 4.0;
    return {static_cast<float>(std::cos(angle) * std::numbers::sqrt2),
            static_cast<float>(std::sin(angle) * std::numbers::sqrt2)};
}

// Topology-preserving state-variable filter; coefficients are refreshed at control rate.
class StateVariableFilter {
public:
    // Recomputes the coefficients but leaves the filter's memory alone, so a sounding filter can
    // be retuned without a restart. The clamp keeps the tangent finite, since it grows without
    // bound towards half the sample rate, and the floor on q keeps the division finite.
    void Tune(float cutoff, float q) {
        double g = std::tan(std::numbers::pi * std::clamp(cutoff, 20.0f, 0.45f * SampleBuffer::kRate) /
                            SampleBuffer::kRate);
        _k = 1.0f / std::max(q, 0.1f);
        _a1 = static_cast<float>(1.0 / (1.0 + g * (g + _k)));
        _a2 = static_cast<float>(g) * _a1;
        _a3 = static_cast<float>(g) * _a2;
    }

    // Advances the filter by one sample. The same step yields all three responses, and mode just
    // picks one. The bandpass output is not levelled: at the centre frequency its gain is about q,
    // so a sharper band is also a louder one.
    float Process(float input, FilterMode mode) {
        float v3 = input - _ic2;
        float v1 = _a1 * _ic1 + _a2 * v3;
        float v2 = _ic2 + _a2 * _ic1 + _a3 * v3;
        _ic1 = 2 * v1 - _ic1;
        _ic2 = 2 * v2 - _ic2;
        switch (mode) {
            case FilterMode::Lowpass:
                return v2;
            case FilterMode::Bandpass:
                return v1;
            case FilterMode::Highpass:
                return input - _k * v1 - v2;
        }
        return v2;
    }

private:
    // With the zeros set here the filter does not work yet, so callers run Tune before the first
    // Process.
    float _k = 1, _a1 = 0, _a2 = 0, _a3 = 0;
    // Memory carried from sample to sample; it has to be fed in order, without gaps.
    float _ic1 = 0, _ic2 = 0;
};

// Small, fast and deterministic: noise needs no better generator.
class NoiseSource {
public:
    // Zero is replaced because shifts and exclusive-ors of a zero state give zero again, so the
    // source would stay silent.
    explicit NoiseSource(uint32_t seed) : _state(seed == 0 ? 0x9e3779b9u : seed) {}
    float Next() {
        _state ^= _state << 13;
        _state ^= _state >> 17;
        _state ^= _state << 5;
        // Reads the state as a signed number and scales it to -1..1.
        return static_cast<float>(static_cast<int32_t>(_state)) * (1.0f / 2147483648.0f);
    }

private:
    uint32_t _state;
};

constexpr int kControlFrames = 32;      // filter and formant updates happen this often
constexpr int64_t kPrimingRepeats = 8;  // echo repeats run ahead of a loop's start

}  // namespace

// A channel count other than 2 becomes mono. There is at least one frame even for zero or negative
// seconds, so Wrap never divides by zero in a new buffer. The samples are sized from the frame and
// channel counts, so those members must be initialised first.
SampleBuffer::SampleBuffer(double seconds, int channels, bool looping)
    : _channels(channels == 2 ? 2 : 1),
      _frames(std::max<int64_t>(ToFrames(seconds), 1)),
      _looping(looping),
      _samples(static_cast<size_t>(_frames * _channels), 0.0f) {}

// Returns a valid frame index, or -1 when a one-shot has no such frame.
int64_t SampleBuffer::Wrap(int64_t frame) const {
    if (frame >= 0 && frame < _frames) return frame;
    if (!_looping) return -1;
    int64_t wrapped = frame % _frames;
    // The remainder keeps the sign of the frame: in a loop of 100 frames, frame -3 gives -3 and
    // then 97.
    return wrapped < 0 ? wrapped + _frames : wrapped;
}

// Adds one stereo frame to what is there. A mono buffer takes the average, so equal left and right
// values keep their level.
void SampleBuffer::Write(int64_t frame, float left, float right) {
    int64_t at = Wrap(frame);
    if (at < 0) return;
    if (_channels == 1) {
        _samples[static_cast<size_t>(at)] += 0.5f * (left + right);
    } else {
        _samples[static_cast<size_t>(2 * at)] += left;
        _samples[static_cast<size_t>(2 * at + 1)] += right;
    }
}

namespace {

constexpr int kBlock = 64;  // tones are rendered in blocks so the harmonic sums run independently

// out[i] = sum over h < Harmonics of (amplitude[h] + i * slope[h]) * sin((h + 1) * phase[i]).
template <int Harmonics>
void SumHarmonics(const uint32_t* phase, const float* amplitude, const float* slope, float* out, int count) {
    // Each pass depends on nothing from the previous one, so the loop can be vectorised. The first
    // harmonic takes no slope, because its fade factor is exactly 1.
    for (int i = 0; i < count; ++i) {
        float sine = Sine(phase[i]);
        float sample = amplitude[0] * sine;
        if constexpr (Harmonics > 1) {
            // Harmonic h + 1 from the two below it: sin((h + 1)x) = 2 cos(x) sin(hx) - sin((h - 1)x).
            float twiceCosine = 2.0f * Sine(phase[i] + (1u << 30));
            float below = 0;
            float current = sine;
            for (int h = 1; h < Harmonics; ++h) {
                float next = twiceCosine * current - below;
                below = current;
                current = next;
                sample += (amplitude[h] + static_cast<float>(i) * slope[h]) * next;
            }
        }
        out[i] = sample;
    }
}

using HarmonicSum = void (*)(const uint32_t*, const float*, const float*, float*, int);
// Indexed by harmonic count minus one, so it needs one entry for each count up to the size of the
// amplitude array in AddTone.
constexpr std::array<HarmonicSum, 6> kHarmonicSums{SumHarmonics<1>, SumHarmonics<2>, SumHarmonics<3>,
                                                   SumHarmonics<4>, SumHarmonics<5>, SumHarmonics<6>};

}  // namespace

// Works block by block: first the envelope levels, then the phases, then the harmonic sum, and
// last the product of levels and samples is added to the buffer. The release follows the hold, so
// the tone lasts hold plus release.
void SampleBuffer::AddTone(const Tone& tone) {
    const int64_t first = ToFrames(tone.start);
    const int64_t attackFrames = std::max<int64_t>(ToFrames(tone.attack), 1);
    const int64_t holdFrames = std::max<int64_t>(ToFrames(tone.hold), 1);
    const int64_t releaseFrames = std::max<int64_t>(ToFrames(tone.release), 1);
    const int64_t total = holdFrames + releaseFrames;
    int64_t at = Wrap(first);
    // A one-shot drops the whole tone when its start lies outside the buffer, even if later frames
    // would fall inside.
    if (at < 0) return;

    // Harmonics that would pass 0.45 of the sample rate anywhere on the glide are left out (no aliasing).
    const float topFrequency = std::max(tone.frequency, tone.glideTo);
    std::array<float, 6> amplitude{};
    std::array<float, 6> blockFade{};
    int harmonicCount = 0;
    for (int h = 0; h < 6; ++h) {
        // Harmonic index h fades h times as fast as index 1, and index 0 not at all. With a
        // harmonicDecay of 2, index 3 falls as exp(-6t), t in seconds.
        blockFade[static_cast<size_t>(h)] =
            static_cast<float>(std::exp(-tone.harmonicDecay * h * kBlock / kRate));
        if (tone.harmonics[static_cast<size_t>(h)] == 0 || topFrequency * (h + 1) > 0.45f * kRate) continue;
        amplitude[static_cast<size_t>(h)] = tone.harmonics[static_cast<size_t>(h)];
        // Counts up to the highest harmonic in use, gaps included: {1, 0, 0, 0.3, 0, 0} gives 4 if
        // none is too high, with the two silent ones computed at amplitude 0.
        harmonicCount = h + 1;
    }
    // Past this point the top frequency is at most 0.45 of the sample rate, which is why the phase
    // step below can be cast without a clamp.
    if (harmonicCount == 0) return;
    const HarmonicSum sumHarmonics = kHarmonicSums[static_cast<size_t>(harmonicCount - 1)];

    // Every curve is a power series, so within a block each sample is worked out on its own from the
    // block's start and a table of powers: no sample waits for the one before it. Blocks never cross
    // the end of the attack or of the hold.
    const float decayFactor = static_cast<float>(std::exp(-1.0 / (std::max(tone.decay, 0.001f) * kRate)));
    // The per-frame factor that falls to 0.001 of its start over the release.
    const float releaseFactor =
        static_cast<float>(std::exp(std::log(0.001) / static_cast<double>(releaseFrames)));
    // An equal ratio per frame, so pitch moves evenly in musical terms: from 115 to 46 Hz it
    // passes about 73 Hz halfway through the hold.
    const float glide = tone.glideTo > 0
                            ? static_cast<float>(std::pow(tone.glideTo / tone.frequency, 1.0 / holdFrames))
                            : 1.0f;
    // The extra entry is the factor for a full block, which carries a curve over to the start of
    // the next one.
    std::array<float, kBlock + 1> decayPowers;
    std::array<float, kBlock + 1> releasePowers;
    std::array<float, kBlock + 1> glidePowers;
    decayPowers[0] = releasePowers[0] = glidePowers[0] = 1.0f;
    for (size_t i = 1; i <= kBlock; ++i) {
        decayPowers[i] = decayPowers[i - 1] * decayFactor;
        releasePowers[i] = releasePowers[i - 1] * releaseFactor;
        glidePowers[i] = glidePowers[i - 1] * glide;
    }
    const float sustain = tone.sustain;
    const float inverseAttack = 1.0f / static_cast<float>(attackFrames);
    // Without glide or vibrato the phase is a plain multiple of the step, which needs no
    // sample-by-sample running sum.
    const bool steadyPitch = glide == 1.0f && tone.vibratoDepth == 0;
    const uint32_t steadyStep =
        static_cast<uint32_t>(tone.frequency / static_cast<double>(kRate) * kPhaseScale);
    // Depth is in semitones. For small depths 2^(d/12) is close to 1 + d * ln2 / 12, so 0.15
    // semitones becomes a swing of about 0.87 percent.
    const float vibratoScale = static_cast<float>(tone.vibratoDepth * std::numbers::ln2 / 12.0);
    const uint32_t vibratoStep = PhaseStep(tone.vibratoRate);
    const int64_t vibratoStart = ToFrames(tone.vibratoDelay);
    // The vibrato grows to full depth over 0.15 s once its delay has passed.
    const float vibratoRamp = 1.0f / static_cast<float>(std::max<int64_t>(ToFrames(0.15), 1));
    const uint32_t tremoloStep = PhaseStep(tone.tremoloRate);
    // In a mono buffer pan is ignored.
    const auto [panLeft, panRight] = PanGains(_channels == 2 ? tone.pan : 0.0f);

    std::array<uint32_t, kBlock> phases;
    std::array<float, kBlock> levels;
    std::array<float, kBlock> samples;
    std::array<float, 6> slope{};
    uint32_t phase = 0;
    float stepNow = static_cast<float>(steadyStep);
    float decayNow = 1.0f - sustain;  // decaying part of the level at the block's start
    float releaseNow = 0;             // release level at the block's start, over 0.999
    float level = 0;                  // the last level made, where the release starts from
    for (int64_t blockStart = 0; blockStart < total;) {
        const int64_t boundary = blockStart < attackFrames ? std::min(attackFrames, holdFrames)
                                 : blockStart < holdFrames ? holdFrames
                                                           : total;
        const int count = static_cast<int>(std::min<int64_t>(kBlock, boundary - blockStart));
        const bool holding = blockStart < holdFrames;
        // The first release factor is 1 - 0.001, so dividing by 0.999 makes the release begin
        // exactly at the last held level, without a jump.
        if (blockStart == holdFrames) releaseNow = level / 0.999f;
        const float gain = tone.gain;
        if (holding && blockStart < attackFrames) {
            const float from = static_cast<float>(blockStart) * inverseAttack;
            for (int i = 0; i < count; ++i)
                levels[static_cast<size_t>(i)] = from + static_cast<float>(i) * inverseAttack;
        } else if (holding) {
            for (int i = 0; i < count; ++i)
                levels[static_cast<size_t>(i)] = sustain + decayNow * decayPowers[static_cast<size_t>(i)];
        } else {
            // The exponential tail is shifted so that it lands exactly on zero.
            for (int i = 0; i < count; ++i)
                levels[static_cast<size_t>(i)] =
                    releaseNow * (releasePowers[static_cast<size_t>(i)] - 0.001f);
        }
        // Stored before gain and tremolo are applied, because the release levels pass through both
        // again.
        level = levels[static_cast<size_t>(count - 1)];
        for (int i = 0; i < count; ++i) levels[static_cast<size_t>(i)] *= gain;
        if (tremoloStep != 0) {
            for (int i = 0; i < count; ++i) {
                // The unsigned product wraps at 2^32, which is a whole number of cycles, so long
                // tones stay in phase. The factor below moves between 1 - depth and 1.
                uint32_t tremoloPhase = static_cast<uint32_t>(blockStart + i) * tremoloStep;
                levels[static_cast<size_t>(i)] *=
                    1.0f - tone.tremoloDepth * 0.5f * (1.0f - Sine(tremoloPhase));
            }
        }
        if (holding && blockStart >= attackFrames) decayNow *= decayPowers[static_cast<size_t>(count)];
        if (!holding) releaseNow *= releasePowers[static_cast<size_t>(count)];

        if (steadyPitch) {
            for (int i = 0; i < count; ++i)
                phases[static_cast<size_t>(i)] = phase + static_cast<uint32_t>(i) * steadyStep;
            phase += static_cast<uint32_t>(count) * steadyStep;
        } else {
            // The glide runs during the hold; afterwards stepNow keeps its final value, so the
            // release sounds at the target pitch.
            const bool gliding = holding && glide != 1.0f;
            for (int i = 0; i < count; ++i) {
                const int64_t n = blockStart + i;
                float rate = gliding ? stepNow * glidePowers[static_cast<size_t>(i)] : stepNow;
                if (vibratoScale != 0 && n >= vibratoStart) {
                    float amount = std::min(static_cast<float>(n - vibratoStart) * vibratoRamp, 1.0f);
                    rate *= 1.0f + vibratoScale * amount * Sine(static_cast<uint32_t>(n) * vibratoStep);
                }
                phases[static_cast<size_t>(i)] = phase;
                phase += static_cast<uint32_t>(rate);
            }
            if (gliding) stepNow *= glidePowers[static_cast<size_t>(count)];
        }

        // Upper harmonics fade along a straight line across the block.
        for (int h = 1; h < harmonicCount; ++h) {
            float end = amplitude[static_cast<size_t>(h)] * blockFade[static_cast<size_t>(h)];
            slope[static_cast<size_t>(h)] = (end - amplitude[static_cast<size_t>(h)]) / kBlock;
        }
        sumHarmonics(phases.data(), amplitude.data(), slope.data(), samples.data(), count);
        for (int h = 1; h < harmonicCount; ++h)
            amplitude[static_cast<size_t>(h)] *= blockFade[static_cast<size_t>(h)];

        // For example, 64 samples at frame 80 of a 100-frame loop are added as a run of 20 and
        // then a run of 44 from frame 0.
        for (int i = 0; i < count;) {
            // Straight runs up to the end of the buffer, where a looping buffer wraps.
            const int run = static_cast<int>(std::min<int64_t>(count - i, _frames - at));
            float* out = _samples.data() + at * _channels;
            if (_channels == 1) {
                for (int j = 0; j < run; ++j)
                    out[j] += samples[static_cast<size_t>(i + j)] * levels[static_cast<size_t>(i + j)];
            } else {
                for (int j = 0; j < run; ++j) {
                    float sample = samples[static_cast<size_t>(i + j)] * levels[static_cast<size_t>(i + j)];
                    out[2 * j] += sample * panLeft;
                    out[2 * j + 1] += sample * panRight;
                }
            }
            i += run;
            at += run;
            if (at == _frames) {
                if (!_looping) return;
                at = 0;
            }
        }
        blockStart += count;
    }
}

// Filters white noise first and shapes its level afterwards. Frames are placed one at a time
// through Write, so a one-shot keeps the part of a burst that falls inside it.
void SampleBuffer::AddNoise(const NoiseBurst& noise) {
    const int64_t first = ToFrames(noise.start);
    const int64_t length = std::max<int64_t>(ToFrames(noise.length), 1);
    const int64_t attackFrames = std::max<int64_t>(ToFrames(noise.attack), 1);
    const int64_t tailFrames = std::min<int64_t>(ToFrames(0.005), length);
    const float decayFactor = static_cast<float>(std::exp(-1.0 / (std::max(noise.decay, 0.0005f) * kRate)));
    // Equal ratio per frame: a sweep from 8000 to 2000 Hz passes 4000 Hz halfway. The cutoff moves
    // each frame, though the filter picks it up once per control period.
    const float sweep = noise.cutoffEnd > 0
                            ? static_cast<float>(std::pow(noise.cutoffEnd / noise.cutoff, 1.0 / length))
                            : 1.0f;
    const auto [panLeft, panRight] = PanGains(_channels == 2 ? noise.pan : 0.0f);
    NoiseSource source(noise.seed);
    StateVariableFilter filter;
    float cutoff = noise.cutoff;
    float decaying = 1.0f;
    for (int64_t n = 0; n < length; ++n) {
        if (n % kControlFrames == 0) filter.Tune(cutoff, noise.q);
        cutoff *= sweep;
        float level = n < attackFrames ? static_cast<float>(n) / static_cast<float>(attackFrames) : decaying;
        // The fall begins when the attack ends, so the level peaks at 1 there.
        if (n >= attackFrames) decaying *= decayFactor;
        // A linear fade multiplied onto the envelope, so a slow decay does not end in a click. A
        // burst shorter than 5 ms fades over its whole length.
        if (n >= length - tailFrames)
            level *= static_cast<float>(length - n) / static_cast<float>(tailFrames);
        float sample = filter.Process(source.Next(), noise.mode) * noise.gain * level;
        Write(first + n, sample * panLeft, sample * panRight);
    }
}

// Sends one sawtooth through three parallel bandpass filters, whose centres follow the keys. Keys
// must be in time order; their times are offsets from start, and fewer than two keys add nothing.
void SampleBuffer::AddSpeech(std::span<const SpeechKey> keys, double start, float gain) {
    if (keys.size() < 2) return;
    const int64_t first = ToFrames(start + keys.front().time);
    const int64_t length = ToFrames(keys.back().time - keys.front().time);
    std::array<StateVariableFilter, 3> formants;
    constexpr std::array<float, 3> kFormantGain{1.0f, 0.7f, 0.35f};
    constexpr std::array<float, 3> kFormantQ{6.0f, 9.0f, 12.0f};
    double phase = 0;
    size_t key = 0;
    float pitch = keys.front().pitch;
    float level = 0;
    float targetLevel = 0;
    float levelStep = 0;
    for (int64_t n = 0; n < length; ++n) {
        if (n % kControlFrames == 0) {
            double time = keys.front().time + static_cast<double>(n) / kRate;
            while (key + 2 < keys.size() && keys[key + 1].time <= time) ++key;
            // The search above stops at the last pair, so key + 1 is a valid index. Two keys at
            // the same time are kept from dividing by zero by the 1e-6 floor.
            const SpeechKey& a = keys[key];
            const SpeechKey& b = keys[key + 1];
            float t =
                static_cast<float>(std::clamp((time - a.time) / std::max(b.time - a.time, 1e-6), 0.0, 1.0));
            auto mixKey = [t](float x, float y) { return x + (y - x) * t; };
            pitch = mixKey(a.pitch, b.pitch);
            targetLevel = mixKey(a.level, b.level);
            // The level reaches its target in equal steps over the control period instead of
            // jumping, which would be heard as a buzz. It starts from 0, so the voice does not
            // click on.
            levelStep = (targetLevel - level) / kControlFrames;
            formants[0].Tune(mixKey(a.f1, b.f1), kFormantQ[0]);
            formants[1].Tune(mixKey(a.f2, b.f2), kFormantQ[1]);
            formants[2].Tune(mixKey(a.f3, b.f3), kFormantQ[2]);
        }
        level += levelStep;
        // A sawtooth smoothed at its reset (polyBLEP) is a cheap, bright enough glottal source.
        double dt = pitch / static_cast<double>(kRate);
        phase += dt;
        if (phase >= 1.0) phase -= 1.0;
        double saw = 2.0 * phase - 1.0;
        // The two corrections meet at the reset: just before it the saw is pulled from 1 towards
        // 0, just after it from -1 towards 0. At a pitch of 0 neither branch is taken, so nothing
        // is divided by dt.
        if (phase < dt) {
            double x = phase / dt;
            saw -= x + x - x * x - 1.0;
        } else if (phase > 1.0 - dt) {
            double x = (phase - 1.0) / dt;
            saw -= x * x + x + x + 1.0;
        }
        float source = static_cast<float>(saw);
        float voiced = 0;
        for (size_t f = 0; f < formants.size(); ++f)
            voiced += kFormantGain[f] * formants[f].Process(source, FilterMode::Bandpass);
        float sample = voiced * level * gain;
        Write(first + n, sample, sample);
    }
}

// Adds another buffer at a start time, with gain. In a loop the overhang lands at the beginning: a
// bar of 2.375 s mixed at 13.125 s into a 15 s loop puts its last 0.5 s there.
void SampleBuffer::Mix(const SampleBuffer& other, double start, float gain) {
    int64_t at = Wrap(ToFrames(start));
    if (at < 0) return;
    for (int64_t n = 0; n < other._frames;) {
        // Straight runs up to the end of this buffer, where a looping buffer wraps.
        const int64_t run = std::min(other._frames - n, _frames - at);
        if (_channels == other._channels) {
            const float* from = other._samples.data() + n * _channels;
            float* to = _samples.data() + at * _channels;
            for (int64_t i = 0; i < run * _channels; ++i) to[i] += from[i] * gain;
        } else {
            for (int64_t i = 0; i < run; ++i) {
                // For a mono source the second index equals the first, so both sides get the same
                // sample; for a mono target Write averages the two.
                float left = other._samples[static_cast<size_t>((n + i) * other._channels)];
                float right =
                    other._samples[static_cast<size_t>((n + i) * other._channels + other._channels - 1)];
                Write(at + i, left * gain, right * gain);
            }
        }
        n += run;
        at += run;
        if (at == _frames) {
            if (!_looping) return;
            at = 0;
        }
    }
}

// The ring slot about to be overwritten holds the frame from one delay ago, so each frame is read
// before it is replaced. With feedback 0.32 and mix 0.28 the repeats have gains of 0.28, about
// 0.09 and about 0.029.
void SampleBuffer::AddEcho(double delay, float feedback, float mix) {
    const int64_t delayFrames = std::clamp<int64_t>(ToFrames(delay), 1, _frames);
    // The last `delayFrames` of dry input and echo, per channel: what the frame being made repeats.
    std::vector<float> dryRing(static_cast<size_t>(delayFrames * _channels), 0.0f);
    std::vector<float> echoRing(dryRing.size(), 0.0f);
    // A looping buffer first runs over its last stretch only to fill the rings, so the echoes of its
    // end reach its start (older echoes have faded by feedback^8). A one-shot's echoes stop at its end.
    const int64_t priming = _looping ? std::min(_frames, kPrimingRepeats * delayFrames) : 0;
    size_t slot = 0;
    for (int64_t i = -priming; i < _frames;
         ++i, slot = slot + _channels == dryRing.size() ? 0 : slot + _channels) {
        const bool writing = i >= 0;
        // While priming, i is negative and counts up through the end of the buffer. Priming is no
        // longer than the buffer, so the index stays valid.
        const size_t frame = static_cast<size_t>((writing ? i : _frames + i) * _channels);
        if (_channels == 1) {
            float echo = dryRing[slot] + feedback * echoRing[slot];
            // The dry sample is saved before the echo is added to it. Otherwise repeats would
            // return through the dry ring as well as through feedback.
            dryRing[slot] = _samples[frame];
            echoRing[slot] = echo;
            if (writing) _samples[frame] += mix * echo;
        } else {
            // Ping-pong: each repeat crosses to the other side.
            float left = 0.5f * (dryRing[slot] + dryRing[slot + 1]) + feedback * echoRing[slot + 1];
            // The right side gets no dry input: the first repeat, a mix of both channels, sounds
            // on the left, the second on the right, and so on.
            float right = feedback * echoRing[slot];
            dryRing[slot] = _samples[frame];
            dryRing[slot + 1] = _samples[frame + 1];
            echoRing[slot] = left;
            echoRing[slot + 1] = right;
            if (writing) {
                _samples[frame] += mix * left;
                _samples[frame + 1] += mix * right;
            }
        }
    }
}

float SampleBuffer::Peak() const {
    float peak = 0;
    for (float sample : _samples) peak = std::max(peak, std::fabs(sample));
    return peak;
}

// Scales up or down so that the loudest sample has the given size: a peak of 0.35 with a target of
// 0.7 doubles everything. One factor for all channels keeps the stereo balance. A silent buffer is
// left alone, as there is nothing to divide by.
void SampleBuffer::Normalise(float peak) {
    float current = Peak();
    if (current <= 0) return;
    float scale = peak / current;
    for (float& sample : _samples) sample *= scale;
}

// Trims the silent end first, so that the fade-out falls on the audible part. The threshold is
// absolute, so scaling the buffer beforehand changes where the cut falls. One frame is kept even
// if all are silent.
void SampleBuffer::FinishOneShot(double fadeIn, double fadeOut) {
    int64_t last = _frames;
    while (last > 1) {
        bool silent = true;
        for (int c = 0; c < _channels; ++c)
            silent =
                silent && std::fabs(_samples[static_cast<size_t>((last - 1) * _channels + c)]) < kSilence;
        if (!silent) break;
        --last;
    }
    _frames = last;
    _samples.resize(static_cast<size_t>(_frames * _channels));
    auto fade = [this](int64_t frame, double amount) {
        // A raised cosine: 0 gives 0, 0.5 gives 0.5 and 1 gives 1, with a flat slope at both ends.
        float gain =
            static_cast<float>(0.5 - 0.5 * std::cos(std::numbers::pi * std::clamp(amount, 0.0, 1.0)));
        for (int c = 0; c < _channels; ++c) _samples[static_cast<size_t>(frame * _channels + c)] *= gain;
    };
    // Each fade covers at least one frame, so the first and last frames become zero even for fade
    // times of 0. In a very short sound the fades overlap and their gains multiply.
    const int64_t inFrames = std::min(std::max<int64_t>(ToFrames(fadeIn), 1), _frames);
    const int64_t outFrames = std::min(std::max<int64_t>(ToFrames(fadeOut), 1), _frames);
    for (int64_t n = 0; n < inFrames; ++n) fade(n, static_cast<double>(n) / inFrames);
    for (int64_t n = 0; n < outFrames; ++n) fade(_frames - 1 - n, static_cast<double>(n) / outFrames);
}

// Callable on an expiring buffer, since it gives up its samples. With the frame count at 0 mixing
// from it adds nothing, but a looping buffer must not be written to afterwards, because Wrap would
// divide by zero.
std::shared_ptr<const engine::AudioClip> SampleBuffer::ToClip(std::string name) && {
    _frames = 0;
    return std::make_shared<engine::AudioClip>(std::move(name), kRate, _channels, std::move(_samples));
}

}  // namespace content
