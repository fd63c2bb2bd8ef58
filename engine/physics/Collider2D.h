#pragma once

#include "engine/physics/PhysicsHandle.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Math.h"

class b2Fixture;

namespace engine {

namespace internal {
class PhysicsWorld;
}  // namespace internal

class Rigidbody2D;

// Base of the 2D colliders. A collider joins the nearest Rigidbody2D on its object or its parents
// (looked up when it is enabled, and when a Rigidbody2D comes or goes above it); without one it is
// static, on a body of its own that follows its transform. A trigger does not
// collide: it reports OnTriggerEnter2D(other) to the components of both objects once whenever an
// overlap with another collider begins, whatever the two bodies' types. Disabled colliders and
// colliders on inactive objects take no part in anything; leaving takes effect at once, joining at
// the start of the next physics step, when the shape is built. Offsets and sizes are in the
// object's local units, scaled by its world scale as read when the shape is built (after enabling
// and after each change).
class Collider2D : public Component {
public:
    bool IsTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool isTrigger);
    // Centre of the shape in the object's local space.
    Vector2 Offset() const { return _offset; }
    void SetOffset(Vector2 offset);
    // The Rigidbody2D this collider moves with, or null when it is static on its own.
    Rigidbody2D* AttachedRigidbody() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Describe(nlohmann::json& state) const override;

    // The collider's shape in its object's local space, before scaling.
    struct Geometry {
        bool isCircle = false;
        Vector2 center;
        Vector2 size;         // boxes: width and height
        float radius = 0.0f;  // circles
    };
    virtual Geometry LocalGeometry() const = 0;

protected:
    Collider2D() = default;
    // Subclasses call this when their shape changed.
    void ShapeChanged();

private:
    friend class internal::PhysicsWorld;
    friend class Rigidbody2D;
    // The nearest Rigidbody2D on the object or its parents that is not being destroyed.
    static Rigidbody2D* NearestRigidbody(const Transform* transform);
    void Attach();
    void Detach();
    // The body this collider was on has gone (its Rigidbody2D was destroyed).
    void BodyLost();

    bool _isTrigger = false;
    Vector2 _offset;
    bool _live = false;             // between OnEnable and OnDisable
    PhysicsHandle _body;            // the body attached to, if any
    PhysicsHandle _ownBody;         // static body of its own, while it has no Rigidbody2D
    PhysicsHandle _proxy;           // in the trigger detector, while its body is enabled
    b2Fixture* _fixture = nullptr;  // solid colliders in Box2D; cleared when the body goes
    bool _shapePending = false;     // the next step builds its proxy (and fixture)
};

}  // namespace engine
