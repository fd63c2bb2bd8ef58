/*
 * Measures two costs of float tweens: advancing 64,000 running ones by a frame, and starting that
 * many. Global new and delete are replaced for the whole program, but allocations are counted only
 * while the start benchmark switches counting on. Each tween reads and writes one element of the
 * benchmark's vector through a raw pointer, so the vector must keep its size and outlive the
 * tweens.
 */
#include "engine/runtime/FrameLoop.h"
#include "engine/tween/Tween.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

// Counts heap allocations while `g_counting` is set: starting tweens must allocate nothing once the
// pool has grown.
namespace {
// Atomic because any thread may allocate. Both have constant initial values, so they are ready for
// allocations made before main.
std::atomic<bool> g_counting{false};
std::atomic<long> g_allocations{0};

void* Allocate(std::size_t size, std::size_t alignment) {
    if (g_counting.load(std::memory_order_relaxed)) g_allocations.fetch_add(1, std::memory_order_relaxed);
    // aligned_alloc wants a size that is a multiple of the alignment, so 100 bytes at alignment 64
    // become 128. In the plain branch a zero size becomes 1, as malloc(0) may return null and
    // would be taken for a failure below.
    void* memory = alignment > alignof(std::max_align_t)
                       ? std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment)
                       : std::malloc(size == 0 ? 1 : size);
    if (memory == nullptr) throw std::bad_alloc();
    return memory;
}
}  // namespace

void* operator new(std::size_t size) {
    return Allocate(size, alignof(std::max_align_t));
}
void* operator new[](std::size_t size) {
    return Allocate(size, alignof(std::max_align_t));
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    return Allocate(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return Allocate(size, static_cast<std::size_t>(alignment));
}
// Blocks from malloc and from aligned_alloc are both released with free, so every delete here has
// the same body and ignores size and alignment.
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept {
    std::free(memory);
}

namespace {

constexpr int kTweens = 64000;

engine::Tween StartFloat(std::vector<float>& values, int i, float duration) {
    float* v = &values[static_cast<size_t>(i)];
    return engine::Tween::To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, duration);
}

// One frame with 64,000 running float tweens (default OutQuad, one long loop): the tween pass plus an
// otherwise empty frame. time_per_tween is the frame's time over the tween count.
void BM_UpdateRunningFloatTweens64k(benchmark::State& state) {
    engine::FrameLoop::Shutdown();
    std::vector<float> values(kTweens, 0.0f);
    // A million seconds is 60 million frames at this step, so no tween finishes while the
    // benchmark runs.
    for (int i = 0; i < kTweens; ++i) StartFloat(values, i, 1.0e6f);
    // An untimed frame takes the work of the tweens' first update out of the measurement.
    engine::FrameLoop::RunFrame(1.0 / 60.0);
    for (auto _ : state) {
        engine::FrameLoop::RunFrame(1.0 / 60.0);
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * kTweens);
    // The rate flag divides the count by the time and the invert flag turns that over, giving
    // seconds per tween: a frame of 640 µs shows as 10 ns.
    state.counters["time_per_tween"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kTweens,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    // Should read 64,000; a lower figure means that the timed frames had fewer tweens to update.
    state.counters["running"] = engine::Tween::ActiveCount();
    engine::FrameLoop::Shutdown();
}
BENCHMARK(BM_UpdateRunningFloatTweens64k)->Unit(benchmark::kMicrosecond);

// Starting 64,000 float tweens (getter, setter, end, duration); they are killed outside the timing.
// allocations_per_start counts heap allocations during the starts after a warm-up round.
void BM_StartTweens64k(benchmark::State& state) {
    engine::FrameLoop::Shutdown();
    std::vector<float> values(kTweens, 0.0f);
    for (int i = 0; i < kTweens; ++i) StartFloat(values, i, 1.0f);
    engine::Tween::KillAll();
    // The library may call this function several times, so the count of an earlier call must be
    // cleared.
    g_allocations = 0;
    for (auto _ : state) {
        g_counting = true;
        for (int i = 0; i < kTweens; ++i) benchmark::DoNotOptimize(StartFloat(values, i, 1.0f));
        // Switched off before the pause, so that what KillAll and the timer calls allocate is left
        // out of the count.
        g_counting = false;
        state.PauseTiming();
        engine::Tween::KillAll();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kTweens);
    state.counters["time_per_start"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kTweens,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocations_per_start"] =
        static_cast<double>(g_allocations.load()) / (static_cast<double>(state.iterations()) * kTweens);
    engine::FrameLoop::Shutdown();
}
BENCHMARK(BM_StartTweens64k)->Unit(benchmark::kMicrosecond);

}  // namespace
