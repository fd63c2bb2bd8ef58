/*
 * Start builds a looping rest, growth and shrink, which Play and Pause then control and OnDestroy
 * ends.
 */
#include "game/screens/ButtonScaleIntervalAnimation.h"

#include "engine/runtime/GameObject.h"
#include "engine/tween/TransformTweens.h"

namespace Zentrik {

void ButtonScaleIntervalAnimation::Start() {
    engine::Transform* transform = GetTransform();
    sequence = engine::Sequence::Create();
    sequence.AppendInterval(_scene.interval);
    sequence.Append(
        engine::TransformTweens::Scale(transform, kPeakScale, _scene.upTime).SetEase(engine::Ease::Linear));
    sequence.Append(engine::TransformTweens::Scale(transform, 1.0f, _scene.downTime));
    // Each loop starts again with the rest: an interval of 2, upTime 0.2 and downTime 0.3 repeat
    // every 2.5 s.
    sequence.SetLoops(-1, engine::LoopType::Restart);
}

void ButtonScaleIntervalAnimation::OnDestroy() {
    // The loop has no end of its own, so it is killed along with the object it scales.
    sequence.Kill();
}

void ButtonScaleIntervalAnimation::Play() {
    sequence.Play();
}

void ButtonScaleIntervalAnimation::Pause() {
    sequence.Pause();
}

}  // namespace Zentrik
