/*
 * Runs one show or hide at a time for a UI element and reports its end through a stored callback.
 * Show and Hide go through Start, which either calls Animate at once or chains it to the finish
 * callback of a parent transition still running; the subclass then animates, and its finish leads
 * to Complete. A non-empty callback is what marks a transition as running, so a parent has to be
 * started before those that wait for it.
 */
#include "game/ui/UITransition.h"

#include "engine/runtime/GameObject.h"
#include "engine/widgets/RectTransform.h"

namespace Orvex::UI::Core {

void UITransition::Initialize(float showTransitionDuration, float hideTransitionDuration) {
    _showTransitionDuration =
        _transition.overrideDuration ? _transition.customShowDuration : showTransitionDuration;
    _hideTransitionDuration =
        _transition.overrideDuration ? _transition.customHideDuration : hideTransitionDuration;
    if (!_transition.executeBeforeChildTransitions) return;
    for (UITransition* other : GetGameObject()->GetComponentsInChildren<UITransition>(true)) {
        // A later Initialize overwrites this link, so the last transition to claim a child is the
        // one it waits for.
        if (other != this) other->_parentTransitionToWait = this;
    }
}

void UITransition::Show(FinishCallback callback) {
    Start(true, std::move(callback));
}

void UITransition::Hide(FinishCallback callback) {
    Start(false, std::move(callback));
}

void UITransition::Start(bool show, FinishCallback callback) {
    // A new start ends whatever ran before, so an old animation can never finish the new one.
    OnAbort();
    ++_animation;
    _finishCallback = std::move(callback);
    _waitingForParent = false;
    UITransition* parent = _parentTransitionToWait.Get();
    if (parent == nullptr || !parent->_finishCallback) {
        Animate(show);
        return;
    }
    // Runs right after the parent's own callback; dropped with it when the parent is aborted.
    _waitingForParent = true;
    engine::Ref<UITransition> self = this;
    // A waiting start wraps the callback already there, so with A and then B waiting, the order is
    // the parent's callback, A, B.
    parent->_finishCallback = [previous = std::move(parent->_finishCallback), self, show] {
        previous();
        UITransition* waiting = self.Get();
        if (waiting == nullptr || !waiting->_waitingForParent) return;
        waiting->_waitingForParent = false;
        waiting->Animate(show);
    };
}

void UITransition::Animate(bool show) {
    engine::Ref<UITransition> self = this;
    FinishCallback finish = [self, animation = _animation] {
        UITransition* transition = self.Get();
        if (transition != nullptr && transition->_animation == animation) transition->Complete();
    };
    show ? OnShow(std::move(finish)) : OnHide(std::move(finish));
}

void UITransition::Complete() {
    // The callback is moved out before it runs, so it may start this transition again without its
    // new callback being cleared.
    FinishCallback callback = std::move(_finishCallback);
    _finishCallback = nullptr;
    if (callback) callback();
}

void UITransition::Abort() {
    _finishCallback = nullptr;
    _waitingForParent = false;
    ++_animation;
    OnAbort();
}

void UITransition::HideWithoutAnimation() {
    const float duration = _hideTransitionDuration;
    _hideTransitionDuration = 0.0f;
    Hide(nullptr);
    _hideTransitionDuration = duration;
}

engine::RectTransform* UITransition::Rect() const {
    if (engine::RectTransform* rect = _rectTransform.Get()) return rect;
    return GetComponent<engine::RectTransform>();
}

}  // namespace Orvex::UI::Core
