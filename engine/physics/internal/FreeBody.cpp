#include "engine/physics/internal/FreeBody.h"

#include <bit>
#include <cstdint>

namespace engine::internal {
namespace {

// Box2D's sleep thresholds, squared as its solver squares them.
constexpr float kLinearSleepSquared = b2_linearSleepTolerance * b2_linearSleepTolerance;
constexpr float kAngularSleepSquared = b2_angularSleepTolerance * b2_angularSleepTolerance;

// Equal to the bit, so +0 and -0 differ: the next step could tell them apart.
bool SameBits(float a, float b) {
    return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);
}
bool SameBits(b2Vec2 a, b2Vec2 b) {
    return SameBits(a.x, b.x) && SameBits(a.y, b.y);
}
bool SameBits(const b2Rot& a, const b2Rot& b) {
    return SameBits(a.s, b.s) && SameBits(a.c, b.c);
}

}  // namespace

std::optional<FreeBody> FreeBody::TakeOver(b2Body& body) {
    if (body.GetType() != b2_dynamicBody || !body.IsAwake() || !body.IsEnabled()) return std::nullopt;
    if (body.GetFixtureList() != nullptr || body.GetJointList() != nullptr) return std::nullopt;
    // The inertia Box2D reports is about the origin; only a centred mass gives its own back exactly.
    b2Vec2 localCenter = body.GetLocalCenter();
    if (localCenter.x != 0.0f || localCenter.y != 0.0f) return std::nullopt;
    FreeBody free;
    free._center = body.GetWorldCenter();
    free._angle = body.GetAngle();
    free._velocity = body.GetLinearVelocity();
    free._angularVelocity = body.GetAngularVelocity();
    free._xf = body.GetTransform();
    free._localCenter = localCenter;
    free._mass = body.GetMass();
    free._invMass = 1.0f / free._mass;
    float inertia = body.GetInertia();
    free._invInertia = (body.IsFixedRotation() || inertia <= 0.0f) ? 0.0f : 1.0f / inertia;
    free._gravityScale = body.GetGravityScale();
    free._linearDamping = body.GetLinearDamping();
    free._angularDamping = body.GetAngularDamping();
    free._sleepingAllowed = body.IsSleepingAllowed();
    if (!free.CanHandBack(free._xf, free._angle, free._center)) return std::nullopt;
    body.SetAwake(false);
    return free;
}

bool FreeBody::IsRestless(b2Vec2 velocity, float angularVelocity) {
    return angularVelocity * angularVelocity > kAngularSleepSquared ||
           b2Dot(velocity, velocity) > kLinearSleepSquared;
}

bool FreeBody::CanHandBack(const b2Transform& xf, float angle, b2Vec2 center) const {
    b2Transform given;
    given.Set(xf.p, angle);
    return SameBits(given.q, xf.q) && SameBits(b2Mul(given, _localCenter), center);
}

bool FreeBody::Advance(float seconds, b2Vec2 gravity, bool allowSleep) {
    // Box2D solves nothing in an empty step; the forces it clears are none here.
    if (!(seconds > 0.0f)) return true;
    const float h = seconds;
    const b2Vec2 force(0.0f, 0.0f);
    const float torque = 0.0f;
    b2Vec2 v = _velocity;
    float w = _angularVelocity;
    v += h * _invMass * (_gravityScale * _mass * gravity + force);
    w += h * _invInertia * torque;
    v *= 1.0f / (1.0f + h * _linearDamping);
    w *= 1.0f / (1.0f + h * _angularDamping);

    // Box2D caps the motion of one step.
    b2Vec2 translation = h * v;
    if (b2Dot(translation, translation) > b2_maxTranslationSquared) {
        float ratio = b2_maxTranslation / translation.Length();
        v *= ratio;
    }
    float rotation = h * w;
    if (rotation * rotation > b2_maxRotationSquared) {
        float ratio = b2_maxRotation / b2Abs(rotation);
        w *= ratio;
    }
    b2Vec2 center = _center;
    float angle = _angle;
    center += h * v;
    angle += h * w;

    if (allowSleep && _sleepingAllowed && !IsRestless(v, w)) return false;
    b2Transform xf;
    // The same angle gives the same rotation; most free bodies do not turn.
    if (SameBits(angle, _angle)) {
        xf.q = _xf.q;
    } else {
        xf.q.Set(angle);
    }
    xf.p = center - b2Mul(xf.q, _localCenter);
    // HandBack gives Box2D the pose, from which it finds the centre again: it must find this one.
    if (!SameBits(b2Mul(xf, _localCenter), center)) return false;

    _center = center;
    _angle = angle;
    _velocity = v;
    _angularVelocity = w;
    _xf = xf;
    return true;
}

void FreeBody::Teleport(b2Body& body, b2Vec2 position, float angle) {
    body.SetTransform(position, angle);
    _xf = body.GetTransform();
    _center = body.GetWorldCenter();
    _angle = body.GetAngle();
}

void FreeBody::HandBack(b2Body& body) const {
    body.SetAwake(true);
    body.SetTransform(_xf.p, _angle);
    body.SetLinearVelocity(_velocity);
    body.SetAngularVelocity(_angularVelocity);
}

}  // namespace engine::internal
