/*
 * Keeps a record for each body, addressed by index and generation, and gives it a b2Body only
 * while something needs Box2D to hold it: a dynamic type, a velocity, a solid collider or a joint.
 * An undisturbed dynamic body can go further and be moved by a FreeBody while its b2Body sleeps.
 * Each step creates waiting joints and shapes, brings transform moves into the bodies, steps
 * Box2D, writes moved poses back and then delivers trigger events. Between steps the current
 * velocity may sit in the record, the b2Body or the FreeBody, so setters that change the b2Body
 * call Resume first.
 */
#include "engine/physics/internal/PhysicsWorld.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/runtime/FrameLoop.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/Transform.h"

#include <algorithm>
#include <cmath>

namespace engine::internal {
namespace {

constexpr int32 kVelocityIterations = 8;
constexpr int32 kPositionIterations = 3;
// Given to each fixture. Box2D combines two frictions as the square root of their product, so two
// of these colliders meet at 0.4 again.
constexpr float kFriction = 0.4f;
constexpr float kTwoPi = 2.0f * Mathf::Pi;
// Smallest half extent of a box, so a zero size still makes a valid polygon.
constexpr float kMinHalfExtent = 0.5f * b2_linearSlop;
// Inertia per kilogram of a body with no solid shape: a disc of radius 0.5.
constexpr float kShapelessInertia = 0.125f;

// Shared by the constructor and Reset, so a rebuilt world starts with this gravity whatever
// SetGravity had put in the old one.
b2Vec2 DefaultGravity() {
    return {0.0f, -9.81f};
}
b2Vec2 ToB2(Vector2 v) {
    return {v.x, v.y};
}
Vector2 ToVector(b2Vec2 v) {
    return {v.x, v.y};
}
// Compares exactly: the smallest nonzero velocity still counts as motion and keeps a body in
// Box2D.
bool IsZero(b2Vec2 v) {
    return v.x == 0.0f && v.y == 0.0f;
}

b2BodyType ToB2(RigidbodyType2D type) {
    switch (type) {
        case RigidbodyType2D::Dynamic:
            return b2_dynamicBody;
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Static:
            return b2_staticBody;
    }
    // Reached only by a value outside the enum, which then becomes an immovable body.
    return b2_staticBody;
}

b2Transform ToXf(b2Vec2 position, float angle) {
    b2Transform xf;
    xf.Set(position, angle);
    return xf;
}

// Exact on purpose of use: WriteBack takes equality to mean that the step left the body untouched,
// so a tolerance would swallow slow motion.
bool SameXf(const b2Transform& a, const b2Transform& b) {
    return a.p.x == b.p.x && a.p.y == b.p.y && a.q.s == b.q.s && a.q.c == b.q.c;
}

// A point of `local` space (the object's, scale included) in the frame of the body at `bodyXf`.
b2Vec2 InBodyFrame(const Transform& object, Vector2 local, const b2Transform& bodyXf) {
    // TransformPoint applies the object's scale, and b2MulT then undoes the body's translation and
    // rotation. For a body at (2, 0) turned by 90 degrees, the world point (2, 1) becomes (1, 0).
    Vector3 world = object.TransformPoint(Vector3(local));
    return b2MulT(bodyXf, b2Vec2(world.x, world.y));
}

// After a step: true when Box2D reset the body's sleep timer.
bool IsRestless(const b2Body& body) {
    return body.IsAwake() && FreeBody::IsRestless(body.GetLinearVelocity(), body.GetAngularVelocity());
}

// The cast is unchecked, so only ids of colliders may be passed. A collider that no longer
// resolves and one that is inactive or disabled both come back as null.
Collider2D* LiveCollider(ObjectId id) {
    auto* collider = static_cast<Collider2D*>(ResolveObject(id));
    if (collider == nullptr || !collider->IsActiveAndEnabled()) return nullptr;
    return collider;
}

}  // namespace

PhysicsWorld::PhysicsWorld() : _world(std::make_unique<b2World>(DefaultGravity())) {
    _world->SetDestructionListener(this);
}

PhysicsWorld& PhysicsWorld::Instance() {
    // Never freed: components destroyed during static destruction still call in.
    static auto* instance = new PhysicsWorld();
    return *instance;
}

PhysicsWorld& PhysicsWorld::Prepared() {
    PhysicsWorld& physics = Instance();
    // The registered callable holds the token and this class only watches it, so once the frame
    // loop drops the callable the next call registers the step again.
    if (physics._registration.expired()) {
        // With bodies still live the old world carries on, gravity included, since their records
        // point into it.
        if (physics._liveBodies == 0) physics.Reset();
        auto token = std::make_shared<char>();
        physics._registration = token;
        FrameLoop::AddSystem(FramePhase::PhysicsStep,
                             [&physics, token] { physics.Step(Time::FixedDeltaTime()); });
    }
    return physics;
}

// A fresh world with default settings; only when no body is left to point into the old one.
void PhysicsWorld::Reset() {
    _world = std::make_unique<b2World>(DefaultGravity());
    // The listener is a setting of the b2World object, so each new world needs it again.
    _world->SetDestructionListener(this);
    _events.clear();
    _stepped.clear();
}

// Poses are compared exactly to detect moves, so both sides of such a comparison must come through
// this same conversion to radians.
PhysicsWorld::Pose PhysicsWorld::ReadPose(const Transform& transform) {
    Vector3 position = transform.Position();
    return {b2Vec2(position.x, position.y), transform.Rotation() * Mathf::Deg2Rad};
}

// Box2D calls this, and the fixture version below, only for what goes down together with its body.
// Joints and fixtures destroyed directly send no goodbye, so DestroyJoint and RemoveShape clear
// the component's pointer themselves.
void PhysicsWorld::SayGoodbye(b2Joint* joint) {
    if (auto* hinge = reinterpret_cast<HingeJoint2D*>(joint->GetUserData().pointer)) hinge->_joint = nullptr;
}

void PhysicsWorld::SayGoodbye(b2Fixture* fixture) {
    if (auto* collider = reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer))
        collider->_fixture = nullptr;
}

