/*
 * Loads the named scene in a routine that waits out a frame, holds activation back until the scene
 * is built, then releases it at a frame's end.
 */
#include "content/scene/BootLoader.h"

#include "engine/runtime/Log.h"
#include "engine/runtime/SceneManager.h"

#include <memory>

namespace content {

void BootLoader::Start() {
    StartRoutine(Load());
}

engine::Routine BootLoader::Load() {
    co_await engine::WaitForEndOfFrame();
    std::shared_ptr<engine::AsyncOperation> load = engine::SceneManager::LoadSceneAsync(_sceneName);
    // Without an operation the routine simply ends.
    if (!load) co_return;
    load->SetAllowSceneActivation(false);
    while (load->Progress() < kBuiltProgress) co_await engine::NextFrame();
    co_await engine::WaitForEndOfFrame();
    load->SetAllowSceneActivation(true);
    engine::Log::Info("<color=red> LOAD MAIN SCENE </color>", this);
}

}  // namespace content
