/*
 * Places a collider on a body: that of the nearest Rigidbody2D, or a static one of its own.
 * OnEnable and OnDisable set the live flag and run Attach or Detach, and BodyLost attaches again
 * when the body has gone. Detach only disables the own body so that Attach can reuse it; it is
 * destroyed when a Rigidbody2D takes over or the component is destroyed.
 */
#include "engine/physics/Collider2D.h"

#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/internal/PhysicsWorld.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Transform.h"

#include <nlohmann/json.hpp>

namespace engine {
namespace {

BodySettings StaticSettings() {
    BodySettings settings;
    settings.type = RigidbodyType2D::Static;
    return settings;
}

}  // namespace

// Starts at the object itself and climbs to the root, so a Rigidbody2D on the same object wins
// over one on a parent.
Rigidbody2D* Collider2D::NearestRigidbody(const Transform* transform) {
    for (; transform != nullptr; transform = transform->Parent()) {
        for (const auto& component : transform->GetGameObject()->Components()) {
            auto* rigidbody = dynamic_cast<Rigidbody2D*>(component.get());
            if (rigidbody != nullptr && !rigidbody->IsDestroyed()) return rigidbody;
        }
    }
    return nullptr;
}

void Collider2D::SetIsTrigger(bool isTrigger) {
    if (_isTrigger == isTrigger) return;
    _isTrigger = isTrigger;
    ShapeChanged();
}

void Collider2D::SetOffset(Vector2 offset) {
    if (_offset == offset) return;
    _offset = offset;
    ShapeChanged();
}

void Collider2D::ShapeChanged() {
    // On no body there is nothing to rebuild; the changed values just stay in the fields.
    if (_body.IsValid()) internal::PhysicsWorld::Instance().RebuildCollider(this);
}

Rigidbody2D* Collider2D::AttachedRigidbody() const {
    if (_body.IsValid()) return internal::PhysicsWorld::Instance().Owner(_body);
    return NearestRigidbody(GetTransform());
}

void Collider2D::OnEnable() {
    _live = true;
    Attach();
}

void Collider2D::OnDisable() {
    _live = false;
    Detach();
}

void Collider2D::OnDestroy() {
    _live = false;
    Detach();
    internal::PhysicsWorld::Instance().DestroyBody(_ownBody);
    _ownBody = {};
}

void Collider2D::Attach() {
    internal::PhysicsWorld& physics = internal::PhysicsWorld::Prepared();
    PhysicsHandle body;
    if (Rigidbody2D* rigidbody = NearestRigidbody(GetTransform())) {
        body = rigidbody->Body();
        physics.DestroyBody(_ownBody);
        _ownBody = {};
    } else {
        // The null owner marks a body with no Rigidbody2D behind it.
        if (!_ownBody.IsValid()) _ownBody = physics.CreateBody(GetTransform(), nullptr, StaticSettings());
        physics.SetBodyEnabled(_ownBody, true);
        body = _ownBody;
    }
    physics.AttachCollider(this, body);
}

void Collider2D::Detach() {
    internal::PhysicsWorld& physics = internal::PhysicsWorld::Instance();
    physics.DetachCollider(this);
    physics.SetBodyEnabled(_ownBody, false);
}

void Collider2D::BodyLost() {
    // A disabled collider, or one whose object is being destroyed, must not join a new body.
    if (_live && !IsDestroyed() && !GetGameObject()->IsDestroyed()) Attach();
}

void Collider2D::Describe(nlohmann::json& state) const {
    Component::Describe(state);
    state["isTrigger"] = _isTrigger;
    state["offset"] = {_offset.x, _offset.y};
    state["enabled"] = Enabled();
}

}  // namespace engine
