#include "engine/audio/AudioSystem.h"
#include "engine/runtime/FrameLoop.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/HeadlessDriver.h"
#include "engine/runtime/SceneManager.h"
#include "game/audio/AudioController.h"
#include "game/audio/LocalizationManager.h"
#include "game/services/StorageModule.h"
#include "platform/DataFolder.h"
#include "platform/PosixFileSystem.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Quillmoss::Audio::AudioController;
using Quillmoss::Audio::AudioControllerBase;
using Quillmoss::Audio::LocalizationManager;
using Quillmoss::Audio::PlayingSound;
using Quillmoss::Audio::StreamGroup;

// The audio library as the game runs it headless: a scene, the null audio backend, the storage module
// on a scratch data folder and the voice localisation loaded with one short effect.
class AudioWorld {
public:
    AudioWorld() {
        std::string pattern = (std::filesystem::temp_directory_path() / "zentrik-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot create " + pattern);
        _dataDir = pattern;
        engine::FrameLoop::Shutdown();
        engine::SceneManager::CreateScene("Bench");
        platform::DataFolder::SetCurrent(platform::DataFolder(_dataDir),
                                         &platform::PosixFileSystem::Instance());
        Orvex::StorageModule::Initialize();
        _audio.emplace();
        // 1 ms: each effect ends within the frame after it starts.
        _audio->Clips().Register(
            "Sounds/collect_money",
            std::make_shared<engine::AudioClip>("collect_money", 48000, 1, std::vector<float>(48, 0.1f)));
        LocalizationManager::StaticAwake();
    }
    ~AudioWorld() {
        AudioControllerBase::Reset();
        LocalizationManager::Reset();
        _audio.reset();
        engine::FrameLoop::Shutdown();
        platform::DataFolder::SetCurrent(std::nullopt);
        std::error_code ignored;
        std::filesystem::remove_all(_dataDir, ignored);
    }

    void RunFrame() { _driver.RunFrames(1); }

private:
    std::filesystem::path _dataDir;
    std::optional<engine::AudioSystem> _audio;
    engine::HeadlessDriver _driver;
};

// 1,000 one-shot effects started through PlaySound, ten per frame, each finishing through its end
// monitor (completion, stop, stream freed) in the next frame, as a burst of pick-ups plays them.
// Frame cost included. Goal: at most 2 µs per PlaySound on a free stream (see the next benchmark).
void BM_PlaySound1000OneShots(benchmark::State& state) {
    AudioWorld world;
    for (auto _ : state) {
        for (int frame = 0; frame < 100; ++frame) {
            for (int i = 0; i < 10; ++i) {
                PlayingSound sound =
                    AudioController::PlaySound("collect_money", StreamGroup::FX, 1.0f, false);
                benchmark::DoNotOptimize(sound);
            }
            world.RunFrame();
        }
    }
    state.SetItemsProcessed(state.iterations() * 1000);
    // Ten at a time means ten streams: a larger pool would mean sounds did not finish.
    engine::GameObject* pool = engine::GameObject::Find("[FX] AudioSources");
    state.counters["pool_streams"] = static_cast<double>(pool->GetComponents<engine::AudioSource>().size());
}
BENCHMARK(BM_PlaySound1000OneShots)->Unit(benchmark::kMicrosecond);

// One PlaySound on a free stream and its Stop, without frames between. Goal: at most 2 µs.
void BM_PlaySoundOnAFreeStream(benchmark::State& state) {
    AudioWorld world;
    for (auto _ : state) {
        PlayingSound sound = AudioController::PlaySound("collect_money", StreamGroup::FX, 1.0f, false);
        sound.Stop();
        benchmark::DoNotOptimize(sound);
    }
}
BENCHMARK(BM_PlaySoundOnAFreeStream)->Unit(benchmark::kNanosecond);

}  // namespace
