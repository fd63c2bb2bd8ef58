/*
 * Animates an element's local scale between a start scale and the one it had at Initialize. A show
 * jumps to the start scale and runs from there, while a hide runs from whatever scale the element
 * has at that moment. Both share one tween, so a new animation replaces the old one.
 */
#include "game/ui/UIScaleTransition.h"

#include "engine/runtime/Transform.h"
#include "engine/tween/TransformTweens.h"

namespace Pelmark::UI {

void UIScaleTransition::Initialize(float showTransitionDuration, float hideTransitionDuration) {
    UITransition::Initialize(showTransitionDuration, hideTransitionDuration);
    _finishScale = GetTransform()->LocalScale();
}

void UIScaleTransition::Reset() {
    GetTransform()->SetLocalScale(_startScale);
}

void UIScaleTransition::HideWithoutAnimation() {
    _activeTweener.Kill();
    Reset();
}

void UIScaleTransition::OnShow(FinishCallback finish) {
    Reset();
    ScaleTo(_finishScale, _showTransitionDuration, std::move(finish));
}

void UIScaleTransition::OnHide(FinishCallback finish) {
    ScaleTo(_startScale, _hideTransitionDuration, std::move(finish));
}

void UIScaleTransition::ScaleTo(engine::Vector3 scale, float duration, FinishCallback finish) {
    // Two live tweens would both write the scale, so the old one goes first.
    _activeTweener.Kill();
    _activeTweener = engine::TransformTweens::Scale(GetTransform(), scale, duration)
                         .OnComplete([finish = std::move(finish)] { finish(); });
}

void UIScaleTransition::OnAbort() {
    if (_activeTweener.IsPlaying()) _activeTweener.Kill();
}

}  // namespace Pelmark::UI
