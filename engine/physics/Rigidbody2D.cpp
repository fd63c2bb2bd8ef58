/*
 * Keeps a body's settings and a handle to the body that PhysicsWorld owns, and passes calls on by
 * that handle. Body() makes the body on first use and pulls in the colliders that belong to it,
 * while UpdateEnabled puts it in or out of the simulation. The velocity setters go through Body()
 * and so can create it; forces and moves use the handle as it stands.
 */
#include "engine/physics/Rigidbody2D.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics/internal/PhysicsWorld.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Transform.h"

#include <nlohmann/json.hpp>

namespace engine {

// Also here: a component that never woke gets no OnDestroy, yet a setter may have made its body.
Rigidbody2D::~Rigidbody2D() {
    internal::PhysicsWorld::Instance().DestroyBody(_body);
}

PhysicsHandle Rigidbody2D::Body() {
    if (_body.IsValid()) return _body;
    internal::PhysicsWorld& physics = internal::PhysicsWorld::Prepared();
    // The handle must be stored before the loop below: Attach calls Body() again, which then
    // returns at once instead of making a second body.
    _body = physics.CreateBody(GetTransform(), this, _settings);
    UpdateEnabled();
    // Colliders below that were enabled first sit on bodies of their own (or a parent's): move them.
    for (Collider2D* collider : GetGameObject()->GetComponentsInChildren<Collider2D>()) {
        // A collider on no body is skipped here; it finds this Rigidbody2D itself when it
        // attaches.
        bool elsewhere = collider->_body.IsValid() && collider->_body != _body;
        // A collider under a nearer Rigidbody2D stays there: with A above B above the collider,
        // A's loop finds B as the nearest and moves nothing.
        if (elsewhere && Collider2D::NearestRigidbody(collider->GetTransform()) == this) {
            collider->Detach();
            collider->Attach();
        }
    }
    return _body;
}

void Rigidbody2D::UpdateEnabled() {
    // Both conditions must hold, so enabling the component does not bring back a body whose
    // simulated flag is false.
    internal::PhysicsWorld::Instance().SetBodyEnabled(_body, _simulated && IsActiveAndEnabled());
}

void Rigidbody2D::OnEnable() {
    Body();
    // Needed from the second enable on, when Body() returns the existing handle without updating
    // it.
    UpdateEnabled();
}

void Rigidbody2D::OnDisable() {
    UpdateEnabled();
}

void Rigidbody2D::OnDestroy() {
    internal::PhysicsWorld::Instance().DestroyBody(_body);
    // Emptied so that later calls do not go on naming the destroyed body.
    _body = {};
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    if (_settings.type == type) return;
    _settings.type = type;
    internal::PhysicsWorld::Instance().ApplySettings(_body, _settings);
}

void Rigidbody2D::SetIsKinematic(bool isKinematic) {
    // False gives Dynamic whatever the type was, so a Static body changes too.
    SetBodyType(isKinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic);
}

void Rigidbody2D::SetSimulated(bool simulated) {
    _simulated = simulated;
    // With no body yet the flag is only stored; Body() reads it through UpdateEnabled when it
    // makes one.
    if (_body.IsValid()) UpdateEnabled();
}

Vector2 Rigidbody2D::Velocity() const {
    return internal::PhysicsWorld::Instance().Velocity(_body);
}

void Rigidbody2D::SetVelocity(Vector2 velocity) {
    // Velocity is not part of BodySettings, so the body has to exist to hold it.
    internal::PhysicsWorld::Instance().SetVelocity(Body(), velocity);
}

float Rigidbody2D::AngularVelocity() const {
    return internal::PhysicsWorld::Instance().AngularVelocity(_body);
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    internal::PhysicsWorld::Instance().SetAngularVelocity(Body(), degreesPerSecond);
}

void Rigidbody2D::SetMass(float mass) {
    _settings.mass = mass;
    internal::PhysicsWorld::Instance().ApplySettings(_body, _settings);
}

void Rigidbody2D::SetDrag(float drag) {
    _settings.linearDrag = drag;
    internal::PhysicsWorld::Instance().ApplySettings(_body, _settings);
}

void Rigidbody2D::SetAngularDrag(float drag) {
    _settings.angularDrag = drag;
    internal::PhysicsWorld::Instance().ApplySettings(_body, _settings);
}

void Rigidbody2D::SetGravityScale(float scale) {
    _settings.gravityScale = scale;
    internal::PhysicsWorld::Instance().ApplySettings(_body, _settings);
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
    _settings.freezeRotation = freeze;
    internal::PhysicsWorld::Instance().ApplySettings(_body, _settings);
}

Vector2 Rigidbody2D::Position() const {
    const internal::PhysicsWorld& physics = internal::PhysicsWorld::Instance();
    // The body's own pose counts only while it is enabled; otherwise the transform answers, with
    // its z dropped.
    if (physics.IsBodyEnabled(_body)) return physics.BodyPosition(_body);
    return GetTransform()->Position().XY();
}

float Rigidbody2D::Rotation() const {
    const internal::PhysicsWorld& physics = internal::PhysicsWorld::Instance();
    if (physics.IsBodyEnabled(_body)) return physics.BodyRotation(_body);
    return GetTransform()->Rotation();
}

bool Rigidbody2D::IsAwake() const {
    return internal::PhysicsWorld::Instance().IsAwake(_body);
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    internal::PhysicsWorld::Instance().AddForce(_body, force, mode);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    internal::PhysicsWorld::Instance().AddTorque(_body, torque, mode);
}

void Rigidbody2D::MovePosition(Vector2 position) {
    internal::PhysicsWorld::Instance().MovePosition(_body, position);
}

void Rigidbody2D::MoveRotation(float degrees) {
    internal::PhysicsWorld::Instance().MoveRotation(_body, degrees);
}

void Rigidbody2D::Describe(nlohmann::json& state) const {
    Component::Describe(state);
    Vector2 velocity = Velocity();
    state["bodyType"] = RigidbodyType2DName(_settings.type);
    state["velocity"] = {velocity.x, velocity.y};
    state["angularVelocity"] = AngularVelocity();
    state["mass"] = _settings.mass;
    state["gravityScale"] = _settings.gravityScale;
    state["simulated"] = _simulated;
    // Can be false while "simulated" is true, for example when the component is disabled.
    state["inSimulation"] = internal::PhysicsWorld::Instance().IsBodyEnabled(_body);
}

}  // namespace engine
