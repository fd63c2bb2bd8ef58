#pragma once

#include "engine/runtime/Component.h"

namespace Zentrik {

// A scored mark on the reward wheel; its world position is where the arrow is measured from.
class RewardPoint : public engine::Component {
public:
    struct SceneData {
        int score = 0;  // seconds of golden claw this mark gives
    };
    void SetSceneData(const SceneData& data) { _scene = data; }

    int Score() const { return _scene.score; }

private:
    SceneData _scene;
};

}  // namespace Zentrik
