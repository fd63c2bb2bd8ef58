#pragma once

#include "content/scene/SceneAssets.h"

namespace engine {
class Button;
class Transform;
}  // namespace engine

namespace Zentrik {
class DescendingRV;
class FinishUI;
class RouletteModule;
}  // namespace Zentrik

namespace content {

struct ScreenEffects;

// The finish screen under its (inactive) root: the session card, the offers (double, triple, the
// special "CLAIM X" one, the descending x5..x2 one and the roulette), the plain claims and the
// rewards-program panel.
class FinishScreenBuilder {
public:
    explicit FinishScreenBuilder(const SceneAssets& assets) : _assets(assets) {}
    Zentrik::FinishUI* Build(engine::Transform* screen, const ScreenEffects& effects) const;

private:
    // A video offer captioned with the text under `key`.
    engine::Button* OfferButton(const char* name, engine::Transform* body, const char* key) const;
    Zentrik::DescendingRV* BuildDescending(engine::Button* take, engine::Button* noThanks) const;
    Zentrik::RouletteModule* BuildRoulette(engine::Transform* body, engine::Button*& take) const;

    const SceneAssets& _assets;
};

}  // namespace content