// Null for a stale handle: if slot 3 is reused with generation 2, the handle {3, 1} no longer
// resolves. The pointer is into _bodies, so don't hold it across anything that may create a body.
PhysicsWorld::BodyRecord* PhysicsWorld::Resolve(PhysicsHandle body) {
    if (!body.IsValid() || body.index >= _bodies.size()) return nullptr;
    BodyRecord& record = _bodies[body.index];
    return record.live && record.generation == body.generation ? &record : nullptr;
}

const PhysicsWorld::BodyRecord* PhysicsWorld::Resolve(PhysicsHandle body) const {
    // The cast only shares the lookup, which writes nothing.
    return const_cast<PhysicsWorld*>(this)->Resolve(body);
}

// ---- bodies -------------------------------------------------------------------------------------

PhysicsHandle PhysicsWorld::CreateBody(Transform* transform, Rigidbody2D* owner,
                                       const BodySettings& settings) {
    // Fills a record and no more; the b2Body and the shapes wait for SetBodyEnabled. The slot
    // freed last is reused first.
    uint32_t index;
    if (_freeBodies.empty()) {
        index = static_cast<uint32_t>(_bodies.size());
        _bodies.emplace_back();
    } else {
        index = _freeBodies.back();
        _freeBodies.pop_back();
    }
    BodyRecord& record = _bodies[index];
    // Read before the record is wiped: the count must survive reuse, or handles to the slot's
    // former body would resolve to the new one.
    uint32_t generation = record.generation + 1;
    record = BodyRecord{};
    record.generation = generation;
    record.live = true;
    record.transform = transform;
    record.owner = owner;
    record.settings = settings;
    ++_liveBodies;
    return {index, generation};
}

void PhysicsWorld::DestroyBody(PhysicsHandle body) {
    BodyRecord* record = Resolve(body);
    if (record == nullptr) return;
    // Must come while the record is live and still lists its colliders, since disabling resolves
    // the handle and walks that list to remove shapes.
    SetBodyEnabled(body, false);
    // Moved into a local because the slot is already free for reuse when BodyLost runs, and the
    // loop must not depend on it.
    std::vector<Collider2D*> orphans = std::move(record->colliders);
    record->colliders.clear();
    record->live = false;
    record->transform = nullptr;
    record->owner = nullptr;
    _freeBodies.push_back(body.index);
    --_liveBodies;
    // `record` may move from here on: BodyLost can make bodies.
    for (Collider2D* collider : orphans) {
        collider->_body = {};
        collider->BodyLost();
    }
}

bool PhysicsWorld::IsBodyEnabled(PhysicsHandle body) const {
    const BodyRecord* record = Resolve(body);
    // The position in _enabled doubles as the flag: negative means disabled.
    return record != nullptr && record->enabledIndex >= 0;
}

void PhysicsWorld::SetBodyEnabled(PhysicsHandle body, bool enabled) {
    BodyRecord* record = Resolve(body);
    if (record == nullptr || enabled == (record->enabledIndex >= 0)) return;
    if (enabled) {
        record->enabledIndex = static_cast<int32_t>(_enabled.size());
        _enabled.push_back(body.index);
        // Adopts wherever the transform is now, so moves made while disabled don't look like a
        // teleport at the next step. Move commands left from before are dropped for the same
        // reason.
        record->pose = ReadPose(*record->transform);
        record->xf = ToXf(record->pose.position, record->pose.angle);
        record->movePosition.reset();
        record->moveAngle.reset();
        if (NeedsBox2D(*record)) Materialize(*record);
        // Where Materialize has just made a fixture, the queued build makes no second one but
        // still creates the trigger proxy.
        for (Collider2D* collider : record->colliders) MarkShape(collider);
        return;
    }
    for (Collider2D* collider : record->colliders) RemoveShape(*record, collider);
    // Saves a dynamic body's velocity in the record, so it goes on at that speed when enabled
    // again.
    if (record->body != nullptr) Dematerialize(*record);
    // Fills the gap with the last entry: removing body 4 from [4, 7, 9] leaves [9, 7], and body 9
    // now has index 0. If the body is itself the last entry it is assigned its own index, so the
    // -1 has to be written at the end.
    uint32_t moved = _enabled.back();
    _enabled[static_cast<size_t>(record->enabledIndex)] = moved;
    _bodies[moved].enabledIndex = record->enabledIndex;
    _enabled.pop_back();
    record->enabledIndex = -1;
}

// Joints are not considered here; Settle checks for them separately. What is left out of Box2D is
// a static or kinematic body at rest with nothing but triggers, which the trigger detector handles
// alone.
bool PhysicsWorld::NeedsBox2D(const BodyRecord& record) const {
    if (record.settings.type == RigidbodyType2D::Dynamic) return true;
    if (!IsZero(record.velocity) || record.angularVelocity != 0.0f) return true;
    return std::any_of(record.colliders.begin(), record.colliders.end(),
                       [](const Collider2D* collider) { return !collider->_isTrigger; });
}

