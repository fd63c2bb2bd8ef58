#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/InternedString.h"
#include "engine/runtime/Math.h"
#include "engine/runtime/Prefab.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Routine.h"
#include "game/core/DepthBorders.h"
#include "game/core/ToyStatus.h"
#include "game/core/ToyType.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class BoxCollider2D;
class Collider2D;
class GameObject;
class HingeJoint2D;
class Rigidbody2D;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace Zentrik {

// A toy that walks across its block during a session and can be caught by the claw. Hidden
// (`waiting`) between sessions; placed by its block at each session start.
class Toy : public engine::Component {
public:
    // The looks and templates every toy of a kind shares (a deep shaft holds tens of thousands).
    struct Looks {
        engine::InternedString defaultSprite;
        std::vector<engine::InternedString> badSprites;
        std::vector<engine::InternedString> goodSprites;
        engine::Prefab floatingMoney;  // builds an object carrying a FloatingMoney
        engine::Prefab badParticles;
        engine::Prefab goodParticles;
    };
    // What the template gives every toy of its kind. The renderers, joint, body and collider are
    // components of the toy's own object tree.
    struct SceneData {
        int id = 0;
        DepthBorders depthBorders;
        int defaultPrice = 0;
        std::shared_ptr<const Looks> looks;
        engine::SpriteRenderer* spriteRenderer = nullptr;
        engine::SpriteRenderer* shadowRenderer = nullptr;
        engine::HingeJoint2D* joint2D = nullptr;
        engine::Rigidbody2D* rigidbody2D = nullptr;
        engine::BoxCollider2D* boxCollider2D = nullptr;
    };
    // The looks and every component must be set.
    void SetSceneData(SceneData data);

    // How a toy walks through one session. Drawn when the session starts, whether the toy exists yet
    // or not, so the random draws keep their order; applied to the toy by Place.
    struct Placement {
        float xScreeBorder = 0.0f;
        float speed = 0.0f;
        float x = 0.0f;  // world x where it starts
        ToyType type = ToyType::common;
        int look = -1;        // index into the good or bad sprites; -1 keeps the look
        bool golden = false;  // the claw was golden at the draw: the price doubles
    };
    // The draws of InitToy for a toy of `looks`; `xPos` is minus the half-width of the field.
    static Placement DrawPlacement(float xPos, const Looks& looks);
    // Sets the toy walking as `placement` says, keeping its y.
    void Place(const Placement& placement);

    ToyStatus Status() const { return _toyStatus; }
    void SetStatus(ToyStatus status) { _toyStatus = status; }
    ToyType Type() const { return _toyType; }
    int Id() const { return _scene.id; }
    const Zentrik::DepthBorders& DepthBorders() const { return _scene.depthBorders; }
    // Coins this toy is worth in the current session.
    int Price() const { return _price; }
    void SetPrice(int price) { _price = price; }
    int DefaultPrice() const { return _scene.defaultPrice; }
    void SetDefaultPrice(int price) { _scene.defaultPrice = price; }
    const std::string& DefaultSprite() const { return _scene.looks->defaultSprite; }
    const Looks& KindLooks() const { return *_scene.looks; }
    engine::SpriteRenderer* SpriteRenderer() const { return _scene.spriteRenderer; }
    engine::SpriteRenderer* ShadowRenderer() const { return _scene.shadowRenderer; }
    engine::HingeJoint2D* Joint2D() const { return _scene.joint2D; }
    engine::Rigidbody2D* Rigitbody2D() const { return _scene.rigidbody2D; }
    // Walking: speed in world units per second, the patrol bound (minus the half-width), the
    // direction (true: towards -X).
    float Speed() const { return _speed; }
    float XScreeBorder() const { return _xScreeBorder; }
    bool Switcher() const { return _switcher; }
    // The effect objects once made (null before their first use).
    engine::GameObject* GoodCoins() const { return _goodCoins.Get(); }
    engine::GameObject* BadCoins() const { return _badCoins.Get(); }

    // Back to `waiting`, common, base price and look, hidden.
    void Reset();
    // Sets the toy walking for a session; `xPos` is minus the half-width of the field.
    void InitToy(float xPos);
    // Falls off the claw after a refused revive and takes its price back out of the session.
    void DropToy();
    // Shows the toy at the top with its price and records it in the collection.
    void CollectToyEffect();
    // The drop routine, for callers that start it on their own object.
    engine::Routine DropToyRoutine();

    // One frame of walking between -B and B, B = -xScreeBorder; `switcher` true walks towards -X.
    static void Walk(engine::Transform* transform, engine::SpriteRenderer* sprite, float xScreeBorder,
                     float speed, bool& switcher);

    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;

private:
    [[gnu::cold, gnu::noinline]] void WalkFromDerivedPosition();
    void ChangeToyPrice(bool golden);
    void PrepareParticles(ToyType type);
    void HideEffect(const engine::Ref<engine::GameObject>& effect);
    void CatchBad();
    void Catch(engine::Collider2D* claw);
    // A coin label from `_floatingMoney` at `position`; `scale` replaces the template's scale.
    void ShowLabel(engine::Vector3 position, const std::string& text, engine::Color colour, float aliveTime,
                   std::optional<float> scale = std::nullopt);
    engine::Routine CollectToyRoutine();
    void OpenNewToy();

    // What the walk reads each frame comes first, next to the component's own fields.
    ToyStatus _toyStatus = ToyStatus::waiting;
    float _xScreeBorder = 0.0f;
    float _speed = 0.0f;
    bool _switcher = true;
    int _price = 0;
    ToyType _toyType = ToyType::common;
    SceneData _scene;
    engine::Ref<engine::GameObject> _goodCoins;
    engine::Ref<engine::GameObject> _badCoins;
};

}  // namespace Zentrik
