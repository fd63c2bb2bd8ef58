/*
 * Turns a transform and an end value into a tween by wrapping the transform's accessors in a
 * getter and a setter. A null pointer is turned away first; whole properties then go through
 * PropertyTo, single components through AxisTo, and punches and shakes straight to Tween::Punch
 * and Tween::Shake. The float overloads of Scale, ShakePosition and ShakeScale widen to a vector
 * and call their Vector3 twin. Each path ends in Targeted, which ties the tween to the transform.
 */
#include "engine/tween/TransformTweens.h"

#include "engine/runtime/Log.h"
#include "engine/runtime/Transform.h"

namespace engine {
namespace {

// On false the caller returns {}, a handle with index and generation 0 on which chained settings
// do nothing. The test has to come before the tween is built, because the callbacks dereference
// the pointer later, when the tween moves.
bool Check(const Transform* transform, const char* shortcut) {
    if (transform != nullptr) return true;
    Log::Error(Log::Format("TransformTweens::{0}: the transform is null; nothing to tween", shortcut));
    return false;
}

// The getters and setters capture a raw pointer, so the target is what stops them from being
// called after the transform is destroyed. SetTarget returns a reference to the local parameter;
// returning Tween by value copies the handle out.
Tween Targeted(Tween tween, const Transform* transform) {
    return tween.SetTarget(transform);
}

// A property of the transform, read and written through its accessors.
template <auto Get, auto Set, class T>
Tween PropertyTo(Transform* t, T end, float duration) {
    // Get and Set are template arguments, so each lambda captures just one pointer. T picks the
    // Tween::To overload: Vector3 for positions and scale, float for rotations.
    return Targeted(Tween::To([t] { return (t->*Get)(); }, [t](T value) { (t->*Set)(value); }, end, duration),
                    t);
}

// One axis of a Vector3 property; the other axes keep whatever they hold at each step.
template <auto Get, auto Set, float Vector3::*Axis>
Tween AxisTo(Transform* t, float end, float duration) {
    return Targeted(Tween::To([t] { return (t->*Get)().*Axis; },
                              [t](float value) {
                                  // Read afresh on each write, so MoveX and MoveY can run side by
                                  // side. With the position at (1, 2, 3), writing x = 4 gives (4,
                                  // 2, 3); a vector saved at the start would undo the other
                                  // tween's y.
                                  Vector3 v = (t->*Get)();
                                  v.*Axis = value;
                                  (t->*Set)(v);
                              },
                              end, duration),
                    t);
}

}  // namespace

Tween TransformTweens::Move(Transform* t, Vector3 end, float duration) {
    if (!Check(t, "Move")) return {};
    return PropertyTo<&Transform::Position, &Transform::SetPosition>(t, end, duration);
}

Tween TransformTweens::MoveX(Transform* t, float endX, float duration) {
    if (!Check(t, "MoveX")) return {};
    return AxisTo<&Transform::Position, &Transform::SetPosition, &Vector3::x>(t, endX, duration);
}

Tween TransformTweens::MoveY(Transform* t, float endY, float duration) {
    if (!Check(t, "MoveY")) return {};
    return AxisTo<&Transform::Position, &Transform::SetPosition, &Vector3::y>(t, endY, duration);
}

Tween TransformTweens::LocalMove(Transform* t, Vector3 end, float duration) {
    if (!Check(t, "LocalMove")) return {};
    return PropertyTo<&Transform::LocalPosition, &Transform::SetLocalPosition>(t, end, duration);
}

Tween TransformTweens::LocalMoveX(Transform* t, float endX, float duration) {
    if (!Check(t, "LocalMoveX")) return {};
    return AxisTo<&Transform::LocalPosition, &Transform::SetLocalPosition, &Vector3::x>(t, endX, duration);
}

Tween TransformTweens::LocalMoveY(Transform* t, float endY, float duration) {
    if (!Check(t, "LocalMoveY")) return {};
    return AxisTo<&Transform::LocalPosition, &Transform::SetLocalPosition, &Vector3::y>(t, endY, duration);
}

Tween TransformTweens::Scale(Transform* t, float end, float duration) {
    // The Vector3 argument selects the other overload, which does the null check; an end of 2
    // becomes (2, 2, 2).
    return Scale(t, Vector3{end, end, end}, duration);
}

Tween TransformTweens::Scale(Transform* t, Vector3 end, float duration) {
    if (!Check(t, "Scale")) return {};
    return PropertyTo<&Transform::LocalScale, &Transform::SetLocalScale>(t, end, duration);
}

Tween TransformTweens::ScaleX(Transform* t, float endX, float duration) {
    if (!Check(t, "ScaleX")) return {};
    return AxisTo<&Transform::LocalScale, &Transform::SetLocalScale, &Vector3::x>(t, endX, duration);
}

Tween TransformTweens::ScaleY(Transform* t, float endY, float duration) {
    if (!Check(t, "ScaleY")) return {};
    return AxisTo<&Transform::LocalScale, &Transform::SetLocalScale, &Vector3::y>(t, endY, duration);
}

Tween TransformTweens::Rotate(Transform* t, float endDegrees, float duration) {
    if (!Check(t, "Rotate")) return {};
    // The angle is tweened as a plain float, so it passes through the numbers in between: if
    // Rotation() reads 350, an end of 10 turns back 340 degrees, not forward 20.
    return PropertyTo<&Transform::Rotation, &Transform::SetRotation>(t, endDegrees, duration);
}

Tween TransformTweens::LocalRotate(Transform* t, float endDegrees, float duration) {
    if (!Check(t, "LocalRotate")) return {};
    return PropertyTo<&Transform::LocalRotation, &Transform::SetLocalRotation>(t, endDegrees, duration);
}

Tween TransformTweens::PunchPosition(Transform* t, Vector3 punch, float duration, int vibrato,
                                     float elasticity) {
    if (!Check(t, "PunchPosition")) return {};
    // The punch is an offset, not an end value: from (1, 0, 0), a punch of (0, 2, 0) heads for (1,
    // 2, 0) and finishes at (1, 0, 0).
    return Targeted(
        Tween::Punch([t] { return t->LocalPosition(); }, [t](Vector3 p) { t->SetLocalPosition(p); }, punch,
                     duration, vibrato, elasticity),
        t);
}

Tween TransformTweens::PunchScale(Transform* t, Vector3 punch, float duration, int vibrato,
                                  float elasticity) {
    if (!Check(t, "PunchScale")) return {};
    // The punch is added to the scale, not multiplied: 0.2 on a scale of 1 heads for 1.2, on a
    // scale of 3 for 3.2.
    return Targeted(Tween::Punch([t] { return t->LocalScale(); }, [t](Vector3 s) { t->SetLocalScale(s); },
                                 punch, duration, vibrato, elasticity),
                    t);
}

Tween TransformTweens::PunchRotation(Transform* t, float punchDegrees, float duration, int vibrato,
                                     float elasticity) {
    if (!Check(t, "PunchRotation")) return {};
    return Targeted(Tween::Punch([t] { return t->LocalRotation(); }, [t](float r) { t->SetLocalRotation(r); },
                                 punchDegrees, duration, vibrato, elasticity),
                    t);
}

Tween TransformTweens::ShakePosition(Transform* t, float duration, Vector3 strength, int vibrato,
                                     float randomness, bool fadeOut) {
    if (!Check(t, "ShakePosition")) return {};
    // Works on the local position, so the shake stays relative to a parent that is itself moving.
    return Targeted(
        Tween::Shake([t] { return t->LocalPosition(); }, [t](Vector3 p) { t->SetLocalPosition(p); }, duration,
                     strength, vibrato, randomness, fadeOut),
        t);
}

Tween TransformTweens::ShakePosition(Transform* t, float duration, float strength, int vibrato,
                                     float randomness, bool fadeOut) {
    // Depth is left alone: a strength of 0.5 becomes (0.5, 0.5, 0). The null check happens in the
    // Vector3 overload.
    return ShakePosition(t, duration, Vector3{strength, strength, 0.0f}, vibrato, randomness, fadeOut);
}

Tween TransformTweens::ShakeScale(Transform* t, float duration, Vector3 strength, int vibrato,
                                  float randomness, bool fadeOut) {
    if (!Check(t, "ShakeScale")) return {};
    return Targeted(Tween::Shake([t] { return t->LocalScale(); }, [t](Vector3 s) { t->SetLocalScale(s); },
                                 duration, strength, vibrato, randomness, fadeOut),
                    t);
}

Tween TransformTweens::ShakeScale(Transform* t, float duration, float strength, int vibrato, float randomness,
                                  bool fadeOut) {
    return ShakeScale(t, duration, Vector3{strength, strength, 0.0f}, vibrato, randomness, fadeOut);
}

Tween TransformTweens::ShakeRotation(Transform* t, float duration, float strengthDegrees, int vibrato,
                                     float randomness, bool fadeOut) {
    if (!Check(t, "ShakeRotation")) return {};
    // Shake takes duration before strength, the reverse of Punch. Both are floats here, so
    // swapping them would still compile.
    return Targeted(Tween::Shake([t] { return t->LocalRotation(); }, [t](float r) { t->SetLocalRotation(r); },
                                 duration, strengthDegrees, vibrato, randomness, fadeOut),
                    t);
}

}  // namespace engine
