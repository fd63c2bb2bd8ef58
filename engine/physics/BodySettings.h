#pragma once

#include "engine/physics/RigidbodyType2D.h"

namespace engine {

// What a Rigidbody2D asks of its body; the physics system applies it whenever the body exists.
struct BodySettings {
    RigidbodyType2D type = RigidbodyType2D::Dynamic;
    float mass = 1.0f;            // kg, > 0; dynamic bodies only
    float linearDrag = 0.0f;      // 1/s, >= 0
    float angularDrag = 0.05f;    // 1/s, >= 0
    float gravityScale = 1.0f;    // multiplies Physics2D::Gravity()
    bool freezeRotation = false;  // no rotation from contacts, joints or torques
};

}  // namespace engine
