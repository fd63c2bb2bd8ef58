#include "content/sound/SoundBank.h"
#include "engine/audio/AudioMixer.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

namespace {

constexpr int kRate = 48000;
constexpr int kDeviceBlock = 1024;  // frames per SDL callback

std::shared_ptr<const engine::AudioClip> SineClip(int channels, double frequency) {
    std::vector<float> samples(static_cast<size_t>(kRate * channels));
    for (size_t i = 0; i < samples.size(); ++i) {
        double time = static_cast<double>(i / static_cast<size_t>(channels)) / kRate;
        samples[i] = static_cast<float>(0.1 * std::sin(2 * std::numbers::pi * frequency * time));
    }
    return std::make_shared<engine::AudioClip>("sine", kRate, channels, std::move(samples));
}

// One second of 48 kHz stereo from 32 looping sources (mono and stereo clips, some at another pitch),
// mixed in device-sized blocks. Goal: at most 5% of real time, i.e. real_time_factor of 20 or more.
void BM_Mix32Sources(benchmark::State& state) {
    engine::AudioMixer mixer(kRate, 64);
    for (int i = 0; i < 32; ++i) {
        engine::VoiceHandle voice = mixer.CreateVoice();
        mixer.SetClip(voice, SineClip(i % 2 == 0 ? 1 : 2, 220.0 + 20 * i));
        mixer.SetLoop(voice, true);
        mixer.SetVolume(voice, 0.5f);
        mixer.SetPitch(voice, i % 4 == 3 ? 1.5f : 1.0f);
        mixer.Play(voice);
    }
    std::vector<float> out(kDeviceBlock * 2);
    for (auto _ : state) {
        for (int frames = 0; frames < kRate; frames += kDeviceBlock) {
            mixer.Mix(out.data(), kDeviceBlock, 2);
            benchmark::DoNotOptimize(out.data());
        }
    }
    state.counters["real_time_factor"] =
        benchmark::Counter(1.0, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_Mix32Sources)->Unit(benchmark::kMillisecond);

// Synthesising every clip of the game at start-up. Goal: under 50 ms (the atlas shares a 150 ms budget).
void BM_BuildSoundBank(benchmark::State& state) {
    for (auto _ : state) {
        engine::AudioClipLibrary library;
        content::BuildSoundBank(library);
        benchmark::DoNotOptimize(library);
    }
}
BENCHMARK(BM_BuildSoundBank)->Unit(benchmark::kMillisecond);

}  // namespace
