#include "content/GameScene.h"
#include "engine/runtime/FrameLoop.h"
#include "engine/runtime/HeadlessDriver.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/SceneManager.h"
#include "engine/runtime/Subscription.h"
#include "game/core/BlockController.h"
#include "game/core/Claw.h"
#include "game/core/Core.h"
#include "game/core/SessionController.h"
#include "game/core/ToyController.h"
#include "game/services/StorageModule.h"
#include "platform/DataFolder.h"
#include "platform/PlayerPrefs.h"
#include "platform/PreferenceStore.h"
#include "platform/SimulatedFileSystem.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <unistd.h>

#include <fstream>
#include <memory>
#include <optional>
#include <string>

namespace {

// The game scene on simulated time with a save at the given upgrade levels, in memory.
class Game {
public:
    // Simulated seconds a boot may take before the bench gives up on its first idle.
    static constexpr double kBootLimitSeconds = 10.0;

    explicit Game(int depthLevel) {
        engine::FrameLoop::Shutdown();
        engine::Log::RemoveAllSinks();  // the game's log lines would drown the figures
        _fs.Put("/data/.keep", "");
        // Enough toys to catch that a long reel never fills the claw.
        _fs.Put("/data/prefs.json",
                fmt::format(R"({{"DepthUpgrade": {0}, "FishCountUpgrade": 999, "OfflineEarningUpgrade": 1}})",
                            depthLevel));
        _prefs = std::make_unique<platform::PreferenceStore>(_fs, "/data/prefs.json");
        platform::PlayerPrefs::Bind(_prefs.get());
        platform::DataFolder::SetCurrent(platform::DataFolder("/data"), &_fs);
        Orvex::StorageModule::Initialize();
        Orvex::StorageModule::SetValue<bool>("tutorial_time", false);  // the tutorial would stop time
    }

    ~Game() {
        engine::FrameLoop::Shutdown();
        platform::PlayerPrefs::Bind(nullptr);
        platform::DataFolder::SetCurrent(std::nullopt);
    }
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // Builds the scene and runs frames up to the first idle; false when it never came.
    bool BootToFirstIdle() {
        engine::Scene* scene = engine::SceneManager::CreateScene(std::string(content::GameScene::kName));
        content::GameScene::Build(*scene);
        bool idle = false;
        engine::Subscription first =
            Zentrik::SessionController::Instance()->SessionIdle.Scoped([&idle] { idle = true; });
        for (double t = 0.0; !idle && t < kBootLimitSeconds; t += 1.0 / 60.0) _driver.RunFrames(1);
        return idle;
    }

    // Drops the claw and runs until it reels up with the finger steering, no bad toy on the way.
    bool StartReeling() {
        Zentrik::Core::Toys()->SetBadToySpawnChance(0.0f);
        Zentrik::Claw* claw = Zentrik::Core::Calw();
        claw->GoDown();
        for (int frame = 0; frame < 60 * 30; ++frame) {
            _driver.RunFrames(1);
            if (claw->State() == Zentrik::Claw::ClawState::rolling) return true;
        }
        return false;
    }

    void RunFrame() { _driver.RunFrames(1); }

private:
    platform::SimulatedFileSystem _fs;
    std::unique_ptr<platform::PreferenceStore> _prefs;
    engine::HeadlessDriver _driver;
};

std::size_t ObjectCount() {
    std::size_t count = 0;
    for (engine::Scene* scene : engine::SceneManager::LoadedScenes()) count += scene->AllObjects().size();
    return count;
}

// Resident memory of the process in megabytes.
double ResidentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Start-up of a long-time player: about 10,000 blocks built and placed before the main screen.
void BM_BootToFirstIdleAtDepth999(benchmark::State& state) {
    double rss = 0.0;
    std::size_t blocks = 0;
    std::optional<Game> game;
    for (auto _ : state) {
        state.PauseTiming();  // tearing the last scene down and writing the save are not the boot
        game.reset();
        game.emplace(999);
        state.ResumeTiming();
        if (!game->BootToFirstIdle()) {
            state.SkipWithError("the game never reached its first idle");
            return;
        }
        rss = ResidentMegabytes();
        blocks = Zentrik::Core::Blocks()->Blocks().size();
    }
    state.counters["blocks"] = static_cast<double>(blocks);
    state.counters["rss_mb"] = rss;
}
BENCHMARK(BM_BootToFirstIdleAtDepth999)->Unit(benchmark::kMillisecond)->Iterations(5);

// One frame while the claw reels up at the given depth level; the depth field keeps only the
// nearby blocks active, so the cost must not grow with the depth.
void PlayFrame(benchmark::State& state, int depthLevel) {
    Game game(depthLevel);
    if (!game.BootToFirstIdle() || !game.StartReeling()) {
        state.SkipWithError("the claw never started reeling up");
        return;
    }
    for (auto _ : state) game.RunFrame();
    state.counters["blocks"] = static_cast<double>(Zentrik::Core::Blocks()->Blocks().size());
    state.counters["objects"] = static_cast<double>(ObjectCount());
    state.counters["rss_mb"] = ResidentMegabytes();
}

void BM_PlayFrameAtDepth999(benchmark::State& state) {
    PlayFrame(state, 999);
}
BENCHMARK(BM_PlayFrameAtDepth999)->Unit(benchmark::kMicrosecond);

void BM_PlayFrame(benchmark::State& state) {
    PlayFrame(state, static_cast<int>(state.range(0)));
}
BENCHMARK(BM_PlayFrame)->Arg(99)->Arg(999)->Unit(benchmark::kMicrosecond);

// The toys of every block placed for a new session.
void BM_ActivateRandomToysAtDepth999(benchmark::State& state) {
    Game game(999);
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
    state.counters["blocks"] = static_cast<double>(Zentrik::Core::Blocks()->Blocks().size());
}
BENCHMARK(BM_ActivateRandomToysAtDepth999)->Unit(benchmark::kMillisecond);

}  // namespace
