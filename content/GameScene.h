#pragma once

#include <string_view>

namespace engine {
class Scene;
}

namespace content {

// The game scene: the claw machine, its shaft of toys, the screens and the game root that brings
// them up. Built from the numbers in content/assets.
class GameScene {
public:
    static constexpr std::string_view kName = "Game";
    static void Build(engine::Scene& scene);
};

}  // namespace content
