/*
 * Holds a hinge's settings and leaves the joint itself to PhysicsWorld. Each setter stores its
 * value and asks for a rebuild, even when the value is unchanged. OnEnable adds the hinge to the
 * world, and both OnDisable and OnDestroy remove it.
 */
#include "engine/physics/HingeJoint2D.h"

#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/internal/PhysicsWorld.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Log.h"

#include <nlohmann/json.hpp>

namespace engine {

void HingeJoint2D::SetConnectedBody(Rigidbody2D* body) {
    _connectedBody = body;
    Rebuild();
}

void HingeJoint2D::SetAnchor(Vector2 anchor) {
    _anchor = anchor;
    Rebuild();
}

void HingeJoint2D::SetConnectedAnchor(Vector2 anchor) {
    _connectedAnchor = anchor;
    Rebuild();
}

void HingeJoint2D::SetAutoConfigureConnectedAnchor(bool autoConfigure) {
    _autoConfigure = autoConfigure;
    Rebuild();
}

void HingeJoint2D::SetUseLimits(bool useLimits) {
    _useLimits = useLimits;
    Rebuild();
}

void HingeJoint2D::SetLimits(JointAngleLimits2D limits) {
    _limits = limits;
    Rebuild();
}

void HingeJoint2D::SetEnableCollision(bool enable) {
    _enableCollision = enable;
    Rebuild();
}

void HingeJoint2D::Rebuild() {
    internal::PhysicsWorld::Instance().RebuildJoint(this);
}

float HingeJoint2D::JointAngle() const {
    if (_joint == nullptr) return 0.0f;
    // Box2D gives radians, so a quarter turn of about 1.571 comes back as 90 degrees. The static
    // cast relies on the joint being a revolute one.
    return static_cast<b2RevoluteJoint*>(_joint)->GetJointAngle() * Mathf::Rad2Deg;
}

void HingeJoint2D::OnEnable() {
    // The flag limits the error to once per component, however often it is enabled. The hinge is
    // added to the world even then.
    if (GetComponent<Rigidbody2D>() == nullptr && !_warnedNoBody) {
        _warnedNoBody = true;
        Log::Error(Log::Format("HingeJoint2D on {0} needs a Rigidbody2D on the same object; add one first.",
                               GetGameObject()->Path()),
                   this);
    }
    internal::PhysicsWorld::Prepared().AddJoint(this);
}

void HingeJoint2D::OnDisable() {
    internal::PhysicsWorld::Instance().RemoveJoint(this);
}

void HingeJoint2D::OnDestroy() {
    internal::PhysicsWorld::Instance().RemoveJoint(this);
}

void HingeJoint2D::Describe(nlohmann::json& state) const {
    Component::Describe(state);
    Rigidbody2D* connected = ConnectedBody();
    state["connected"] = IsConnected();
    // Written as JSON null when there is no connected body.
    state["connectedBody"] =
        connected != nullptr ? nlohmann::json(connected->GetGameObject()->Path()) : nullptr;
    state["enabled"] = Enabled();
}

}  // namespace engine