b2Body* PhysicsWorld::Materialize(BodyRecord& record) {
    const BodySettings& settings = record.settings;
    b2BodyDef def;
    def.type = ToB2(settings.type);
    def.position = record.xf.p;
    // Recovered from sine and cosine, so whole turns are lost: a pose angle of 370 degrees gives a
    // b2Body at 10. FollowKinematic therefore compares angles modulo a full turn.
    def.angle = record.xf.q.GetAngle();
    def.linearVelocity = record.velocity;
    def.angularVelocity = record.angularVelocity;
    def.linearDamping = settings.linearDrag;
    def.angularDamping = settings.angularDrag;
    def.gravityScale = settings.gravityScale;
    def.fixedRotation = settings.freezeRotation;
    // Resting kinematic bodies sleep until given a velocity, so they cost the step nothing.
    def.awake = settings.type == RigidbodyType2D::Dynamic || !IsZero(record.velocity) ||
                record.angularVelocity != 0.0f;
    record.body = _world->CreateBody(&def);
    // A new b2Body has a zero sleep timer and empty force accumulators, which is what
    // FreeBody::TakeOver asks for, so the body may turn free in its first step.
    record.restless = true;
    record.pushed = false;
    // Colliders still waiting for their shape get their fixture when it is built.
    for (Collider2D* collider : record.colliders) {
        if (!collider->_shapePending) AddFixture(record, collider);
    }
    // Each CreateFixture has recomputed the mass from density, so the configured mass goes on
    // after the last one.
    ApplyMass(record);
    return record.body;
}

void PhysicsWorld::Dematerialize(BodyRecord& record) {
    if (record.free) {
        // Its b2Body goes as it is: a hand-back would only move it for nothing.
        record.xf = record.free->Transform();
        record.velocity = record.free->Velocity();
        record.angularVelocity = record.free->AngularVelocity();
        record.free.reset();
    } else {
        record.xf = record.body->GetTransform();
        // Only a dynamic body's velocity is read back. A kinematic b2Body may carry a velocity
        // that FollowKinematic gave it to reach its transform, which must not replace the body's
        // own velocity in the record.
        if (record.settings.type == RigidbodyType2D::Dynamic) {
            record.velocity = record.body->GetLinearVelocity();
            record.angularVelocity = record.body->GetAngularVelocity();
        }
    }
    // Box2D says goodbye to the fixtures and joints, clearing the components' pointers.
    _world->DestroyBody(record.body);
    record.body = nullptr;
    // FollowKinematic stops a driven body through its b2Body, so this flag must not outlast the
    // b2Body.
    record.driven = false;
    record.writeBack = false;
}

// Leaves Box2D when nothing needs the body there any more (say, a new body made kinematic).
void PhysicsWorld::Settle(BodyRecord& record) {
    // The joint list is checked because destroying a b2Body takes its joints with it. The record
    // may have no b2Body after this call, so callers make it their last use of the body.
    if (record.body != nullptr && record.body->GetJointList() == nullptr && !NeedsBox2D(record)) {
        Dematerialize(record);
    }
}

// Brings a free body's b2Body up to date and awake, for whatever needs Box2D to hold it next.
void PhysicsWorld::Resume(BodyRecord& record) {
    // The restless flag stays as it was, so a body resumed between steps may turn free again at
    // the next one unless it was pushed.
    if (!record.free) return;
    record.free->HandBack(*record.body);
    record.free.reset();
}

// Box2D's mass from the solid shapes at unit density, rescaled to the body's mass.
void PhysicsWorld::ApplyMass(BodyRecord& record) {
    b2Body* body = record.body;
    if (body == nullptr || record.settings.type != RigidbodyType2D::Dynamic) return;
    Resume(record);
    float area = 0.0f;
    // Fixtures have density 1, so each fixture's mass equals its area.
    for (b2Fixture* fixture = body->GetFixtureList(); fixture != nullptr; fixture = fixture->GetNext()) {
        b2MassData shapeMass;
        fixture->GetMassData(&shapeMass);
        area += shapeMass.mass;
    }
    // Drops the earlier rescaling first; without it the inertia would be scaled again on every
    // call.
    body->ResetMassData();
    b2MassData mass;
    body->GetMassData(&mass);
    // SetMassData turns a mass of zero or less into a full kilogram, so such a setting is raised
    // to a tiny positive one instead.
    float kilograms = std::max(record.settings.mass, b2_epsilon);
    if (area > 0.0f) {
        // Inertia grows in proportion to mass for a fixed shape. A 2 by 1 box has area 2 and
        // inertia 0.83 about its centre; at 6 kilograms the factor is 3, giving 2.5.
        mass.I *= kilograms / area;
    } else {
        // Reached with only triggers or no built shapes at all: the body then turns about its own
        // origin.
        mass.center.SetZero();
        mass.I = kShapelessInertia * kilograms;
    }
    mass.mass = kilograms;
    body->SetMassData(&mass);
}

