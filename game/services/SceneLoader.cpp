/*
 * Runs a background load of the configured scene as a routine started from Start(), so
 * SetSceneData() has to come first. The routine holds activation back, copies the progress into an
 * optional image each frame, then releases the scene.
 */
#include "game/services/SceneLoader.h"

#include "engine/runtime/Assert.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/SceneManager.h"
#include "engine/widgets/UIImage.h"

#include <memory>

namespace Orvex {

void SceneLoader::SetSceneData(SceneData data) {
    ENGINE_ASSERT(!data.sceneName.empty());
    _scene = std::move(data);
}

void SceneLoader::Start() {
    StartRoutine(Load());
}

engine::Routine SceneLoader::Load() {
    co_await engine::WaitForEndOfFrame();
    std::shared_ptr<engine::AsyncOperation> load = engine::SceneManager::LoadSceneAsync(_scene.sceneName);
    if (!load) co_return;  // an unknown name, already logged
    load->SetAllowSceneActivation(false);
    // With activation held back, progress waits at 0.9, so a loop up to 1 would not end.
    while (load->Progress() < kBuiltProgress) {
        if (engine::UIImage* image = _scene.progress.Get()) image->SetFillAmount(load->Progress());
        co_await engine::NextFrame();
    }
    co_await engine::WaitForEndOfFrame();
    load->SetAllowSceneActivation(true);
    engine::Log::Info("<color=red> LOAD MAIN SCENE </color>", this);
}

}  // namespace Orvex
