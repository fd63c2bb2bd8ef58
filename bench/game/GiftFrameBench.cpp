// The main screen's frame with and without the gift's extras: the golden countdown on its label, the
// reward wheel open with its needle swinging and the day's sky turning its sun. Both cycles are the
// same 60 frames at every iteration count; compare the `frame` counters of /0 and /1, or their
// instructions per frame under callgrind as bench/gate counts them (the measured frames only).
#include "BenchGame.h"
#include "bench/support/CallgrindSection.h"
#include "engine/runtime/Find.h"
#include "engine/runtime/GameObject.h"
#include "game/core/DayBackgroundController.h"
#include "game/screens/GiftTimer.h"
#include "game/screens/RewardWheel.h"

#include <benchmark/benchmark.h>

namespace {

using bench::BenchGame;

constexpr int kCycleFrames = 60;
constexpr int kWarmUpCycles = 2;
// A countdown that outlasts any run of the benchmark.
constexpr float kLongGoldenSeconds = 1.0e6f;

// The argument is 1 with the extras running, 0 with the gift at rest and the sky switched off.
void BM_MainScreenFrameWithGift(benchmark::State& state) {
    BenchGame game(1);
    if (!game.BootToFirstIdle()) {
        state.SkipWithError("the game never reached its first idle");
        return;
    }
    const bool extras = state.range(0) == 1;
    auto* gift = engine::Object::FindObjectOfType<Zentrik::GiftTimer>();
    auto* wheel = engine::Object::FindObjectOfType<Zentrik::RewardWheel>(true);
    auto* sky = engine::Object::FindObjectOfType<Orvex::DayBackgroundController>();
    if (gift == nullptr || wheel == nullptr || sky == nullptr) {
        state.SkipWithError("the scene has no gift, wheel or sky");
        return;
    }
    if (extras) {
        gift->SetSeconds(kLongGoldenSeconds);
        wheel->Run(nullptr);
    } else {
        sky->GetGameObject()->SetActive(false);
    }
    game.RunFrames(kWarmUpCycles * kCycleFrames);
    {
        bench::CallgrindSection measured;
        for (auto _ : state) game.RunFrames(kCycleFrames);
    }
    state.counters["frames"] = kCycleFrames;
    state.counters["frame"] = benchmark::Counter(
        kCycleFrames, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_MainScreenFrameWithGift)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