void PhysicsWorld::ApplySettings(PhysicsHandle handle, const BodySettings& settings) {
    BodyRecord* record = Resolve(handle);
    if (record == nullptr) return;
    bool typeChanged = record->settings.type != settings.type;
    record->settings = settings;
    if (typeChanged && settings.type != RigidbodyType2D::Dynamic) {
        // A body that stops being dynamic stops where it is.
        record->velocity.SetZero();
        record->angularVelocity = 0.0f;
        record->driven = false;
    }
    b2Body* body = record->body;
    // Without a b2Body the stored settings are enough, since Materialize reads them from the
    // record; only a body that now needs Box2D has to enter it.
    if (body == nullptr) {
        if (record->enabledIndex >= 0 && NeedsBox2D(*record)) Materialize(*record);
        return;
    }
    // A free body carries its own copies of mass, damping and gravity scale. It has to return to
    // its b2Body before these change, and is taken over with the new values later.
    Resume(*record);
    if (typeChanged) {
        body->SetType(ToB2(settings.type));
        if (settings.type != RigidbodyType2D::Dynamic) {
            body->SetLinearVelocity(b2Vec2_zero);
            body->SetAngularVelocity(0.0f);
        }
    }
    body->SetLinearDamping(settings.linearDrag);
    body->SetAngularDamping(settings.angularDrag);
    body->SetGravityScale(settings.gravityScale);
    body->SetFixedRotation(settings.freezeRotation);
    // SetType and SetFixedRotation can recompute the mass from the fixtures, so this must follow
    // both.
    ApplyMass(*record);
    if (typeChanged && settings.type == RigidbodyType2D::Dynamic) body->SetAwake(true);
    Settle(*record);
}

Vector2 PhysicsWorld::Velocity(PhysicsHandle handle) const {
    const BodyRecord* record = Resolve(handle);
    if (record == nullptr) return {};
    // Asked first because the b2Body sleeps while the body is free, and Box2D zeroes the velocity
    // of a body put to sleep.
    if (record->free) return ToVector(record->free->Velocity());
    return ToVector(record->body != nullptr ? record->body->GetLinearVelocity() : record->velocity);
}

void PhysicsWorld::SetVelocity(PhysicsHandle handle, Vector2 velocity) {
    BodyRecord* record = Resolve(handle);
    if (record == nullptr || record->settings.type == RigidbodyType2D::Static) return;
    // A kinematic body's own velocity lives in the record, where NeedsBox2D tests it and
    // FollowKinematic applies it each step. A dynamic body with a b2Body keeps it there, and
    // Dematerialize copies it back.
    if (record->settings.type == RigidbodyType2D::Kinematic || record->body == nullptr) {
        record->velocity = ToB2(velocity);
    }
    if (record->body != nullptr) {
        Resume(*record);
        record->body->SetLinearVelocity(ToB2(velocity));
        // Setting a kinematic body's velocity to zero can remove its last reason to be in Box2D.
        Settle(*record);
    } else if (record->enabledIndex >= 0 && NeedsBox2D(*record)) {
        Materialize(*record);
    }
}

float PhysicsWorld::AngularVelocity(PhysicsHandle handle) const {
    const BodyRecord* record = Resolve(handle);
    if (record == nullptr) return 0.0f;
    if (record->free) return record->free->AngularVelocity() * Mathf::Rad2Deg;
    float radians = record->body != nullptr ? record->body->GetAngularVelocity() : record->angularVelocity;
    return radians * Mathf::Rad2Deg;
}

// Takes the same path as SetVelocity. The interface speaks degrees while the record and Box2D hold
// radians, so 180 is stored as about 3.14.
void PhysicsWorld::SetAngularVelocity(PhysicsHandle handle, float degreesPerSecond) {
    BodyRecord* record = Resolve(handle);
    if (record == nullptr || record->settings.type == RigidbodyType2D::Static) return;
    float radians = degreesPerSecond * Mathf::Deg2Rad;
    if (record->settings.type == RigidbodyType2D::Kinematic || record->body == nullptr) {
        record->angularVelocity = radians;
    }
    if (record->body != nullptr) {
        Resume(*record);
        record->body->SetAngularVelocity(radians);
        Settle(*record);
    } else if (record->enabledIndex >= 0 && NeedsBox2D(*record)) {
        Materialize(*record);
    }
}

void PhysicsWorld::AddForce(PhysicsHandle handle, Vector2 force, ForceMode2D mode) {
    BodyRecord* record = Resolve(handle);
    // A force on a disabled or non-dynamic body is dropped, not saved for later.
    if (record == nullptr || record->body == nullptr || record->settings.type != RigidbodyType2D::Dynamic)
        return;
    Resume(*record);
    // The force waits in Box2D's accumulator, which a FreeBody would ignore, so this keeps the
    // body in the solver for the coming step. WriteBack clears the flag.
    record->pushed = true;
    if (mode == ForceMode2D::Impulse) {
        // An impulse changes the velocity at once, a force only over the step. On 2 kilograms an
        // impulse of 6 adds 3 units per second; a force of 6 over a 0.02 second step adds 0.06.
        record->body->ApplyLinearImpulseToCenter(ToB2(force), true);
    } else {
        record->body->ApplyForceToCenter(ToB2(force), true);
    }
}

void PhysicsWorld::AddTorque(PhysicsHandle handle, float torque, ForceMode2D mode) {
    BodyRecord* record = Resolve(handle);
    if (record == nullptr || record->body == nullptr || record->settings.type != RigidbodyType2D::Dynamic)
        return;
    Resume(*record);
    // Needed as in AddForce: a torque also waits in an accumulator until the step.
    record->pushed = true;
    if (mode == ForceMode2D::Impulse) {
        record->body->ApplyAngularImpulse(torque, true);
    } else {
        record->body->ApplyTorque(torque, true);
    }
}

// Only noted here and carried out by FollowTransforms in the next step. A second call before then
// replaces the first, and a part not commanded, position or rotation, comes from the transform.
void PhysicsWorld::MovePosition(PhysicsHandle handle, Vector2 position) {
    if (BodyRecord* record = Resolve(handle)) record->movePosition = ToB2(position);
}

