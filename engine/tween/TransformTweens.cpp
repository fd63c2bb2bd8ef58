#include "engine/tween/TransformTweens.h"

#include "engine/runtime/Log.h"
#include "engine/runtime/Transform.h"

namespace engine {
namespace {

bool Check(const Transform* transform, const char* shortcut) {
    if (transform != nullptr) return true;
    Log::Error(Log::Format("TransformTweens::{0}: the transform is null; nothing to tween", shortcut));
    return false;
}

Tween Targeted(Tween tween, const Transform* transform) {
    return tween.SetTarget(transform);
}

}  // namespace

Tween TransformTweens::Move(Transform* t, Vector3 end, float duration) {
    if (!Check(t, "Move")) return {};
    return Targeted(
        Tween::To([t] { return t->Position(); }, [t](Vector3 p) { t->SetPosition(p); }, end, duration), t);
}

Tween TransformTweens::MoveX(Transform* t, float endX, float duration) {
    if (!Check(t, "MoveX")) return {};
    return Targeted(Tween::To([t] { return t->Position().x; },
                              [t](float x) {
                                  Vector3 p = t->Position();
                                  p.x = x;
                                  t->SetPosition(p);
                              },
                              endX, duration),
                    t);
}

Tween TransformTweens::MoveY(Transform* t, float endY, float duration) {
    if (!Check(t, "MoveY")) return {};
    return Targeted(Tween::To([t] { return t->Position().y; },
                              [t](float y) {
                                  Vector3 p = t->Position();
                                  p.y = y;
                                  t->SetPosition(p);
                              },
                              endY, duration),
                    t);
}

Tween TransformTweens::LocalMove(Transform* t, Vector3 end, float duration) {
    if (!Check(t, "LocalMove")) return {};
    return Targeted(Tween::To([t] { return t->LocalPosition(); }, [t](Vector3 p) { t->SetLocalPosition(p); },
                              end, duration),
                    t);
}

Tween TransformTweens::LocalMoveX(Transform* t, float endX, float duration) {
    if (!Check(t, "LocalMoveX")) return {};
    return Targeted(Tween::To([t] { return t->LocalPosition().x; },
                              [t](float x) {
                                  Vector3 p = t->LocalPosition();
                                  p.x = x;
                                  t->SetLocalPosition(p);
                              },
                              endX, duration),
                    t);
}

Tween TransformTweens::LocalMoveY(Transform* t, float endY, float duration) {
    if (!Check(t, "LocalMoveY")) return {};
    return Targeted(Tween::To([t] { return t->LocalPosition().y; },
                              [t](float y) {
                                  Vector3 p = t->LocalPosition();
                                  p.y = y;
                                  t->SetLocalPosition(p);
                              },
                              endY, duration),
                    t);
}

Tween TransformTweens::Scale(Transform* t, float end, float duration) {
    return Scale(t, Vector3{end, end, end}, duration);
}

Tween TransformTweens::Scale(Transform* t, Vector3 end, float duration) {
    if (!Check(t, "Scale")) return {};
    return Targeted(
        Tween::To([t] { return t->LocalScale(); }, [t](Vector3 s) { t->SetLocalScale(s); }, end, duration),
        t);
}

Tween TransformTweens::ScaleX(Transform* t, float endX, float duration) {
    if (!Check(t, "ScaleX")) return {};
    return Targeted(Tween::To([t] { return t->LocalScale().x; },
                              [t](float x) {
                                  Vector3 s = t->LocalScale();
                                  s.x = x;
                                  t->SetLocalScale(s);
                              },
                              endX, duration),
                    t);
}

Tween TransformTweens::ScaleY(Transform* t, float endY, float duration) {
    if (!Check(t, "ScaleY")) return {};
    return Targeted(Tween::To([t] { return t->LocalScale().y; },
                              [t](float y) {
                                  Vector3 s = t->LocalScale();
                                  s.y = y;
                                  t->SetLocalScale(s);
                              },
                              endY, duration),
                    t);
}

Tween TransformTweens::Rotate(Transform* t, float endDegrees, float duration) {
    if (!Check(t, "Rotate")) return {};
    return Targeted(
        Tween::To([t] { return t->Rotation(); }, [t](float r) { t->SetRotation(r); }, endDegrees, duration),
        t);
}

Tween TransformTweens::LocalRotate(Transform* t, float endDegrees, float duration) {
    if (!Check(t, "LocalRotate")) return {};
    return Targeted(Tween::To([t] { return t->LocalRotation(); }, [t](float r) { t->SetLocalRotation(r); },
                              endDegrees, duration),
                    t);
}

Tween TransformTweens::PunchPosition(Transform* t, Vector3 punch, float duration, int vibrato,
                                     float elasticity) {
    if (!Check(t, "PunchPosition")) return {};
    return Targeted(
        Tween::Punch([t] { return t->LocalPosition(); }, [t](Vector3 p) { t->SetLocalPosition(p); }, punch,
                     duration, vibrato, elasticity),
        t);
}

Tween TransformTweens::PunchScale(Transform* t, Vector3 punch, float duration, int vibrato,
                                  float elasticity) {
    if (!Check(t, "PunchScale")) return {};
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
    return Targeted(
        Tween::Shake([t] { return t->LocalPosition(); }, [t](Vector3 p) { t->SetLocalPosition(p); }, duration,
                     strength, vibrato, randomness, fadeOut),
        t);
}

Tween TransformTweens::ShakePosition(Transform* t, float duration, float strength, int vibrato,
                                     float randomness, bool fadeOut) {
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
    return Targeted(Tween::Shake([t] { return t->LocalRotation(); }, [t](float r) { t->SetLocalRotation(r); },
                                 duration, strengthDegrees, vibrato, randomness, fadeOut),
                    t);
}

}  // namespace engine
