#include "engine/runtime/Event.h"

#include <benchmark/benchmark.h>

namespace {

// One Invoke on an event with state.range(0) handlers, each adding its argument to a sum.
void BM_EventInvoke(benchmark::State& state) {
    engine::Event<int> event;
    long sum = 0;
    for (int i = 0; i < state.range(0); ++i) event.Subscribe([&sum](int value) { sum += value; });
    for (auto _ : state) {
        event.Invoke(1);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_EventInvoke)->Arg(0)->Arg(1)->Arg(10)->Arg(100);

// Subscribe then unsubscribe one handler on an event that already holds ten.
void BM_EventSubscribeUnsubscribe(benchmark::State& state) {
    engine::Event<int> event;
    for (int i = 0; i < 10; ++i) event.Subscribe([](int) {});
    for (auto _ : state) {
        const engine::SubscriptionId id = event.Subscribe([](int) {});
        event.Unsubscribe(id);
    }
}
BENCHMARK(BM_EventSubscribeUnsubscribe);

}  // namespace