void PhysicsWorld::MoveRotation(PhysicsHandle handle, float degrees) {
    if (BodyRecord* record = Resolve(handle)) record->moveAngle = degrees * Mathf::Deg2Rad;
}

Vector2 PhysicsWorld::BodyPosition(PhysicsHandle handle) const {
    const BodyRecord* record = Resolve(handle);
    // The pose last taken into physics; a transform moved since then shows up only after the next
    // step.
    return record != nullptr ? ToVector(record->xf.p) : Vector2{};
}

float PhysicsWorld::BodyRotation(PhysicsHandle handle) const {
    const BodyRecord* record = Resolve(handle);
    if (record == nullptr) return 0.0f;
    if (record->free) return record->free->Angle() * Mathf::Rad2Deg;
    // A b2Body, like a FreeBody, keeps whole turns in its angle. The record's rotation does not,
    // so that fallback lies between -180 and 180 degrees.
    float radians = record->body != nullptr ? record->body->GetAngle() : record->xf.q.GetAngle();
    return radians * Mathf::Rad2Deg;
}

Rigidbody2D* PhysicsWorld::Owner(PhysicsHandle handle) const {
    const BodyRecord* record = Resolve(handle);
    return record != nullptr ? record->owner : nullptr;
}

bool PhysicsWorld::IsAwake(PhysicsHandle handle) const {
    const BodyRecord* record = Resolve(handle);
    // A free body is moving although its b2Body sleeps, so it has to be counted explicitly.
    return record != nullptr && record->body != nullptr && (record->free || record->body->IsAwake());
}

// ---- colliders ----------------------------------------------------------------------------------

namespace {

// The collider's shape in the frame of the body it is on; returns the shape filled in.
const b2Shape& BuildShape(const Collider2D& collider, const Transform& bodyTransform, b2PolygonShape& polygon,
                          b2CircleShape& circle) {
    Collider2D::Geometry geometry = collider.LocalGeometry();
    const Transform& object = *collider.GetTransform();
    Vector3 bodyPosition = bodyTransform.Position();
    // Uses the body's transform, not its last physics pose: collider and body are then measured at
    // the same moment, and FollowTransforms brings the body there later in the step.
    b2Transform bodyXf = ToXf({bodyPosition.x, bodyPosition.y}, bodyTransform.Rotation() * Mathf::Deg2Rad);
    b2Vec2 center = InBodyFrame(object, geometry.center, bodyXf);
    Vector3 scale = object.LossyScale();
    if (geometry.isCircle) {
        circle.m_p = center;
        // A circle can't be stretched, so the larger axis wins: radius 0.5 under scale (2, -3)
        // gives 1.5. The absolute value handles mirrored objects.
        circle.m_radius =
            std::max(geometry.radius * std::max(std::fabs(scale.x), std::fabs(scale.y)), kMinHalfExtent);
        return circle;
    }
    float halfWidth = std::max(0.5f * geometry.size.x * std::fabs(scale.x), kMinHalfExtent);
    float halfHeight = std::max(0.5f * geometry.size.y * std::fabs(scale.y), kMinHalfExtent);
    float angle =
        (&object == &bodyTransform) ? 0.0f : (object.Rotation() - bodyTransform.Rotation()) * Mathf::Deg2Rad;
    polygon.SetAsBox(halfWidth, halfHeight, center, angle);
    return polygon;
}

}  // namespace

void PhysicsWorld::AddFixture(BodyRecord& record, Collider2D* collider) {
    // Triggers have no fixture, only a proxy. The last test makes repeated calls harmless, which
    // Materialize and BuildPendingShapes rely on.
    if (collider->_isTrigger || record.body == nullptr || collider->_fixture != nullptr) return;
    // A free body may have no fixture, so it goes back to Box2D before getting one.
    Resume(record);
    b2PolygonShape polygon;
    b2CircleShape circle;
    b2FixtureDef def;
    // The result refers to one of the two locals above, which must live until CreateFixture has
    // cloned it.
    def.shape = &BuildShape(*collider, *record.transform, polygon, circle);
    // ApplyMass reads each fixture's mass as its area, which holds only at density 1.
    def.density = 1.0f;
    def.friction = kFriction;
    def.userData.pointer = reinterpret_cast<uintptr_t>(collider);
    collider->_fixture = record.body->CreateFixture(&def);
}

void PhysicsWorld::AddProxy(uint32_t index, Collider2D* collider) {
    BodyRecord& record = _bodies[index];
    b2PolygonShape polygon;
    b2CircleShape circle;
    const b2Shape& shape = BuildShape(*collider, *record.transform, polygon, circle);
    bool isStatic = record.settings.type == RigidbodyType2D::Static;
    // Solid colliders get a proxy as well as triggers; the flag tells the detector which kind it
    // is.
    collider->_proxy =
        _triggers.CreateProxy(collider->Id(), index, collider->_isTrigger, isStatic, shape, record.xf);
}

void PhysicsWorld::MarkShape(Collider2D* collider) {
    if (collider->_shapePending) return;
    collider->_shapePending = true;
    // Queued by id, not pointer, because the collider may be destroyed before the next step.
    _pendingShapes.push_back(collider->Id());
}

