#pragma once

#include "engine/physics/BodySettings.h"
#include "engine/physics/ForceMode2D.h"
#include "engine/physics/PhysicsHandle.h"
#include "engine/physics/RigidbodyType2D.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Math.h"

namespace engine {

namespace internal {
class PhysicsWorld;
}  // namespace internal

// Puts its object under the physics step, with the colliders of the object and its children.
// Kinematic and static bodies follow their transform each step (kinematic ones by velocity, so
// jointed and touching bodies react); dynamic bodies write their pose back to the transform, and
// moving a dynamic body's transform teleports it. The body is made at the first enable and leaves
// the simulation while the component is disabled, not simulated or its object inactive.
// Values set before the body exists are applied when it is made.
class Rigidbody2D final : public Component {
public:
    ~Rigidbody2D() override;

    RigidbodyType2D BodyType() const { return _settings.type; }
    void SetBodyType(RigidbodyType2D type);
    bool IsKinematic() const { return _settings.type == RigidbodyType2D::Kinematic; }
    // True: kinematic; false: dynamic.
    void SetIsKinematic(bool isKinematic);
    // False takes the body out of the simulation (as disabling does). Default true.
    bool Simulated() const { return _simulated; }
    void SetSimulated(bool simulated);

    // Units per second. A kinematic body given a velocity moves by it and its transform follows.
    Vector2 Velocity() const;
    void SetVelocity(Vector2 velocity);
    // Degrees per second, counter-clockwise.
    float AngularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);

    // Kilograms, > 0 (dynamic bodies). Default 1.
    float Mass() const { return _settings.mass; }
    void SetMass(float mass);
    // Linear damping, 1/s, >= 0. Default 0.
    float Drag() const { return _settings.linearDrag; }
    void SetDrag(float drag);
    // Angular damping, 1/s, >= 0. Default 0.05.
    float AngularDrag() const { return _settings.angularDrag; }
    void SetAngularDrag(float drag);
    // Multiplies Physics2D::Gravity() for this body. Default 1; 0 floats.
    float GravityScale() const { return _settings.gravityScale; }
    void SetGravityScale(float scale);
    // No rotation from contacts, joints or torques. Default false.
    bool FreezeRotation() const { return _settings.freezeRotation; }
    void SetFreezeRotation(bool freeze);

    // World pose of the body (the transform's while it is out of the simulation).
    Vector2 Position() const;
    float Rotation() const;  // degrees
    // True while the simulation moves the body: false for a resting (sleeping) dynamic body, and for
    // bodies kept outside Box2D (trigger-only static and kinematic ones).
    bool IsAwake() const;

    // Dynamic bodies only; nothing while out of the simulation. Games mostly push bodies with one-off
    // kicks, so both default to impulses.
    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Impulse);
    // Force: torque in N·m over the next step; Impulse: angular impulse in kg·units²/s.
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Impulse);
    // Moves the body to `position` (world units) / `degrees` during the next step; the transform
    // follows.
    void MovePosition(Vector2 position);
    void MoveRotation(float degrees);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Describe(nlohmann::json& state) const override;

private:
    friend class Collider2D;
    friend class HingeJoint2D;
    friend class internal::PhysicsWorld;
    // The body, made on first use (a collider may need it before this component's OnEnable).
    PhysicsHandle Body();
    void UpdateEnabled();

    BodySettings _settings;
    bool _simulated = true;
    PhysicsHandle _body;
};

}  // namespace engine
