/*
 * Start builds one looping sequence on the object's own scale, and Pause and Play act on that
 * sequence.
 */
#include "game/screens/ButtonNextAnimation.h"

#include "engine/runtime/Transform.h"
#include "engine/tween/TransformTweens.h"

namespace Zentrik {

namespace {

constexpr float kPulseScale = 1.2f;

}  // namespace

void ButtonNextAnimation::Start() {
    engine::Transform* current = GetTransform();
    tweenUp = engine::TransformTweens::Scale(current, kPulseScale, _scene.upD).SetEase(engine::Ease::Linear);
    tweenDown = engine::TransformTweens::Scale(current, 1.0f, _scene.downD);
    sequence = engine::Sequence::Create();
    // The loop is the sum of its parts: an interval of 1, upD 0.3 and downD 0.2 give 1.5 s.
    sequence.AppendInterval(_scene.interval).Append(tweenUp).Append(tweenDown);
    sequence.SetTarget(current);
    // Restart goes back to the rest period without a jump, because the shrink has already ended at
    // scale 1.
    sequence.SetLoops(-1, engine::LoopType::Restart);
}

void ButtonNextAnimation::Pause() {
    sequence.Pause();
}

void ButtonNextAnimation::Play() {
    sequence.Play();
}

}  // namespace Zentrik
