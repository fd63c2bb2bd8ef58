#include "content/BootScene.h"
#include "content/GameScene.h"
#include "content/art/BuildSpriteAtlas.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/runtime/FrameLoop.h"
#include "engine/runtime/HeadlessDriver.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/MainThread.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/SceneManager.h"
#include "engine/runtime/Subscription.h"
#include "game/core/SessionController.h"
#include "game/services/InternetChecker.h"
#include "platform/HttpClient.h"
#include "platform/Network.h"
#include "platform/testing/MemoryStores.h"
#include "sdk/BackendRemoteConfig.h"
#include "sdk/ads/AdMediation.h"
#include "sdk/ads/AdScenario.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>

namespace {

// A first start from the boot scene on simulated time, in memory, with every SDK stand-in answering
// at once: what is left is the game's own work.
class Boot {
public:
    // Simulated frames a boot may take before the bench gives up on its first idle.
    static constexpr int kFrameLimit = 60 * 20;

    Boot() {
        engine::FrameLoop::Shutdown();
        engine::Log::RemoveAllSinks();  // the game's log lines would drown the figures
        _stores.emplace();
        platform::Network::SetMode(platform::NetworkMode::Online);
        Orvex::InternetChecker::Reset();
        sdk::BackendRemoteConfig::Reset();
        sdk::BackendRemoteConfig::SetFetchLatency(0.0f);
        sdk::AdMediation::Reset();
        sdk::AdScenario scenario;
        scenario.defaults.loadLatency = 0.0f;
        sdk::AdMediation::SetScenario(scenario);
        content::BootScene::RegisterScenes();
    }

    ~Boot() {
        platform::HttpClient::WaitIdle();  // the network-time request may still be on its worker
        engine::MainThread::Drain();
        engine::FrameLoop::Shutdown();
        sdk::AdMediation::Reset();
        sdk::BackendRemoteConfig::Reset();
        platform::Network::SetMode(platform::NetworkMode::Auto);
        _stores.reset();
    }
    Boot(const Boot&) = delete;
    Boot& operator=(const Boot&) = delete;

    // Loads the boot scene and runs frames up to the game scene's first idle; the frames it took, or
    // 0 when it never came.
    int RunToFirstIdle() {
        // The game scene's objects exist from its activation on; its start-up runs in later frames.
        engine::SceneManager::OnSceneLoaded([this](engine::Scene& scene) {
            if (scene.Name() != content::GameScene::kName) return;
            _firstIdle = Zentrik::SessionController::Instance()->SessionIdle.Scoped([this] { _idle = true; });
        });
        engine::SceneManager::LoadScene(std::string(content::BootScene::kName));
        for (int frame = 1; frame <= kFrameLimit; ++frame) {
            _driver.RunFrames(1);
            if (_idle) return frame;
        }
        return 0;
    }

private:
    std::optional<platform::test::MemoryStores> _stores;
    engine::HeadlessDriver _driver;
    engine::Subscription _firstIdle;
    bool _idle = false;
};

// Boot scene to the first idle of the game scene, on a fresh install. The time is wall time; the
// counters give the same boot on the game's clock (60 simulated frames a second).
void BM_BootSceneToFirstIdle(benchmark::State& state) {
    // The application draws the atlas before it loads the boot scene.
    if (engine::SpriteAtlas::Main() == nullptr)
        engine::SpriteAtlas::SetMain(std::make_shared<engine::SpriteAtlas>(content::BuildSpriteAtlas()));
    int frames = 0;
    std::optional<Boot> boot;
    for (auto _ : state) {
        state.PauseTiming();  // tearing the last run down is not the boot
        boot.reset();
        boot.emplace();
        state.ResumeTiming();
        frames = boot->RunToFirstIdle();
        if (frames == 0) {
            state.SkipWithError("the game never reached its first idle");
            return;
        }
    }
    boot.reset();
    state.counters["frames"] = frames;
    state.counters["simulated_s"] = frames / 60.0;
}
BENCHMARK(BM_BootSceneToFirstIdle)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
