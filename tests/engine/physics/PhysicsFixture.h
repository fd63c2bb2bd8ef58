#pragma once

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/runtime/FrameLoop.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/Transform.h"
#include "engine/runtime/testing/EngineFixture.h"

#include <string>
#include <vector>

namespace engine::test {

// Notes the names of the objects whose colliders it was told about.
class TriggerProbe : public Component {
public:
    void OnTriggerEnter2D(Collider2D* other) override { hits.push_back(other->GetGameObject()->Name()); }
    std::vector<std::string> hits;
};

// What carries a collider: no Rigidbody2D at all, or one of each type.
enum class Carrier { None, Static, Kinematic, Dynamic };

inline const char* CarrierName(Carrier carrier) {
    switch (carrier) {
        case Carrier::None:
            return "Bare";
        case Carrier::Static:
            return "Static";
        case Carrier::Kinematic:
            return "Kinematic";
        case Carrier::Dynamic:
            return "Dynamic";
    }
    return "?";
}

class PhysicsFixture : public EngineFixture {
protected:
    // An object at `position` with a 1 x 1 box collider and a TriggerProbe; bodies float (gravity
    // scale 0) so they stay where they are put.
    GameObject* MakeBox(std::string name, Carrier carrier, bool trigger, Vector2 position,
                        Transform* parent = nullptr) {
        GameObject* object = GameObject::Create(std::move(name), parent);
        object->GetTransform()->SetPosition(position);
        if (carrier != Carrier::None) {
            auto* body = object->AddComponent<Rigidbody2D>();
            body->SetBodyType(carrier == Carrier::Static      ? RigidbodyType2D::Static
                              : carrier == Carrier::Kinematic ? RigidbodyType2D::Kinematic
                                                              : RigidbodyType2D::Dynamic);
            body->SetGravityScale(0.0f);
        }
        object->AddComponent<BoxCollider2D>()->SetIsTrigger(trigger);
        object->AddComponent<TriggerProbe>();
        return object;
    }

    static std::vector<std::string>& Hits(GameObject* object) {
        return object->GetComponent<TriggerProbe>()->hits;
    }
    static void MoveTo(GameObject* object, Vector2 position) {
        object->GetTransform()->SetPosition(position);
    }
    // Exactly one fixed step (and one frame).
    static void StepOnce() { FrameLoop::RunFrame(Time::FixedDeltaTime()); }
};

}  // namespace engine::test
