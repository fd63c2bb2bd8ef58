#include "content/scene/BootLoader.h"

#include "engine/runtime/SceneManager.h"
#include "game/services/StorageModule.h"

namespace content {

void BootLoader::Start() {
    Orvex::StorageModule::Initialize();
    engine::SceneManager::LoadSceneAsync(_sceneName);
}

}  // namespace content
