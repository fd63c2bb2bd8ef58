#include "content/art/BuildSpriteAtlas.h"

#include <benchmark/benchmark.h>

namespace {

// Drawing and packing every sprite, as start-up does.
void BM_BuildSpriteAtlas(benchmark::State& state) {
    for (auto _ : state) {
        engine::SpriteAtlas atlas = content::BuildSpriteAtlas();
        benchmark::DoNotOptimize(atlas.Texture().Pixels().data());
    }
}
BENCHMARK(BM_BuildSpriteAtlas)->Unit(benchmark::kMillisecond);

}  // namespace