// Shapes are built at the start of a step, so a collider configured after AddComponent (size,
// trigger flag) is built once, and Box2D never sees fixtures that come and go within a frame.
void PhysicsWorld::BuildPendingShapes() {
    for (ObjectId id : _pendingShapes) {
        auto* collider = static_cast<Collider2D*>(ResolveObject(id));
        // RemoveShape clears the flag but leaves the id queued, so an id can be listed twice. The
        // first entry builds the shape and clears the flag, and later ones are skipped.
        if (collider == nullptr || !collider->_shapePending) continue;
        collider->_shapePending = false;
        BodyRecord* record = Resolve(collider->_body);
        // Nothing is lost for a disabled body, since SetBodyEnabled marks its colliders again.
        if (record == nullptr || record->enabledIndex < 0) continue;
        // The pending flag is already down, so Materialize makes this collider's fixture itself
        // and AddFixture then finds it present.
        if (record->body == nullptr && NeedsBox2D(*record)) Materialize(*record);
        AddFixture(*record, collider);
        ApplyMass(*record);
        AddProxy(collider->_body.index, collider);
    }
    _pendingShapes.clear();
}

void PhysicsWorld::RemoveShape(BodyRecord& record, Collider2D* collider) {
    collider->_shapePending = false;
    _triggers.DestroyProxy(collider->_proxy);
    collider->_proxy = {};
    if (collider->_fixture != nullptr && record.body != nullptr)
        record.body->DestroyFixture(collider->_fixture);
    collider->_fixture = nullptr;
}

void PhysicsWorld::AttachCollider(Collider2D* collider, PhysicsHandle body) {
    BodyRecord* record = Resolve(body);
    if (record == nullptr) return;
    // The collider must be detached from any earlier body first, as that body's list is not
    // touched here.
    record->colliders.push_back(collider);
    collider->_body = body;
    if (record->enabledIndex >= 0) MarkShape(collider);
}

void PhysicsWorld::DetachCollider(Collider2D* collider) {
    BodyRecord* record = Resolve(collider->_body);
    collider->_body = {};
    if (record == nullptr) return;
    RemoveShape(*record, collider);
    auto& colliders = record->colliders;
    colliders.erase(std::remove(colliders.begin(), colliders.end(), collider), colliders.end());
    // The remaining shapes now share the whole configured mass, so centre and inertia change with
    // them.
    ApplyMass(*record);
    Settle(*record);
}

void PhysicsWorld::RebuildCollider(Collider2D* collider) {
    BodyRecord* record = Resolve(collider->_body);
    if (record == nullptr || record->enabledIndex < 0) return;
    RemoveShape(*record, collider);
    // When a resting body's last solid collider has become a trigger, it leaves Box2D here.
    // BuildPendingShapes makes a new b2Body if one is needed again.
    Settle(*record);
    MarkShape(collider);
}

// ---- joints -------------------------------------------------------------------------------------

void PhysicsWorld::AddJoint(HingeJoint2D* joint) {
    if (joint->_listIndex >= 0) return;
    joint->_listIndex = static_cast<int32_t>(_joints.size());
    // Listed even when the joint can't be made yet, for instance while the other body is disabled;
    // Step tries again each time.
    _joints.push_back(joint);
    TryCreateJoint(joint);
}

void PhysicsWorld::RemoveJoint(HingeJoint2D* joint) {
    DestroyJoint(joint);
    if (joint->_listIndex < 0) return;
    // Fills the gap with the last entry, as SetBodyEnabled does; the -1 comes last because the
    // moved joint may be this one.
    HingeJoint2D* moved = _joints.back();
    _joints[static_cast<size_t>(joint->_listIndex)] = moved;
    moved->_listIndex = joint->_listIndex;
    _joints.pop_back();
    joint->_listIndex = -1;
}

void PhysicsWorld::RebuildJoint(HingeJoint2D* joint) {
    DestroyJoint(joint);
    // Joint settings are read only on creation, so a change needs a new b2Joint. A joint that is
    // not listed stays without one.
    if (joint->_listIndex >= 0) TryCreateJoint(joint);
}

void PhysicsWorld::DestroyJoint(HingeJoint2D* joint) {
    if (joint->_joint == nullptr) return;
    _world->DestroyJoint(joint->_joint);
    joint->_joint = nullptr;
}

void PhysicsWorld::TryCreateJoint(HingeJoint2D* joint) {
    // Every step asks each enabled joint: most hold nothing, so that is known first.
    if (joint->_joint != nullptr || joint->_connectedBody.Id().IsNone()) return;
    Rigidbody2D* other = joint->_connectedBody.Get();
    if (other == nullptr) return;
    Rigidbody2D* own = joint->GetComponent<Rigidbody2D>();
    if (own == nullptr || own == other || own->IsDestroyed()) return;
    BodyRecord* a = Resolve(own->_body);
    BodyRecord* b = Resolve(other->_body);
    // Both bodies must be enabled; otherwise the joint waits for a later step.
    if (a == nullptr || b == nullptr || a->enabledIndex < 0 || b->enabledIndex < 0) return;
    b2Body* bodyA = a->body != nullptr ? a->body : Materialize(*a);
    b2Body* bodyB = b->body != nullptr ? b->body : Materialize(*b);
    // Box2D solves joints only between bodies it moves itself, so neither side may stay free.
    Resume(*a);
    Resume(*b);

    // Anchors from the transforms, which the bodies match after the next step begins.
    const Transform& ownTransform = *own->GetTransform();
    const Transform& otherTransform = *other->GetTransform();
    Pose poseA = ReadPose(ownTransform);
    Pose poseB = ReadPose(otherTransform);
    Vector3 anchor = ownTransform.TransformPoint(Vector3(joint->_anchor));
    // Both anchors then name the same world point, so the joint starts without pulling the bodies
    // together.
    if (joint->_autoConfigure) joint->_connectedAnchor = otherTransform.InverseTransformPoint(anchor).XY();
    JointAngleLimits2D limits = joint->_limits;

    b2RevoluteJointDef def;
    def.bodyA = bodyA;
    def.bodyB = bodyB;
    def.localAnchorA = InBodyFrame(ownTransform, joint->_anchor, ToXf(poseA.position, poseA.angle));
    def.localAnchorB =
        InBodyFrame(otherTransform, joint->_connectedAnchor, ToXf(poseB.position, poseB.angle));
    // The angle between the bodies at creation counts as zero for the limits. Bodies at 10 and 40
    // degrees give 30, so limits of -20 and 20 allow differences from 10 to 50.
    def.referenceAngle = poseB.angle - poseA.angle;
    def.enableLimit = joint->_useLimits;
    // Box2D expects the lower limit first, so a pair entered as 30 and -30 is put in order.
    def.lowerAngle = std::min(limits.min, limits.max) * Mathf::Deg2Rad;
    def.upperAngle = std::max(limits.min, limits.max) * Mathf::Deg2Rad;
    def.collideConnected = joint->_enableCollision;
    def.userData.pointer = reinterpret_cast<uintptr_t>(joint);
    joint->_joint = _world->CreateJoint(&def);
}

