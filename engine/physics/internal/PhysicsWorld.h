#pragma once

#include "engine/physics/BodySettings.h"
#include "engine/physics/ForceMode2D.h"
#include "engine/physics/PhysicsHandle.h"
#include "engine/physics/internal/FreeBody.h"
#include "engine/physics/internal/TriggerDetector.h"
#include "engine/runtime/Math.h"
#include "engine/runtime/Ref.h"

#include <box2d/box2d.h>

#include <memory>
#include <optional>
#include <vector>

namespace engine {
class Collider2D;
class HingeJoint2D;
class Rigidbody2D;
class Transform;
}  // namespace engine

namespace engine::internal {

// The physics system behind the components: owns the Box2D world, the bodies, the trigger detector,
// and runs one step per fixed update (FramePhase::PhysicsStep). Components hold handles and forward
// their changes here. Internal to engine/physics; the game uses the components and Physics2D.
//
// A body exists in Box2D only while it is enabled and something needs it there: a dynamic type, a
// solid collider, a joint or a velocity of its own. Trigger-only static and kinematic bodies (most of a
// scene) live only in the trigger detector, and disabled ones nowhere, so they cost Box2D nothing.
// Dynamic bodies with nothing to touch fly free of Box2D's solver (FreeBody) while it gives the
// same motion.
class PhysicsWorld final : public b2DestructionListener {
public:
    // The system, created on first use.
    static PhysicsWorld& Instance();
    // The system ready to step: registered with the frame loop (again after FrameLoop::Shutdown,
    // with a fresh world when no body survived it).
    static PhysicsWorld& Prepared();

    const TriggerDetector& Triggers() const { return _triggers; }

    // A disabled body following `transform`; `owner` is null for a collider's own static body.
    PhysicsHandle CreateBody(Transform* transform, Rigidbody2D* owner, const BodySettings& settings);
    // Frees the body; its colliders are detached and told (Collider2D::BodyLost). Stale: nothing.
    void DestroyBody(PhysicsHandle body);
    // Enabled bodies take part in steps and trigger detection; disabled ones are out of both.
    void SetBodyEnabled(PhysicsHandle body, bool enabled);
    bool IsBodyEnabled(PhysicsHandle body) const;
    void ApplySettings(PhysicsHandle body, const BodySettings& settings);

    // Units/s and degrees/s; zero for stale handles.
    Vector2 Velocity(PhysicsHandle body) const;
    void SetVelocity(PhysicsHandle body, Vector2 velocity);
    float AngularVelocity(PhysicsHandle body) const;
    void SetAngularVelocity(PhysicsHandle body, float degreesPerSecond);
    void AddForce(PhysicsHandle body, Vector2 force, ForceMode2D mode);
    void AddTorque(PhysicsHandle body, float torque, ForceMode2D mode);
    // The body reaches this pose in the next step; the transform follows.
    void MovePosition(PhysicsHandle body, Vector2 position);
    void MoveRotation(PhysicsHandle body, float degrees);
    // World pose of the body now (position in units, rotation in degrees).
    Vector2 BodyPosition(PhysicsHandle body) const;
    float BodyRotation(PhysicsHandle body) const;
    bool IsAwake(PhysicsHandle body) const;
    // The Rigidbody2D a body belongs to; null for a collider's own body or a stale handle.
    Rigidbody2D* Owner(PhysicsHandle body) const;

    // `collider` (live: enabled on an active object) joins `body`; its shape is built at the start
    // of the next step. Leaving takes effect at once.
    void AttachCollider(Collider2D* collider, PhysicsHandle body);
    void DetachCollider(Collider2D* collider);
    // Size, offset or trigger flag changed: built again at the start of the next step.
    void RebuildCollider(Collider2D* collider);

    // Enabled joints; the Box2D joint is made whenever both bodies are there.
    void AddJoint(HingeJoint2D* joint);
    void RemoveJoint(HingeJoint2D* joint);
    void RebuildJoint(HingeJoint2D* joint);

