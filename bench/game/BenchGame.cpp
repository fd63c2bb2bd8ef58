/*
 * Runs the game scene headless on a save held in memory, for benchmarks to drive frame by frame.
 * The constructor points the process-wide preferences, data folder and storage at that save;
 * BootToFirstIdle must come next, since StartAscent works on objects of the built scene.
 */
#include "BenchGame.h"

#include "content/GameScene.h"
#include "engine/runtime/FrameLoop.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/SceneManager.h"
#include "engine/runtime/Subscription.h"
#include "game/core/Claw.h"
#include "game/core/Core.h"
#include "game/core/SessionController.h"
#include "game/core/ToyController.h"
#include "game/services/StorageModule.h"
#include "platform/DataFolder.h"
#include "platform/PlayerPrefs.h"

#include <fmt/format.h>
#include <unistd.h>

#include <fstream>
#include <optional>
#include <string>

namespace bench {

BenchGame::BenchGame(int depthLevel) {
    engine::FrameLoop::Shutdown();
    engine::Log::RemoveAllSinks();  // the game's log lines would drown the figures
    engine::Random::SetSeed(1);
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

BenchGame::~BenchGame() {
    // The game shuts down while its preferences and data folder are still bound. Both bindings
    // point at members of this object, so they are cleared before those are destroyed.
    engine::FrameLoop::Shutdown();
    platform::PlayerPrefs::Bind(nullptr);
    platform::DataFolder::SetCurrent(std::nullopt);
}

bool BenchGame::BootToFirstIdle() {
    engine::Scene* scene = engine::SceneManager::CreateScene(std::string(content::GameScene::kName));
    content::GameScene::Build(*scene);
    bool idle = false;
    // Subscribed before the first frame, so an early idle is not missed. The handler writes to a
    // local, and the scoped subscription ends with this function.
    engine::Subscription first =
        Zentrik::SessionController::Instance()->SessionIdle.Scoped([&idle] { idle = true; });
    for (double t = 0.0; !idle && t < kBootLimitSeconds; t += 1.0 / 60.0) _driver.RunFrames(1);
    return idle;
}

bool BenchGame::StartAscent() {
    Zentrik::Core::Toys()->SetBadToySpawnChance(0.0f);
    Zentrik::Claw* claw = Zentrik::Core::Calw();
    claw->GoDown();
    // Gives up after 1,800 frames, or 30 simulated seconds.
    for (int frame = 0; frame < 60 * 30; ++frame) {
        _driver.RunFrames(1);
        // The catching state alone is not enough: the roll-up must be active in the same frame.
        if (claw->State() == Zentrik::Claw::ClawState::catching && claw->RollingUp().IsActive()) return true;
    }
    return false;
}

std::size_t BenchGame::ObjectCount() {
    std::size_t count = 0;
    for (engine::Scene* scene : engine::SceneManager::LoadedScenes()) count += scene->AllObjects().size();
    return count;
}

double BenchGame::ResidentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    // The first two fields are total and resident size in pages: 2,560 resident pages of 4,096
    // bytes make 10 MB. If the file cannot be read, the result is 0.
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

}  // namespace bench
