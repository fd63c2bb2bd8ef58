#include "engine/runtime/FrameLoop.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/SceneManager.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

// Every heap allocation of the process, counted so the routine benchmark can show none per start.
namespace {
std::atomic<long> gAllocations{0};
}  // namespace

// GCC cannot see that these replacements pair malloc with free on purpose.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void operator delete(void* block) noexcept {
    std::free(block);
}
void operator delete[](void* block) noexcept {
    std::free(block);
}
void operator delete(void* block, std::size_t) noexcept {
    std::free(block);
}
void operator delete[](void* block, std::size_t) noexcept {
    std::free(block);
}

namespace {

using engine::Component;
using engine::FrameLoop;
using engine::GameObject;
using engine::NextFrame;
using engine::Routine;
using engine::Scene;

constexpr double kFrame = 1.0 / 60.0;
constexpr int kComponentsPerObject = 100;

class Spinner : public Component {
public:
    void Update() override { ++turns; }
    long turns = 0;
};

class Idle : public Component {};

class Waiter : public Component {
public:
    Routine Loop() {
        for (;;) {
            ++resumes;
            co_await NextFrame{};
        }
    }
    Routine Once() { co_await NextFrame{}; }
    long resumes = 0;
};

// `count` components of T spread over objects of kComponentsPerObject, in a fresh scene.
template <class T>
std::vector<T*> Populate(int count) {
    FrameLoop::Shutdown();
    Scene* scene = engine::SceneManager::CreateScene("Bench");
    std::vector<T*> components;
    GameObject* object = nullptr;
    for (int i = 0; i < count; ++i) {
        if (i % kComponentsPerObject == 0) object = scene->CreateGameObject("Object");
        components.push_back(object->AddComponent<T>());
    }
    FrameLoop::RunFrame(kFrame);  // Start and the first-frame work out of the way
    return components;
}

// A frame whose work is Update on 10,000 components that override it; time per component.
void BM_UpdateDispatch10k(benchmark::State& state) {
    std::vector<Spinner*> spinners = Populate<Spinner>(10000);
    for (auto _ : state) FrameLoop::RunFrame(kFrame);
    benchmark::DoNotOptimize(spinners.front()->turns);
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(spinners.size()));
    FrameLoop::Shutdown();
}
BENCHMARK(BM_UpdateDispatch10k);

// A whole frame over components that override nothing: must not grow with their number.
void BM_IdleFrame100k(benchmark::State& state) {
    Populate<Idle>(static_cast<int>(state.range(0)));
    for (auto _ : state) FrameLoop::RunFrame(kFrame);
    FrameLoop::Shutdown();
}
BENCHMARK(BM_IdleFrame100k)->Arg(1000)->Arg(100000);

// A frame resuming 10,000 routines waiting for the next frame; time per resume.
void BM_RoutineResume10k(benchmark::State& state) {
    std::vector<Waiter*> waiters = Populate<Waiter>(10000);
    for (Waiter* waiter : waiters) waiter->StartRoutine(waiter->Loop());
    FrameLoop::RunFrame(kFrame);
    for (auto _ : state) FrameLoop::RunFrame(kFrame);
    benchmark::DoNotOptimize(waiters.front()->resumes);
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(waiters.size()));
    FrameLoop::Shutdown();
}
BENCHMARK(BM_RoutineResume10k);

// Starting a routine (runs to its first wait) and, every 1,000 starts, a frame that finishes them;
// counts heap allocations in the timed loop, after a warm-up round.
void BM_RoutineStartFinish(benchmark::State& state) {
    constexpr int kBatch = 1000;
    Waiter* waiter = Populate<Waiter>(1).front();
    auto round = [waiter] {
        for (int i = 0; i < kBatch; ++i) waiter->StartRoutine(waiter->Once());
        FrameLoop::RunFrame(kFrame);
    };
    round();
    long before = gAllocations.load();
    for (auto _ : state) round();
    long allocations = gAllocations.load() - before;
    state.SetItemsProcessed(state.iterations() * kBatch);
    state.counters["allocs/start"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations() * kBatch);
    FrameLoop::Shutdown();
}
BENCHMARK(BM_RoutineStartFinish);

}  // namespace