// ---- settings -----------------------------------------------------------------------------------

Vector2 PhysicsWorld::Gravity() const {
    return ToVector(_world->GetGravity());
}

void PhysicsWorld::SetGravity(Vector2 gravity) {
    // Free bodies follow too, since FlyFree reads gravity from the world each step. Bodies already
    // asleep are not woken.
    _world->SetGravity(ToB2(gravity));
}

// ---- the step -----------------------------------------------------------------------------------

void PhysicsWorld::Step(float seconds) {
    // Joints and shapes come before FollowTransforms, which must see them to decide whether a body
    // may fly free or a kinematic one may jump. Triggers are updated after WriteBack has moved
    // their proxies, and callbacks run last because they may change anything. The step length must
    // be above zero, as FollowKinematic divides by it.
    for (HingeJoint2D* joint : _joints) TryCreateJoint(joint);
    BuildPendingShapes();
    FollowTransforms(seconds);
    _world->Step(seconds, kVelocityIterations, kPositionIterations);
    WriteBack();
    _triggers.Update(_events);
    DispatchTriggers();
}

void PhysicsWorld::MoveColliders(BodyRecord& record) {
    for (Collider2D* collider : record.colliders) _triggers.MoveProxy(collider->_proxy, record.xf);
}

// Puts the body at `target` at once.
void PhysicsWorld::Place(BodyRecord& record, const Pose& target, bool writeTransform) {
    record.xf = ToXf(target.position, target.angle);
    if (record.body != nullptr) record.body->SetTransform(target.position, target.angle);
    // A commanded move has yet to reach the transform; otherwise the transform caused the move and
    // only needs remembering.
    if (writeTransform) {
        WriteTransform(record, target);
    } else {
        record.pose = target;
    }
    MoveColliders(record);
}

void PhysicsWorld::WriteTransform(BodyRecord& record, const Pose& pose) {
    Transform& transform = *record.transform;
    // Physics has no depth, so the object's own z is kept.
    float z = transform.Position().z;
    transform.SetPosition({pose.position.x, pose.position.y, z});
    transform.SetRotation(pose.angle * Mathf::Rad2Deg);
    // Read back: the parent chain may round, and the next step must not take that for a move.
    record.pose = ReadPose(transform);
}

void PhysicsWorld::FollowTransforms(float seconds) {
    _stepped.clear();
    for (uint32_t index : _enabled) {
        BodyRecord& record = _bodies[index];
        Pose target = ReadPose(*record.transform);
        // The pose was stored when physics last read or wrote the transform, so any difference
        // means something else moved it.
        bool moved = !(target == record.pose);
        bool commanded = record.movePosition.has_value() || record.moveAngle.has_value();
        // A command overrides the transform for its own part only: after MovePosition alone, the
        // angle still comes from the transform.
        if (record.movePosition) target.position = *record.movePosition;
        if (record.moveAngle) target.angle = *record.moveAngle;
        record.movePosition.reset();
        record.moveAngle.reset();
        moved = moved || commanded;

        switch (record.settings.type) {
            case RigidbodyType2D::Dynamic:
                // Moving a dynamic body's transform teleports it.
                if (moved && record.free) {
                    record.free->Teleport(*record.body, target.position, target.angle);
                } else if (moved) {
                    // An enabled dynamic body has a b2Body, because NeedsBox2D is true for its
                    // type.
                    record.body->SetTransform(target.position, target.angle);
                    record.body->SetAwake(true);
                    // Waking a body resets its sleep timer, which is the condition for flying
                    // free.
                    record.restless = true;
                }
                record.writeBack = true;
                _stepped.push_back(index);
                FlyFree(record, seconds);
                break;
            case RigidbodyType2D::Kinematic:
                FollowKinematic(index, target, moved, commanded, seconds);
                break;
            case RigidbodyType2D::Static:
                if (moved) Place(record, target, commanded);
                break;
        }
    }
}

// A restless dynamic body nothing pushed since the last step may leave Box2D's solver; a free one
// goes back to it for the step that would start its sleep timer.
void PhysicsWorld::FlyFree(BodyRecord& record, float seconds) {
    if (!record.free && record.restless && !record.pushed) record.free = FreeBody::TakeOver(*record.body);
    // When Advance refuses it has changed nothing, so Box2D starts from the state before this step
    // and the body moves once, not twice.
    if (record.free && !record.free->Advance(seconds, _world->GetGravity(), _world->GetAllowSleeping()))
        Resume(record);
}

