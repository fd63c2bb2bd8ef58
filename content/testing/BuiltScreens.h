#pragma once

#include "content/scene/SceneAssets.h"
#include "content/scene/ScreensBuilder.h"
#include "content/scene/WidgetKit.h"
#include "engine/render/ParticleSystem.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Scene.h"
#include "game/core/Claw.h"

namespace content::test {

// The designer's numbers, read once per test program.
inline const SceneAssets& TestAssets() {
    static const SceneAssets assets = [] {
        SceneAssets loaded = SceneAssets::Load();
        WidgetKit::SetCaptionColours(loaded.CaptionColours());
        return loaded;
    }();
    return assets;
}

// The game's UI canvas, screens and UI controller on `scene`, built as the game scene builds them,
// with particle systems of their own in place of the world's and, without `claw`, a claw of their own
// that has no parts (enough for screens that never turn it golden). Nothing is initialised yet: the
// game root's start-up calls the controller's Init.
inline ScreenRefs BuildScreens(engine::Scene& scene, Zentrik::Claw* claw = nullptr) {
    auto burst = [&scene](const char* name) {
        return scene.CreateGameObject(name)->AddComponent<engine::ParticleSystem>();
    };
    if (claw == nullptr) {
        engine::GameObject* stand = scene.CreateGameObject("Claw");
        stand->SetActive(false);  // no parts: it must never run
        claw = stand->AddComponent<Zentrik::Claw>();
    }
    return ScreensBuilder(TestAssets())
        .Build(scene, {.confetty = burst("Confetty"),
                       .particleLeft = burst("ParticleLeft"),
                       .particleRight = burst("ParticleRight"),
                       .claw = claw});
}

}  // namespace content::test
