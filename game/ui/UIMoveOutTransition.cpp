/*
 * Moves an element along one axis off the canvas to hide it and back along that axis to show it.
 * Initialize records the resting place and the canvas. A hide works out its target from the canvas
 * size and records where it ended, and the next show starts from that record, so a show needs an
 * earlier finished hide or HideWithoutAnimation to have an off-canvas start. Without a rect to
 * move, a delayed call reports the finish instead.
 */
#include "game/ui/UIMoveOutTransition.h"

#include "engine/runtime/GameObject.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/WidgetTweens.h"

namespace Orvex::UI {

namespace {

// True when the anchors sit on the parent's corners, (0,0) and (1,1). Squared distances under
// 1e-10 let each anchor be about 0.00001 off.
bool StretchesOverParent(const engine::RectTransform* rect) {
    const engine::Vector2 min = rect->AnchorMin();
    const engine::Vector2 max = rect->AnchorMax();
    const float offMin = min.x * min.x + min.y * min.y;
    const float offMax = (max.x - 1.0f) * (max.x - 1.0f) + (max.y - 1.0f) * (max.y - 1.0f);
    return offMin < 1e-10f && offMax < 1e-10f;
}

}  // namespace

void UIMoveOutTransition::Initialize(float showTransitionDuration, float hideTransitionDuration) {
    UITransition::Initialize(showTransitionDuration, hideTransitionDuration);
    if (engine::RectTransform* element = Rect()) _startPos = element->AnchoredPosition();
    engine::Canvas* canvas = _moveOut.parentCanvas;
    if (canvas == nullptr && Rect() != nullptr) canvas = Rect()->RootCanvas();
    _canvasTransform = canvas != nullptr ? canvas->GetComponent<engine::RectTransform>() : nullptr;
}

bool UIMoveOutTransition::Horizontal() const {
    return _moveOut.moveOutDirection == MoveOutDirection::left ||
           _moveOut.moveOutDirection == MoveOutDirection::right;
}

void UIMoveOutTransition::OnShow(FinishCallback finish) {
    engine::RectTransform* element = Rect();
    if (element == nullptr) {
        FinishLater(std::move(finish));
        return;
    }
    // After a finished hide with this flag set the element is back at its resting place, so
    // reading it again picks up a move made since the last show.
    if (_moveOut.returnToStartPositionAfterHide) _startPos = element->AnchoredPosition();
    element->SetAnchoredPosition(_hiddenPosition.XY());
    _activeTweener.Kill();
    engine::Tween tween =
        Horizontal() ? engine::WidgetTweens::AnchorPosX(element, _startPos.x, _showTransitionDuration)
                     : engine::WidgetTweens::AnchorPosY(element, _startPos.y, _showTransitionDuration);
    _activeTweener = tween.SetUpdate(true).OnComplete([finish = std::move(finish)] { finish(); });
}

void UIMoveOutTransition::OnHide(FinishCallback finish) {
    engine::RectTransform* element = Rect();
    if (element == nullptr) {
        FinishLater(std::move(finish));
        return;
    }
    const float target = HiddenTarget(element);
    _activeTweener.Kill();
    engine::Tween tween = Horizontal()
                              ? engine::WidgetTweens::AnchorPosX(element, target, _hideTransitionDuration)
                              : engine::WidgetTweens::AnchorPosY(element, target, _hideTransitionDuration);
    engine::Ref<UIMoveOutTransition> self = this;
    // finish runs first so that the group can be switched off before EndHide puts the element back
    // in view. The callback may destroy this component, hence the weak reference looked up again
    // afterwards.
    _activeTweener = tween.SetUpdate(true).OnComplete([self, finish = std::move(finish)] {
        finish();
        UIMoveOutTransition* transition = self.Get();
        if (transition != nullptr && transition->Rect() != nullptr) transition->EndHide(transition->Rect());
    });
}

void UIMoveOutTransition::HideWithoutAnimation() {
    _activeTweener.Kill();
    engine::RectTransform* element = Rect();
    if (element == nullptr) return;
    const float target = HiddenTarget(element);
    const engine::Vector2 at = element->AnchoredPosition();
    element->SetAnchoredPosition(Horizontal() ? engine::Vector2(target, at.y)
                                              : engine::Vector2(at.x, target));
    EndHide(element);
}

void UIMoveOutTransition::EndHide(engine::RectTransform* element) {
    // The end position must be read before the element is moved back, or the next show would start
    // from the resting place.
    _hiddenPosition = element->AnchoredPosition();
    if (_moveOut.returnToStartPositionAfterHide) element->SetAnchoredPosition(_startPos.XY());
}

engine::RectTransform* UIMoveOutTransition::CanvasRect() const {
    return _canvasTransform.Get();
}

float UIMoveOutTransition::HiddenTarget(engine::RectTransform* element) const {
    engine::RectTransform* canvasRect = CanvasRect();
    engine::Vector2 canvasSize;
    engine::Vector2 reference = element->AnchoredPosition();
    if (canvasRect != nullptr) {
        const engine::Canvas* canvas = canvasRect->GetComponent<engine::Canvas>();
        canvasSize = canvas != nullptr ? canvas->Size() : canvasRect->Size();
        // The canvas's pivot in the element's anchored-position space.
        const engine::Vector2 canvasPivot = canvasRect->ComputeFrame().toScreen.Apply({0.0f, 0.0f});
        // Adding the pivot's local place cancels the element's own offset: an unscaled,
        // centre-anchored element at x 300 sees the pivot of a centred canvas at -300, giving 0.
        // When the conversion yields nothing, the element's own position stays the reference.
        if (std::optional<engine::Vector2> local = element->ScreenToLocal(canvasPivot))
            reference = reference + *local;
    }
    // A stretched element moves by the full canvas size, others by half of it, counted from the
    // reference point. With reference.x 0, canvas width 1920 and own.x 400, left gives 0 - 960 -
    // 400 = -1360; stretched, with own.x 0, it gives -1920.
    const float divisor = StretchesOverParent(element) ? 1.0f : 2.0f;
    const engine::Vector2 own = element->SizeDelta();
    switch (_moveOut.moveOutDirection) {
        case MoveOutDirection::left:
            return reference.x - canvasSize.x / divisor - own.x;
        case MoveOutDirection::right:
            return reference.x + canvasSize.x / divisor + own.x;
        case MoveOutDirection::top:
            return reference.y + canvasSize.y / divisor + own.y;
        case MoveOutDirection::bottom:
            return reference.y - canvasSize.y / divisor - own.y;
    }
    return reference.x;
}

// The delayed call is held in _activeTweener, so an abort cancels it like a real animation.
void UIMoveOutTransition::FinishLater(FinishCallback finish) {
    // With nothing to move the transition still finishes after the call that started it.
    _activeTweener = engine::Tween::DelayedCall(
                         0.0f, [finish = std::move(finish)] { finish(); }, true)
                         .SetTarget(this);
}

void UIMoveOutTransition::OnAbort() {
    _activeTweener.Kill();
}

}  // namespace Orvex::UI
