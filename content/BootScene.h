#pragma once

#include <string_view>

namespace engine {
class Scene;
}

namespace content {

// The scene the application opens in: it brings up the services that outlive scene loads and
// loads the game scene.
class BootScene {
public:
    static constexpr std::string_view kName = "Boot";
    static void Build(engine::Scene& scene);
    // Registers the boot and game scenes with the scene manager; call once before loading "Boot".
    static void RegisterScenes();
};

}  // namespace content
