#include "BenchGame.h"
#include "game/core/BlockController.h"
#include "game/core/Core.h"
#include "game/core/ToyController.h"

#include <benchmark/benchmark.h>

#include <cstddef>
#include <optional>

namespace {

using bench::BenchGame;

// Start-up of a long-time player: about 10,000 blocks built and placed before the main screen.
void BM_BootToFirstIdleAtDepth999(benchmark::State& state) {
    double rss = 0.0;
    std::size_t blocks = 0;
    std::optional<BenchGame> game;
    for (auto _ : state) {
        state.PauseTiming();  // tearing the last scene down and writing the save are not the boot
        game.reset();
        game.emplace(999);
        state.ResumeTiming();
        if (!game->BootToFirstIdle()) {
            state.SkipWithError("the game never reached its first idle");
            return;
        }
        rss = BenchGame::ResidentMegabytes();
        blocks = Zentrik::Core::Blocks()->BlockCount();
    }
    state.counters["blocks"] = static_cast<double>(blocks);
    state.counters["rss_mb"] = rss;
}
BENCHMARK(BM_BootToFirstIdleAtDepth999)->Unit(benchmark::kMillisecond)->Iterations(5);

// The toys of every block placed for a new session.
void BM_ActivateRandomToysAtDepth999(benchmark::State& state) {
    BenchGame game(999);
    if (!game.BootToFirstIdle()) {
        state.SkipWithError("the game never reached its first idle");
        return;
    }
    Zentrik::ToyController* toys = Zentrik::Core::Toys();
    for (auto _ : state) {
        toys->ActivateRandomToys();
        state.PauseTiming();
        toys->ResetAllAssignendToys();
        state.ResumeTiming();
    }
    state.counters["blocks"] = static_cast<double>(Zentrik::Core::Blocks()->BlockCount());
}
BENCHMARK(BM_ActivateRandomToysAtDepth999)->Unit(benchmark::kMillisecond);

}  // namespace
