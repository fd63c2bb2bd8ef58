#pragma once

#include <box2d/box2d.h>

#include <optional>

namespace engine::internal {

// The motion of an awake dynamic body with no fixture and no joint. Nothing can push such a body
// but gravity, so a step costs Box2D a whole island for one body; here it costs a few multiplies.
// While free, the body's state lives here and its b2Body sleeps; the arithmetic is Box2D's own
// step of a lone body, operation for operation, so positions stay bit for bit what Box2D gives.
//
// Box2D's sleep timer cannot be read or set, so a body is only free while that timer is zero: a
// step that would start it (a slow body) is left to Box2D, and the body is handed back first.
class FreeBody {
public:
    // The body's state, its b2Body put to sleep; nothing when the body is not free to take (asleep,
    // not dynamic, with a fixture or joint, or in a state it could not be handed back in exactly).
    // Box2D's force accumulators must be empty: the caller takes only bodies nothing pushed since
    // the last step.
    static std::optional<FreeBody> TakeOver(b2Body& body);

    // Box2D's test, after a step, for a body moving too fast to rest: it then resets the body's sleep
    // timer. Written as its solver writes it, so a NaN counts as slow here as there.
    static bool IsRestless(b2Vec2 velocity, float angularVelocity);

    // One step of `seconds` under `gravity`, as b2World::Step moves the body; false, and nothing
    // changed, when Box2D must take this step instead (the body slows enough to start sleeping).
    bool Advance(float seconds, b2Vec2 gravity, bool allowSleep);

    // Puts the body at a pose, as SetTransform and SetAwake(true) would; Box2D places its sleeping
    // b2Body there, which also has it look for new contacts next step as after any such move.
    void Teleport(b2Body& body, b2Vec2 position, float angle);

    // Wakes the b2Body in this state, exactly as if Box2D had moved it all along. Like every
    // SetTransform it also has Box2D look for new contacts at the start of the next step, which
    // only matters when a type change touched other bodies' proxies since the last step and those
    // bodies are still in the world at that step.
    void HandBack(b2Body& body) const;

    const b2Transform& Transform() const { return _xf; }
    float Angle() const { return _angle; }
    b2Vec2 Velocity() const { return _velocity; }
    float AngularVelocity() const { return _angularVelocity; }

private:
    FreeBody() = default;
    // Box2D recomputes the centre of mass from the pose it is handed; true when that gives ours.
    bool CanHandBack(const b2Transform& xf, float angle, b2Vec2 center) const;

    b2Vec2 _center{0.0f, 0.0f};  // centre of mass
    float _angle = 0.0f;
    b2Vec2 _velocity{0.0f, 0.0f};
    float _angularVelocity = 0.0f;
    b2Transform _xf;
    b2Vec2 _localCenter{0.0f, 0.0f};
    float _mass = 1.0f;
    float _invMass = 1.0f;
    float _invInertia = 0.0f;
    float _gravityScale = 1.0f;
    float _linearDamping = 0.0f;
    float _angularDamping = 0.0f;
    bool _sleepingAllowed = true;
};

}  // namespace engine::internal
