#pragma once

namespace engine {

// Range a hinge may turn, in degrees of the connected body relative to the jointed one, 0 where the
// joint was made. min <= max.
struct JointAngleLimits2D {
    float min = 0.0f;
    float max = 359.0f;
};

}  // namespace engine
