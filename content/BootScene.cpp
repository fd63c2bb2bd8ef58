/*
 * Builds the opening scene and registers it together with the game scene. Services are created
 * first, then one loaded set of assets feeds both the loading screen and the connection popup. The
 * loading screen's progress reference goes to the scene loader, which also receives the game
 * scene's name.
 */
#include "content/BootScene.h"

#include "content/GameScene.h"
#include "content/scene/ConnectionPopupBuilder.h"
#include "content/scene/LoadingScreenBuilder.h"
#include "content/scene/SceneAssets.h"
#include "content/scene/ServicesBuilder.h"
#include "content/scene/WidgetKit.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/SceneManager.h"
#include "engine/widgets/UIImage.h"
#include "game/services/GAInitializer.h"
#include "game/services/SceneLoader.h"

#include <string>

namespace content {

void BootScene::Build(engine::Scene& scene) {
    // The services first: the game scene reaches them through the provider's accessors, and the
    // loading screen follows the preloader from its creation.
    ServicesBuilder::Build(scene);
    scene.CreateGameObject("GAInitializer")->AddComponent<Orvex::GAInitializer>();
    const SceneAssets assets = SceneAssets::Load();
    // The colours are set through a static call and not passed to a builder, so this has to come
    // before the builders that run below.
    WidgetKit::SetCaptionColours(assets.CaptionColours());
    const LoadingScreenRefs loading = LoadingScreenBuilder(assets).Build(scene);
    scene.CreateGameObject("SceneLoader")
        ->AddComponent<Orvex::SceneLoader>()
        ->SetSceneData({.sceneName = std::string(GameScene::kName), .progress = loading.progress});
    ConnectionPopupBuilder(assets).Build(scene);
}

void BootScene::RegisterScenes() {
    engine::SceneManager::RegisterScene(std::string(kName), &BootScene::Build);
    engine::SceneManager::RegisterScene(std::string(GameScene::kName), &GameScene::Build);
}

}  // namespace content
