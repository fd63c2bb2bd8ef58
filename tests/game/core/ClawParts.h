/*
 * Builds a claw that tests can drive without the game's scene. It makes the object, gives it a
 * body and a collider, adds the Claw component, and then passes in one SceneData that names the
 * renderers, contact points and skins. Some parts hang on the claw and others stand free in the
 * scene; the caller gets a pointer to the component.
 */
#pragma once

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Transform.h"
#include "game/core/Claw.h"

namespace Zentrik::test {

// A claw tagged "Claw" under `parent` (10 units in front of it), with a kinematic body, a
// disabled trigger, the common skin and every part its scene data must name.
inline Claw* MakeClaw(engine::Transform* parent) {
    engine::GameObject* object = engine::GameObject::Create("Claw", parent);
    object->SetTag("Claw");
    object->GetTransform()->SetLocalPosition({0.0f, 0.0f, 10.0f});
    object->AddComponent<engine::Rigidbody2D>()->SetIsKinematic(true);
    auto* box = object->AddComponent<engine::BoxCollider2D>();
    box->SetIsTrigger(true);
    // Off at first; Claw::EnableCollider turns it on when something is to be caught.
    box->SetEnabled(false);
    auto* made = object->AddComponent<Claw>();
    auto part = [object](const char* name) {
        return engine::GameObject::Create(name, object->GetTransform())
            ->AddComponent<engine::SpriteRenderer>();
    };
    Claw::SceneData data;
    // Made without a parent, as is ClawHolder, so neither moves along when the claw does.
    data.lineRenderer = engine::GameObject::Create("Line")->AddComponent<engine::LineRenderer>();
    data.contactPoint1 = engine::GameObject::Create("ClawHolder")->GetTransform();
    data.contactPoint2 = object->GetTransform();
    data.claw = object->GetTransform();
    data.commonSkin = {"claw_right", "claw_left", "claw_center"};
    data.goldSkin = {"claw_right_gold", "claw_left_gold", "claw_center_gold"};
    // This renderer sits on the claw object itself, where a GetComponent call on the claw finds
    // it; the other claw pieces have child objects.
    data.rightClaw = object->AddComponent<engine::SpriteRenderer>("claw_right");
    data.leftClaw = part("LeftClaw");
    data.centerClaw = part("CenterClaw");
    data.fishClaw = part("FishClaw");
    data.alarmBulb = engine::GameObject::Create("AlarmBulb", object->GetTransform());
    data.alarmBulb->SetActive(false);
    data.bulbBlink = engine::GameObject::Create("BulbBlink", object->GetTransform())
                         ->AddComponent<engine::SpriteRenderer>();
    data.flyFishesMainMenu = engine::GameObject::Create("FlyFishesMainMenu");
    made->SetSceneData(std::move(data));
    return made;
}

}  // namespace Zentrik::test