// Trigger-only kinematic bodies jump to their transform; kinematic bodies that touch or hold others
// in Box2D move there by velocity, so the step carries what they hold; those with a velocity of
// their own coast and their transform follows.
void PhysicsWorld::FollowKinematic(uint32_t index, const Pose& target, bool moved, bool commanded,
                                   float seconds) {
    BodyRecord& record = _bodies[index];
    b2Body* body = record.body;
    if (body != nullptr && (!IsZero(record.velocity) || record.angularVelocity != 0.0f)) {
        // A moved transform sets where coasting continues from; it does not stop the body.
        if (moved) body->SetTransform(target.position, target.angle);
        body->SetLinearVelocity(record.velocity);
        body->SetAngularVelocity(record.angularVelocity);
        record.writeBack = true;
        _stepped.push_back(index);
        return;
    }
    if (!moved) {
        // Box2D keeps a velocity until told otherwise, so a body driven last step would slide past
        // its transform.
        if (record.driven) {
            body->SetLinearVelocity(b2Vec2_zero);
            body->SetAngularVelocity(0.0f);
            record.driven = false;
        }
        return;
    }
    // With no fixture and no joint there is nothing to carry along, so a velocity would gain
    // nothing.
    if (body == nullptr || (body->GetFixtureList() == nullptr && body->GetJointList() == nullptr)) {
        Place(record, target, commanded);
        return;
    }
    b2Vec2 delta = target.position - body->GetPosition();
    // Takes the shorter way round: from 350 to 10 degrees the plain difference is -340, and the
    // remainder is 20.
    float turn = std::remainder(target.angle - body->GetAngle(), kTwoPi);
    // Box2D clamps a step's motion; farther than that is a teleport, not a move.
    if (delta.LengthSquared() > b2_maxTranslationSquared || std::fabs(turn) > b2_maxRotation) {
        body->SetLinearVelocity(b2Vec2_zero);
        body->SetAngularVelocity(0.0f);
        record.driven = false;
        Place(record, target, commanded);
        return;
    }
    // The speed that covers the gap in exactly one step: 0.1 units in 0.02 seconds is 5 units per
    // second.
    body->SetLinearVelocity((1.0f / seconds) * delta);
    body->SetAngularVelocity(turn / seconds);
    record.driven = true;
    // Without a command the transform is already at the target, so writing it back could only add
    // rounding.
    record.writeBack = commanded;
    // Remembered now, so the next step doesn't read the same transform as a new move.
    record.pose = target;
    _stepped.push_back(index);
}

void PhysicsWorld::WriteBack() {
    for (uint32_t index : _stepped) {
        BodyRecord& record = _bodies[index];
        if (record.body == nullptr) continue;
        // Box2D has used up and cleared the forces in this step, so the body may turn free again.
        record.pushed = false;
        // Skipped for a free body: its b2Body sleeps and would count as slow, though Advance has
        // just kept the body in motion.
        if (!record.free) record.restless = IsRestless(*record.body);
        const b2Transform& xf = record.free ? record.free->Transform() : record.body->GetTransform();
        bool writeBack = record.writeBack;
        record.writeBack = false;
        // A body at rest leaves its transform and proxies alone.
        if (SameXf(xf, record.xf)) continue;
        record.xf = xf;
        MoveColliders(record);
        if (writeBack) {
            float angle = record.free ? record.free->Angle() : record.body->GetAngle();
            WriteTransform(record, {xf.p, angle});
        }
    }
}

// ---- trigger callbacks --------------------------------------------------------------------------

void PhysicsWorld::DispatchTriggers() {
    for (const TriggerDetector::Event& event : _events) {
        // Both sides hear of the overlap, each with the other as argument. The second call checks
        // both colliders anew, as the first may have destroyed one.
        Deliver(event.a, event.b);
        Deliver(event.b, event.a);
    }
    _events.clear();
}

// OnTriggerEnter2D(other) on the components of `self`'s object, and of its Rigidbody2D's object when
// that is another. Callbacks may deactivate or destroy anything, so both colliders are checked again
// before every call.
void PhysicsWorld::Deliver(ObjectId selfId, ObjectId otherId) {
    Collider2D* self = LiveCollider(selfId);
    if (self == nullptr || LiveCollider(otherId) == nullptr) return;
    _receivers.clear();
    GameObject* object = self->GetGameObject();
    // Collected as ids before any callback runs, because a callback may add or remove components
    // and upset a loop over the live list.
    for (const auto& component : object->Components()) _receivers.push_back(component->Id());
    Rigidbody2D* rigidbody = self->AttachedRigidbody();
    if (rigidbody != nullptr && rigidbody->GetGameObject() != object) {
        for (const auto& component : rigidbody->GetGameObject()->Components())
            _receivers.push_back(component->Id());
    }
    for (ObjectId receiverId : _receivers) {
        Collider2D* other = LiveCollider(otherId);
        // Losing either collider ends the delivery, while a receiver that is gone or disabled is
        // merely passed over below.
        if (LiveCollider(selfId) == nullptr || other == nullptr) return;
        auto* receiver = static_cast<Component*>(ResolveObject(receiverId));
        if (receiver != nullptr && receiver->IsActiveAndEnabled()) receiver->OnTriggerEnter2D(other);
    }
}

}  // namespace engine::internal
