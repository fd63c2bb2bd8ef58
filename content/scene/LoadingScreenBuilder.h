#pragma once

#include "content/scene/SceneAssets.h"

namespace engine {
class Scene;
class Slider;
class Transform;
class UIImage;
}  // namespace engine

namespace content {

// What the boot scene wires to the loading screen.
struct LoadingScreenRefs {
    engine::Slider* slider = nullptr;     // the boot progress, driven by its PreloaderSlider
    engine::UIImage* progress = nullptr;  // the game scene's load, for the SceneLoader
};

// The boot scene's loading screen: a canvas with the splash background, the game's title, the boot
// progress bar and the scene load's ring. Build it after the services: the bar follows the preloader
// from its creation. It goes with the boot scene when the game scene activates.
class LoadingScreenBuilder {
public:
    explicit LoadingScreenBuilder(const SceneAssets& assets) : _assets(assets) {}
    LoadingScreenRefs Build(engine::Scene& scene) const;

private:
    engine::Slider* BuildSlider(engine::Transform* parent) const;
    engine::UIImage* BuildLoadRing(engine::Transform* parent) const;

    const SceneAssets& _assets;
};

}  // namespace content
