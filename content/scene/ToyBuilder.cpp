/*
 * Turns one toy kind into a template whose prefabs are recipes: nothing is created in the scene
 * until a prefab's function runs with a parent, and each run makes a fresh object. Template builds
 * the sprite set with its money and burst prefabs first, then shares it through one pointer
 * between the template and every toy its own prefab makes. The functions hold copies of what they
 * need, so a Kind may go away once Template returns.
 */
#include "content/scene/ToyBuilder.h"

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Transform.h"
#include "game/core/FloatingMoney.h"
#include "game/core/Toy.h"

#include <memory>

namespace content {

namespace {

// Toys draw above the shaft's tiles and walls; their labels above everything in the world.
constexpr int kToyOrder = 20;
constexpr int kLabelOrder = 40;

// The text mesh is added first because FloatingMoney is handed a pointer to it; both sit on the
// same object, so each instance drives its own label.
engine::Prefab FloatingMoneyPrefab() {
    return engine::Prefab("FloatingMoney", [](engine::Transform* parent) {
        engine::GameObject* object = engine::GameObject::Create("FloatingMoney", parent);
        auto* label = object->AddComponent<engine::TextMesh>();
        label->SetFontSize(48);
        label->SetCharacterSize(0.02f);
        label->SetBold(true);
        label->SetColor(engine::Color::FromBytes(0xFF, 0xD2, 0x3F));
        label->SetSortingOrder(kLabelOrder);
        object->AddComponent<Zentrik::FloatingMoney>()->SetSceneData({.money = label});
        return object;
    });
}

// A short one-shot burst: 60 particles a second for 0.3 s gives about 18, and the last are gone
// after at most 0.3 + 0.8 = 1.1 s. Name, sprite and colours are captured by value, since the
// prefab outlives this call.
engine::Prefab BurstPrefab(std::string name, std::string sprite, engine::Color start, engine::Color end) {
    return engine::Prefab(name, [name, sprite, start, end](engine::Transform* parent) {
        engine::GameObject* object = engine::GameObject::Create(name, parent);
        auto* particles = object->AddComponent<engine::ParticleSystem>();
        particles->SetSprite(sprite);
        particles->SetLooping(false);
        particles->SetDuration(0.3f);
        particles->SetEmissionRate(60.0f);
        particles->SetStartLifetime(0.4f, 0.8f);
        particles->SetStartSpeed(1.5f, 3.0f);
        particles->SetStartSize(0.15f, 0.35f);
        particles->SetColorOverLifetime(start, end);
        particles->SetShapeCircle(0.3f);
        // 39: above the toys at 20 and just under the money label at 40, so the amount stays
        // readable.
        particles->SetSortingOrder(kLabelOrder - 1);
        return object;
    });
}

}  // namespace

Zentrik::ToyTemplatePtr ToyBuilder::Template(const Kind& kind) {
    auto made = std::make_shared<Zentrik::ToyTemplate>();
    made->id = kind.id;
    made->depthBorders = kind.depths;
    // Made once per kind and shared by every toy of it.
    const std::string id = kind.sprite;
    // The bad and good sprites are found by name alone: a kind with the sprite "toy_03" also needs
    // "toy_03_bad" and "toy_03_good".
    auto looks = std::make_shared<const Zentrik::Toy::Looks>(Zentrik::Toy::Looks{
        .defaultSprite = kind.sprite,
        .badSprites = {id + "_bad"},
        .goodSprites = {id + "_good"},
        .floatingMoney = FloatingMoneyPrefab(),
        .badParticles = BurstPrefab("BadParticles", "particle_bubble", {0.6f, 0.3f, 0.9f, 1.0f},
                                    {0.6f, 0.3f, 0.9f, 0.0f}),
        .goodParticles = BurstPrefab("GoodParticles", "particle_sparkle", {1.0f, 0.85f, 0.2f, 1.0f},
                                     {1.0f, 1.0f, 1.0f, 0.0f}),
    });
    made->looks = looks;
    const engine::InternedString shadowSprite("soft_blob");
    // Captures the kind by value, as the object behind the reference may be gone by the time a toy
    // is made.
    made->prefab = engine::Prefab(
        "Toy_" + std::to_string(kind.id), [kind, looks, shadowSprite](engine::Transform* parent) {
            engine::GameObject* object = engine::GameObject::Create("Toy_" + std::to_string(kind.id), parent);
            auto* sprite = object->AddComponent<engine::SpriteRenderer>();
            sprite->SetSprite(looks->defaultSprite);
            sprite->SetSortingOrder(kToyOrder);
            engine::GameObject* shadowObject = engine::GameObject::Create("Shadow", object->GetTransform());
            shadowObject->GetTransform()->SetLocalPosition({0.0f, -0.62f, 0.0f});
            shadowObject->GetTransform()->SetLocalScale({1.4f, 0.35f, 1.0f});
            auto* shadow = shadowObject->AddComponent<engine::SpriteRenderer>();
            shadow->SetSprite(shadowSprite);
            shadow->SetColor({0.0f, 0.0f, 0.0f, 0.3f});
            shadow->SetSortingOrder(kToyOrder - 1);
            auto* body = object->AddComponent<engine::Rigidbody2D>();
            // Kinematic, so gravity does not pull the toy down and its position is set by code.
            body->SetBodyType(engine::RigidbodyType2D::Kinematic);
            auto* collider = object->AddComponent<engine::BoxCollider2D>();
            collider->SetSize({1.0f, 0.9f});
            collider->SetIsTrigger(true);
            // Holds nothing until a catch connects it to the claw.
            auto* joint = object->AddComponent<engine::HingeJoint2D>();
            // Comes last, since it takes pointers to the components added above.
            object->AddComponent<Zentrik::Toy>()->SetSceneData({
                .id = kind.id,
                .depthBorders = kind.depths,
                .defaultPrice = kind.price,
                .looks = looks,
                .spriteRenderer = sprite,
                .shadowRenderer = shadow,
                .joint2D = joint,
                .rigidbody2D = body,
                .boxCollider2D = collider,
            });
            return object;
        });
    return made;
}

}  // namespace content
