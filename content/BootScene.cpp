#include "content/BootScene.h"

#include "content/GameScene.h"
#include "content/scene/BootLoader.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/SceneManager.h"

#include <string>

namespace content {

void BootScene::Build(engine::Scene& scene) {
    scene.CreateGameObject("SceneLoader")->AddComponent<BootLoader>(std::string(GameScene::kName));
}

void BootScene::RegisterScenes() {
    engine::SceneManager::RegisterScene(std::string(kName), &BootScene::Build);
    engine::SceneManager::RegisterScene(std::string(GameScene::kName), &GameScene::Build);
}

}  // namespace content
