/*
 * Assembles the game scene by creating its parts in dependency order and passing plain pointers
 * between them. The world comes first, the screens take references from it, and the claw then gets
 * the one reference that only the screens can supply. The upgrade controller draws on both sets of
 * references. Core is created last, because its scene data gathers pointers produced by the
 * earlier steps.
 */
#include "content/GameScene.h"

#include "content/scene/ConsentWindowBuilder.h"
#include "content/scene/ProductSettings.h"
#include "content/scene/SceneAssets.h"
#include "content/scene/ScreensBuilder.h"
#include "content/scene/SkyBuilder.h"
#include "content/scene/WidgetKit.h"
#include "content/scene/WorldBuilder.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Scene.h"
#include "engine/widgets/Canvas.h"
#include "game/core/Claw.h"
#include "game/core/Core.h"
#include "game/core/SessionController.h"
#include "game/core/UpgradeController.h"
#include "game/services/DailyBonus.h"
#include "game/services/NotificationController.h"
#include "game/services/OdeeoController.h"
#include "game/services/PlayedDaysCounter.h"
#include "sdk/ads/AdBanner.h"

namespace content {

namespace {

Zentrik::UpgradeController* BuildUpgrades(engine::Scene& scene, const SceneAssets& assets,
                                          const WorldRefs& world, const ScreenRefs& screens) {
    // Without an "upgrades" section this yields an empty object, so the Require calls below still
    // look up their keys in an object.
    const nlohmann::json upgrades = assets.Layout().value("upgrades", nlohmann::json::object());
    auto* controller =
        scene.CreateGameObject("UpgradeController")->AddComponent<Zentrik::UpgradeController>();
    controller->SetSceneData({
        .upgradesButtons = screens.upgradeButtons,
        .freeUpgradeChance = Require<float>(upgrades, "freeUpgradeChance"),
        .blocks = world.blocks,
        .debugDepth = Require<int>(upgrades, "debugDepth"),
    });
    return controller;
}

}  // namespace

void GameScene::Build(engine::Scene& scene) {
    // The trophy tutorial lifts the toys button onto the "UI" layer, above the screens' own canvas.
    engine::Canvas::SetSortingLayers({"Default", "UI"});
    // The screens stand above the bottom banner, kept clear with or without one so nothing moves
    // when it loads.
    engine::Canvas::SetSafeAreaInsets({.bottom = sdk::AdBanner::kHeight});
    // The boot scene loads assets and sets the caption colours as well; repeating it here means
    // this build uses its own loaded set.
    const SceneAssets assets = SceneAssets::Load();
    WidgetKit::SetCaptionColours(assets.CaptionColours());
    const WorldRefs world = WorldBuilder(assets).Build(scene);
    // BuildSky runs while this argument is being put together, so the sky is already in the scene
    // when the screens are built around its result.
    const ScreenRefs screens =
        ScreensBuilder(assets).Build(scene, {.confetty = world.confetty,
                                             .particleLeft = world.particleLeft,
                                             .particleRight = world.particleRight,
                                             .claw = world.claw,
                                             .dayBackground = BuildSky(scene, assets)});
    // The claw and the screens need each other: the screens take the claw's pointer, while the
    // claw's data needs flyFishesMainMenu from the screens. The claw is therefore created first
    // and given its data only now, from a copy, since world is const.
    Zentrik::Claw::SceneData clawData = world.clawData;
    clawData.flyFishesMainMenu = screens.flyFishesMainMenu;
    world.claw->SetSceneData(std::move(clawData));
    ConsentWindowBuilder(assets, ProductSettings::From(assets)).Build(scene);
    Zentrik::UpgradeController* upgrades = BuildUpgrades(scene, assets, world, screens);

    auto* odee = scene.CreateGameObject("OdeeoController")->AddComponent<Zentrik::OdeeoController>();
    scene.CreateGameObject("SessionController")
        ->AddComponent<Zentrik::SessionController>()
        ->SetSceneData({.odee = odee});
    auto* dailyBonus = scene.CreateGameObject("DailyBonus")->AddComponent<Zentrik::DailyBonus>();
    auto* notification =
        scene.CreateGameObject("NotificationController")->AddComponent<Zentrik::NotificationController>();
    scene.CreateGameObject("PlayedDaysCounter")->AddComponent<Zentrik::PlayedDaysCounter>();

    // Each pointer passed here must already exist, so a new collaborator of Core has to be created
    // above this point.
    auto* core = scene.CreateGameObject("Core")->AddComponent<Zentrik::Core>();
    core->SetSceneData({
        .claw = world.claw,
        .blocks = world.blocks,
        .toys = world.toys,
        .upgrades = upgrades,
        .ui = screens.ui,
        .notification = notification,
        .toyMachine = world.machineLight,
        .dailyBonus = dailyBonus,
        .monsterCounter = screens.monsterCounter,
    });
}

}  // namespace content
