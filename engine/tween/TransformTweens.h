#pragma once

#include "engine/runtime/Math.h"
#include "engine/tween/Tween.h"

namespace engine {

class Transform;

// Tween shortcuts for a Transform. Each tween targets the transform, so it dies with it and
// Tween::KillTarget(transform) finds it. Positions in world units, rotations in degrees about z,
// durations in seconds. A null transform logs an error and returns an empty handle.
class TransformTweens {
public:
    // World position.
    static Tween Move(Transform* transform, Vector3 end, float duration);
    static Tween MoveX(Transform* transform, float endX, float duration);
    static Tween MoveY(Transform* transform, float endY, float duration);
    // Position relative to the parent.
    static Tween LocalMove(Transform* transform, Vector3 end, float duration);
    static Tween LocalMoveX(Transform* transform, float endX, float duration);
    static Tween LocalMoveY(Transform* transform, float endY, float duration);

    // Local scale: all three axes to `end`, per axis, or one axis.
    static Tween Scale(Transform* transform, float end, float duration);
    static Tween Scale(Transform* transform, Vector3 end, float duration);
    static Tween ScaleX(Transform* transform, float endX, float duration);
    static Tween ScaleY(Transform* transform, float endY, float duration);

    // Rotation about z in degrees (world, or relative to the parent); no wrapping: 0 -> 360 turns once.
    static Tween Rotate(Transform* transform, float endDegrees, float duration);
    static Tween LocalRotate(Transform* transform, float endDegrees, float duration);

    // Punches the local position / local scale / local rotation towards start + `punch` and back
    // (see Tween::Punch); ends exactly where it started.
    static Tween PunchPosition(Transform* transform, Vector3 punch, float duration, int vibrato = 10,
                               float elasticity = 1.0f);
    static Tween PunchScale(Transform* transform, Vector3 punch, float duration, int vibrato = 10,
                            float elasticity = 1.0f);
    static Tween PunchRotation(Transform* transform, float punchDegrees, float duration, int vibrato = 10,
                               float elasticity = 1.0f);

    // Shakes the local position / local scale (x and y) / local rotation around its start (see
    // Tween::Shake); ends exactly where it started. A float strength shakes x and y alike.
    static Tween ShakePosition(Transform* transform, float duration, Vector3 strength, int vibrato = 10,
                               float randomness = 90.0f, bool fadeOut = true);
    static Tween ShakePosition(Transform* transform, float duration, float strength = 1.0f, int vibrato = 10,
                               float randomness = 90.0f, bool fadeOut = true);
    static Tween ShakeScale(Transform* transform, float duration, Vector3 strength, int vibrato = 10,
                            float randomness = 90.0f, bool fadeOut = true);
    static Tween ShakeScale(Transform* transform, float duration, float strength = 1.0f, int vibrato = 10,
                            float randomness = 90.0f, bool fadeOut = true);
    static Tween ShakeRotation(Transform* transform, float duration, float strengthDegrees = 90.0f,
                               int vibrato = 10, float randomness = 90.0f, bool fadeOut = true);
};

}  // namespace engine