    Vector2 Gravity() const;
    void SetGravity(Vector2 gravity);
    int BodyCount() const { return _liveBodies; }
    int EnabledBodyCount() const { return static_cast<int>(_enabled.size()); }
    int SimulatedBodyCount() const { return _world->GetBodyCount(); }

    // One fixed step of `seconds`: transforms to bodies, Box2D, bodies to transforms, triggers.
    void Step(float seconds);

private:
    struct Pose {
        b2Vec2 position{0.0f, 0.0f};
        float angle = 0.0f;  // radians
        bool operator==(const Pose& other) const {
            return position.x == other.position.x && position.y == other.position.y && angle == other.angle;
        }
    };
    struct BodyRecord {
        uint32_t generation = 0;
        bool live = false;
        Transform* transform = nullptr;
        Rigidbody2D* owner = nullptr;
        BodySettings settings;
        b2Body* body = nullptr;              // while enabled and needed in Box2D
        std::vector<Collider2D*> colliders;  // attached live colliders
        int32_t enabledIndex = -1;           // position in _enabled, -1 when disabled
        Pose pose;                           // the transform's pose as last read or written
        b2Transform xf;                      // where the colliders are
        b2Vec2 velocity{0.0f, 0.0f};         // own velocity: kept while out of Box2D
        float angularVelocity = 0.0f;        // radians/s
        std::optional<b2Vec2> movePosition;
        std::optional<float> moveAngle;
        bool driven = false;           // moving by velocity towards its transform this step
        bool writeBack = false;        // Box2D moves it this step; its transform follows
        bool restless = false;         // Box2D's sleep timer is known to be zero
        bool pushed = false;           // a force or torque waits in Box2D for the next step
        std::optional<FreeBody> free;  // its motion while it flies free; its b2Body sleeps
    };

    PhysicsWorld();
    static Pose ReadPose(const Transform& transform);
    void SayGoodbye(b2Joint* joint) override;
    void SayGoodbye(b2Fixture* fixture) override;

    BodyRecord* Resolve(PhysicsHandle body);
    const BodyRecord* Resolve(PhysicsHandle body) const;
    bool NeedsBox2D(const BodyRecord& record) const;
    b2Body* Materialize(BodyRecord& record);
    void Dematerialize(BodyRecord& record);
    void Settle(BodyRecord& record);
    void Resume(BodyRecord& record);
    void FlyFree(BodyRecord& record, float seconds);
    void ApplyMass(BodyRecord& record);
    void AddFixture(BodyRecord& record, Collider2D* collider);
    void AddProxy(uint32_t index, Collider2D* collider);
    void RemoveShape(BodyRecord& record, Collider2D* collider);
    void MarkShape(Collider2D* collider);
    void BuildPendingShapes();
    void TryCreateJoint(HingeJoint2D* joint);
    void DestroyJoint(HingeJoint2D* joint);
    void FollowTransforms(float seconds);
    void FollowKinematic(uint32_t index, const Pose& target, bool moved, bool commanded, float seconds);
    void Place(BodyRecord& record, const Pose& target, bool writeTransform);
    void WriteTransform(BodyRecord& record, const Pose& pose);
    void WriteBack();
    void MoveColliders(BodyRecord& record);
    void DispatchTriggers();
    void Deliver(ObjectId self, ObjectId other);
    void Reset();

    std::unique_ptr<b2World> _world;
    TriggerDetector _triggers;
    std::vector<BodyRecord> _bodies;
    std::vector<uint32_t> _freeBodies;
    std::vector<uint32_t> _enabled;  // enabled bodies, dense
    std::vector<uint32_t> _stepped;  // bodies Box2D moves in the current step
    std::vector<HingeJoint2D*> _joints;
    std::vector<ObjectId> _pendingShapes;  // colliders whose shape the next step builds
    std::vector<TriggerDetector::Event> _events;
    std::vector<ObjectId> _receivers;
    std::weak_ptr<char> _registration;  // expires when the frame loop drops the step
    int _liveBodies = 0;
};

}  // namespace engine::internal
