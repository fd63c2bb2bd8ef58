#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Prefab.h"

#include <string>

namespace engine {
class Collider2D;
}

namespace Zentrik {

// A seasonal collectible that walks like a toy and can be caught once per device.
class ChristmasItem : public engine::Component {
public:
    struct SceneData {
        engine::Prefab floatingMoney;  // builds an object carrying a FloatingMoney
        std::string itemName;
        float xScreeBorder = -2.822467f;
    };
    // The label template must be set.
    void SetSceneData(SceneData data);

    // The stored key that marks this item as caught on this device.
    std::string CollectedKey() const { return "collect_christmas_" + _scene.itemName + "_exist"; }
    float Speed() const { return _speed; }

    void Awake() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;

private:
    SceneData _scene;
    float _speed = 0.0f;
    bool _switcher = true;
};

}  // namespace Zentrik
