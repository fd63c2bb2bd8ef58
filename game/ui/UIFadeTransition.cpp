/*
 * Animates the opacity of a canvas group for showing and hiding. OnShow and OnHide both go through
 * FadeTo, which keeps a single tween in _activeTweener, so a new fade replaces the one before it.
 */
#include "game/ui/UIFadeTransition.h"

#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/WidgetTweens.h"

namespace Orvex::UI {

void UIFadeTransition::Initialize(float showTransitionDuration, float hideTransitionDuration) {
    UITransition::Initialize(showTransitionDuration, hideTransitionDuration);
    _canvasGroup = GetComponent<engine::CanvasGroup>();
}

void UIFadeTransition::HideWithoutAnimation() {
    // A fade still running would overwrite the zero opacity on its next step.
    _activeTweener.Kill();
    Reset();
}

void UIFadeTransition::Reset() {
    if (_canvasGroup != nullptr) _canvasGroup->SetAlpha(0.0f);
}

void UIFadeTransition::OnShow(FinishCallback finish) {
    // Each show starts from opacity 0, whereas a hide starts from the current opacity.
    Reset();
    FadeTo(1.0f, _showTransitionDuration, std::move(finish));
}

void UIFadeTransition::OnHide(FinishCallback finish) {
    FadeTo(0.0f, _hideTransitionDuration, std::move(finish));
}

void UIFadeTransition::FadeTo(float alpha, float duration, FinishCallback finish) {
    _activeTweener.Kill();
    // The delayed call stands in for the fade so that the finish callback still arrives after the
    // same duration.
    engine::Tween tween = _canvasGroup != nullptr
                              ? engine::WidgetTweens::Fade(_canvasGroup, alpha, duration)
                              : engine::Tween::DelayedCall(duration, [] {}).SetTarget(this);
    _activeTweener = tween.SetUpdate(true).OnComplete([finish = std::move(finish)] { finish(); });
}

void UIFadeTransition::OnAbort() {
    if (_activeTweener.IsPlaying()) _activeTweener.Kill();
}

}  // namespace Orvex::UI
