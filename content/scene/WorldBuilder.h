#pragma once

#include "content/scene/SceneAssets.h"
#include "game/core/Claw.h"
#include "game/core/ToyTemplate.h"

#include <vector>

namespace engine {
class Camera;
class GameObject;
class ParticleSystem;
class Scene;
class Transform;
}  // namespace engine

namespace Zentrik {
class BackgroundBlock;
class BlockController;
class ToyController;
class ToyMachineLight;
}  // namespace Zentrik

namespace content {

// What the world part of the game scene hands to the wiring of the game root.
struct WorldRefs {
    engine::Camera* camera = nullptr;
    Zentrik::Claw* claw = nullptr;
    // The claw's references; the game scene adds the screens' part and hands them over.
    Zentrik::Claw::SceneData clawData;
    Zentrik::BlockController* blocks = nullptr;
    Zentrik::ToyController* toys = nullptr;
    Zentrik::ToyMachineLight* machineLight = nullptr;
    engine::ParticleSystem* confetty = nullptr;
    engine::ParticleSystem* particleLeft = nullptr;
    engine::ParticleSystem* particleRight = nullptr;
    std::vector<Zentrik::ToyTemplatePtr> toyTemplates;
};

// The machine, the shaft of blocks with their toys, the claw on its line and the camera.
class WorldBuilder {
public:
    explicit WorldBuilder(const SceneAssets& assets) : _assets(assets) {}
    WorldRefs Build(engine::Scene& scene);

    // One template per entry of toys.json, in file order.
    static std::vector<Zentrik::ToyTemplatePtr> ToyTemplates(const SceneAssets& assets);
    // The templates whose depth range holds `depth`.
    static std::vector<Zentrik::ToyTemplatePtr> TemplatesAt(const std::vector<Zentrik::ToyTemplatePtr>& all,
                                                            int depth);

private:
    engine::Camera* BuildCamera(engine::Scene& scene);
    Zentrik::ToyMachineLight* BuildMachine(engine::Scene& scene, engine::Transform* camera);
    Zentrik::Claw* BuildClaw(engine::Scene& scene, engine::Transform* camera, Zentrik::Claw::SceneData& data);
    Zentrik::BlockController* BuildBlocks(engine::Scene& scene, Zentrik::ToyController* toys,
                                          const std::vector<Zentrik::ToyTemplatePtr>& templates);
    engine::ParticleSystem* BuildBurst(std::string name, engine::Transform* parent, engine::Vector3 local,
                                       float angle);

    const SceneAssets& _assets;
};

}  // namespace content
