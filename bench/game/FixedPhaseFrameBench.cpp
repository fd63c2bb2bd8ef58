// Frames of one phase of play, the same frames at every iteration count: each iteration is one
// cycle of kCycleFrames frames from a state the cycle ends in again, so the median does not mix the
// drop, the rest and an ascent that slows as toys are caught.
#include "BenchGame.h"
#include "bench/support/CallgrindSection.h"
#include "engine/runtime/Transform.h"
#include "game/core/BackgroundBlock.h"
#include "game/core/BlockController.h"
#include "game/core/Claw.h"
#include "game/core/Core.h"
#include "game/core/Toy.h"
#include "game/core/ToyController.h"

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

using bench::BenchGame;

// One simulated second: 60 frames, 50 physics steps.
constexpr int kCycleFrames = 60;
// Cycles run before the measured ones, so blocks switched on have had their first frame.
constexpr int kWarmUpCycles = 2;
// Depth of the rising frames, inside both shafts compared.
constexpr int kRisingDepth = 500;
constexpr int kFullClawToys = 989;

void Report(benchmark::State& state) {
    state.counters["frames"] = kCycleFrames;
    state.counters["frame"] = benchmark::Counter(
        kCycleFrames, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["blocks"] = static_cast<double>(Zentrik::Core::Blocks()->BlockCount());
    state.counters["objects"] = static_cast<double>(BenchGame::ObjectCount());
    state.counters["rss_mb"] = BenchGame::ResidentMegabytes();
}

// The main screen waiting for a touch.
void BM_IdleFrameAtDepth999(benchmark::State& state) {
    BenchGame game(999);
    if (!game.BootToFirstIdle()) {
        state.SkipWithError("the game never reached its first idle");
        return;
    }
    game.RunFrames(kWarmUpCycles * kCycleFrames);
    {
        bench::CallgrindSection measured;
        for (auto _ : state) game.RunFrames(kCycleFrames);
    }
    Report(state);
}
BENCHMARK(BM_IdleFrameAtDepth999)->Unit(benchmark::kMillisecond);

// One cycle of the claw reeling up through the block at kRisingDepth at its ascent speed.
void RiseThroughOneBlock(BenchGame& game) {
    Zentrik::Claw* claw = Zentrik::Core::Calw();
    const float bottom = -Zentrik::BlockController::kBlockHeight * static_cast<float>(kRisingDepth + 1);
    const float step = Zentrik::Claw::kAscentSpeed / static_cast<float>(kCycleFrames);
    for (int frame = 0; frame < kCycleFrames; ++frame) {
        claw->CalculateClawPos(bottom + step * static_cast<float>(frame));
        game.RunFrames(1);
    }
}

// The claw reeling up through one block at kRisingDepth, catching off so every cycle is alike: the
// shaft's window moves, the toys near the claw walk. The argument is the depth upgrade level
// (99: 1,010 blocks; 999: 10,010), so the pair shows what the length of the shaft costs.
void BM_RisingFrame(benchmark::State& state) {
    BenchGame game(static_cast<int>(state.range(0)));
    if (!game.BootToFirstIdle() || !game.StartAscent()) {
        state.SkipWithError("the claw never began its ascent");
        return;
    }
    Zentrik::Core::Calw()->PauseClawUp(nullptr);  // the cycle moves the claw itself
    for (int cycle = 0; cycle < kWarmUpCycles; ++cycle) RiseThroughOneBlock(game);
    {
        bench::CallgrindSection measured;
        for (auto _ : state) RiseThroughOneBlock(game);
    }
    Report(state);
}
BENCHMARK(BM_RisingFrame)->Arg(99)->Arg(999)->Unit(benchmark::kMillisecond);

// Catches up to `count` walking toys at once, as if each had touched the claw; the toys caught.
int FillClaw(int count) {
    Zentrik::Claw* claw = Zentrik::Core::Calw();
    Zentrik::ToyController* toys = Zentrik::Core::Toys();
    // One toy short of the toy-count upgrade, or the claw would reel up fast and end the session.
    const int wanted = std::min(count, toys->NeedToCaught().Value() - 1);
    Zentrik::BlockController* blocks = Zentrik::Core::Blocks();
    for (size_t depth = 0; depth < blocks->BlockCount(); ++depth) {
        Zentrik::BackgroundBlock* block = blocks->Block(depth);
        for (Zentrik::Toy* toy : block->SpawnedToys()) {
            if (static_cast<int>(toys->CaughtToys().size()) >= wanted) return wanted;
            if (toy->Status() == Zentrik::ToyStatus::moving) toy->OnTriggerEnter2D(claw->Collider2D());
        }
    }
    return static_cast<int>(toys->CaughtToys().size());
}

// The claw at the bottom of the deepest shaft holding kFullClawToys toys, each a body on a hinge, and
// kept from reeling up by itself; each iteration is one `cycle` of play with it.
template <class Cycle>
void FullClawFrames(benchmark::State& state, Cycle cycle) {
    BenchGame game(999);
    if (!game.BootToFirstIdle() || !game.StartAscent()) {
        state.SkipWithError("the claw never began its ascent");
        return;
    }
    const int held = FillClaw(kFullClawToys);
    Zentrik::Core::Calw()->PauseClawUp(nullptr);  // catching nothing more
    for (int warmUp = 0; warmUp < kWarmUpCycles; ++warmUp) cycle(game);
    {
        bench::CallgrindSection measured;
        for (auto _ : state) cycle(game);
    }
    Report(state);
    state.counters["toys_held"] = held;
}

// Held still, the hanging toys come to rest and Box2D lets them sleep.
void BM_FullClawFrame(benchmark::State& state) {
    FullClawFrames(state, [](BenchGame& game) { game.RunFrames(kCycleFrames); });
}
BENCHMARK(BM_FullClawFrame)->Unit(benchmark::kMillisecond);

// Reeling up: the moving claw keeps every hinge awake, so Box2D solves all of them.
void BM_FullClawRisingFrame(benchmark::State& state) {
    FullClawFrames(state, RiseThroughOneBlock);
}
BENCHMARK(BM_FullClawRisingFrame)->Unit(benchmark::kMillisecond);

}  // namespace
