#pragma once

#include "engine/runtime/Math.h"

namespace engine {

// The 2D physics settings and figures. One world steps in every fixed update
// (Time::FixedDeltaTime()), after FixedUpdate; trigger callbacks run right after the step.
class Physics2D {
public:
    // Units/s². Default (0, -9.81).
    static Vector2 Gravity();
    static void SetGravity(Vector2 gravity);

    // Rigidbody2D bodies and colliders' own static bodies that exist (enabled or not).
    static int BodyCount();
    // Those taking part in the step now (enabled, on active objects).
    static int EnabledBodyCount();
    // Bodies inside Box2D now (enabled ones that are dynamic, solid, jointed or moving by velocity).
    static int SimulatedBodyCount();
    // Colliders taking part in trigger detection now (new ones from the start of the next step).
    static int ColliderCount();
    // Collider pairs close enough to be watched for a trigger overlap.
    static int TriggerPairCount();
};

}  // namespace engine
