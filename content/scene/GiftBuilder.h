#pragma once

#include "content/scene/SceneAssets.h"

namespace engine {
class Transform;
}

namespace Zentrik {
class Claw;
class GiftTimer;
class RewardWheel;
}  // namespace Zentrik

namespace content {

// The gift on the main screen and the reward wheel it opens.
class GiftBuilder {
public:
    explicit GiftBuilder(const SceneAssets& assets) : _assets(assets) {}

    // The wheel's panel over the whole canvas, closed: a swinging needle over one band per mark.
    Zentrik::RewardWheel* BuildWheel(engine::Transform* canvas) const;
    // The gift button with its glow and label ("Gift") on the main screen's body; the timer itself on
    // `canvas`, so the golden time runs on while the main screen is away for a session.
    Zentrik::GiftTimer* BuildGift(engine::Transform* canvas, engine::Transform* mainBody,
                                  Zentrik::RewardWheel* wheel, Zentrik::Claw* claw) const;

private:
    const SceneAssets& _assets;
};

}  // namespace content
