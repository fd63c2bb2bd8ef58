// The walking toy, the figure `bench/peer/run` sets beside Godot's: N toys, children of one root in
// rows a block height apart, each patrolling between -5.6 and +5.6 at a speed drawn from [1, 5] with a fixed
// seed. One iteration is one frame.
#include "bench/support/CallgrindSection.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/FrameLoop.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/SceneManager.h"
#include "engine/runtime/Transform.h"
#include "game/core/BlockController.h"
#include "game/core/Toy.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <utility>

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr float kRowHeight = Zentrik::BlockController::kBlockHeight;
constexpr float kBorder = 5.6f;
constexpr std::uint64_t kSeed = 7;

// The least a walking toy can be: its speed, its heading and the game's walk.
class Walker : public engine::Component {
public:
    void Update() override { Zentrik::Toy::Walk(GetTransform(), nullptr, -kBorder, speed, switcher); }
    float speed = 1.0f;
    bool switcher = true;
};

enum class Kind { MinimalComponent, GameToy, GameToyWithSprite };

// Frames of simulated time for toys of `kind`, the first frames out of the way.
void WalkFrames(benchmark::State& state, Kind kind) {
    engine::FrameLoop::Shutdown();
    engine::Log::RemoveAllSinks();  // a toy without a store logs that it has none
    engine::Random::SetSeed(kSeed);
    engine::Scene* scene = engine::SceneManager::CreateScene("ToyWalk");
    engine::Transform* root = scene->CreateGameObject("Toys")->GetTransform();
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        engine::GameObject* object = engine::GameObject::Create("Toy", root);
        object->GetTransform()->SetPosition({0.0f, -kRowHeight * static_cast<float>(i), 0.0f});
        if (kind == Kind::MinimalComponent) {
            auto* walker = object->AddComponent<Walker>();
            walker->speed = engine::Random::Range(1.0f, 5.0f);
            object->GetTransform()->SetPosition(
                {engine::Random::Range(-kBorder, kBorder), -kRowHeight * static_cast<float>(i), 0.0f});
            continue;
        }
        engine::SpriteRenderer* sprite =
            kind == Kind::GameToyWithSprite ? object->AddComponent<engine::SpriteRenderer>("toy") : nullptr;
        Zentrik::Toy::SceneData data;
        data.spriteRenderer = sprite;
        auto* toy = object->AddComponent<Zentrik::Toy>();
        toy->SetSceneData(std::move(data));
        toy->InitToy(-kBorder);  // the speed and the start drawn as the game draws them
    }
    for (int frame = 0; frame < 60; ++frame) engine::FrameLoop::RunFrame(kFrame);
    {
        bench::CallgrindSection measured;
        for (auto _ : state) engine::FrameLoop::RunFrame(kFrame);
    }
    state.counters["frames"] = 1;
    state.counters["toy"] =
        benchmark::Counter(static_cast<double>(count),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    engine::FrameLoop::Shutdown();
}

void BM_ToyWalkMinimalComponent(benchmark::State& state) {
    WalkFrames(state, Kind::MinimalComponent);
}
BENCHMARK(BM_ToyWalkMinimalComponent)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_ToyWalkGameToy(benchmark::State& state) {
    WalkFrames(state, Kind::GameToy);
}
BENCHMARK(BM_ToyWalkGameToy)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_ToyWalkGameToyWithSprite(benchmark::State& state) {
    WalkFrames(state, Kind::GameToyWithSprite);
}
BENCHMARK(BM_ToyWalkGameToyWithSprite)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
