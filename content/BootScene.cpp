#include "content/BootScene.h"

#include "content/GameScene.h"
#include "content/scene/BootLoader.h"
#include "content/scene/ServicesBuilder.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/SceneManager.h"
#include "game/services/GAInitializer.h"

#include <string>

namespace content {

void BootScene::Build(engine::Scene& scene) {
    // The services first: the game scene reaches them through the provider's accessors.
    ServicesBuilder::Build(scene);
    scene.CreateGameObject("GAInitializer")->AddComponent<Orvex::GAInitializer>();
    scene.CreateGameObject("SceneLoader")->AddComponent<BootLoader>(std::string(GameScene::kName));
}

void BootScene::RegisterScenes() {
    engine::SceneManager::RegisterScene(std::string(kName), &BootScene::Build);
    engine::SceneManager::RegisterScene(std::string(GameScene::kName), &GameScene::Build);
}

}  // namespace content
