#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Routine.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
class Rigidbody2D;
class SpriteRenderer;
}  // namespace engine

namespace Zentrik {

// A decoration: flings a toy into the air every 6 to 11 seconds with a random look and direction.
class ToysFlyer : public engine::Component {
public:
    struct SceneData {
        engine::GameObject* toy = nullptr;  // carries a SpriteRenderer and a dynamic Rigidbody2D
        std::vector<std::string> sprites;
    };
    // The toy must be set.
    void SetSceneData(SceneData data);

    void OnEnable() override;

private:
    engine::Routine FlyRoutine();
    void FindParts();

    SceneData _scene;
    engine::SpriteRenderer* _spriteRenderer = nullptr;
    engine::Rigidbody2D* _rigidbody2D = nullptr;
    engine::RoutineHandle thread;
};

}  // namespace Zentrik
