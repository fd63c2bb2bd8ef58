#include "content/sound/SoundBank.h"

#include "engine/audio/AudioClipLibrary.h"

#include <benchmark/benchmark.h>

namespace {

// Making every sound of the game, as a start without a device does.
void BM_BuildSoundBank(benchmark::State& state) {
    for (auto _ : state) {
        engine::AudioClipLibrary library;
        content::BuildSoundBank(library);
        benchmark::DoNotOptimize(&library);
    }
}
BENCHMARK(BM_BuildSoundBank)->Unit(benchmark::kMillisecond);

}  // namespace
