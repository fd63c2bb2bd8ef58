#pragma once

#include "engine/physics/JointAngleLimits2D.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Math.h"
#include "engine/runtime/Ref.h"

class b2Joint;

namespace engine {

namespace internal {
class PhysicsWorld;
}  // namespace internal

class Rigidbody2D;

// Pins the Rigidbody2D on its object to a connected body at a shared point they turn about.
// Needs a Rigidbody2D on the same object. With no connected body (null) the joint holds nothing;
// disabling it (or deactivating its object) lets go, enabling it connects again. Anchors are in the
// local space of each object.
class HingeJoint2D final : public Component {
public:
    // The body to hang from, or null: disconnected. Connecting again re-reads the anchors.
    Rigidbody2D* ConnectedBody() const { return _connectedBody.Get(); }
    void SetConnectedBody(Rigidbody2D* body);
    // The pivot on this object, local units. Default (0, 0).
    Vector2 Anchor() const { return _anchor; }
    void SetAnchor(Vector2 anchor);
    // The pivot on the connected object, local units; computed at connection while
    // AutoConfigureConnectedAnchor is on (default), so the bodies stay where they are.
    Vector2 ConnectedAnchor() const { return _connectedAnchor; }
    void SetConnectedAnchor(Vector2 anchor);
    bool AutoConfigureConnectedAnchor() const { return _autoConfigure; }
    void SetAutoConfigureConnectedAnchor(bool autoConfigure);
    // Keeps the hinge within Limits(). Default off.
    bool UseLimits() const { return _useLimits; }
    void SetUseLimits(bool useLimits);
    JointAngleLimits2D Limits() const { return _limits; }
    void SetLimits(JointAngleLimits2D limits);
    // Lets the two bodies collide with each other. Default false.
    bool EnableCollision() const { return _enableCollision; }
    void SetEnableCollision(bool enable);

    // True while the joint holds the two bodies together (both are in the simulation).
    bool IsConnected() const { return _joint != nullptr; }
    // Degrees the connected body has turned relative to this one since connection; 0 when not
    // connected.
    float JointAngle() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Describe(nlohmann::json& state) const override;

private:
    friend class internal::PhysicsWorld;
    void Rebuild();

    Ref<Rigidbody2D> _connectedBody;
    Vector2 _anchor;
    Vector2 _connectedAnchor;
    bool _autoConfigure = true;
    bool _useLimits = false;
    JointAngleLimits2D _limits;
    bool _enableCollision = false;
    int32_t _listIndex = -1;    // in the physics system's joint list, -1 when not listed
    b2Joint* _joint = nullptr;  // cleared when either body leaves Box2D
    bool _warnedNoBody = false;
};

}  // namespace engine
