#pragma once

#include "content/scene/SceneAssets.h"

namespace engine {
class Transform;
}  // namespace engine

namespace Zentrik {
class CrossPromo;
}  // namespace Zentrik

namespace content {

// The main screen's promotion tile (inactive until the feature is on): a rounded frame holding the
// video, the game's name under it, the whole tile one button; and the two hidden test zones in the
// screen's top corners.
class CrossPromoBuilder {
public:
    explicit CrossPromoBuilder(const SceneAssets& assets) : _assets(assets) {}
    Zentrik::CrossPromo* Build(engine::Transform* parent) const;
    void BuildCheatZones(engine::Transform* parent) const;

private:
    const SceneAssets& _assets;
};

}  // namespace content
