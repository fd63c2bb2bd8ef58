#pragma once

#include "engine/runtime/Math.h"
#include "engine/runtime/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/widgets/RectTransform.h"
#include "game/ui/MoveOutDirection.h"
#include "game/ui/UITransition.h"

namespace engine {
class Canvas;
}

namespace Orvex::UI {

// Slides the element off the canvas in one direction on hide and back to where it rests on show,
// on real time. Positions are anchored positions in reference pixels.
class UIMoveOutTransition : public Core::UITransition {
public:
    // Scene data. `parentCanvas` may be left out: the element's root canvas is used.
    struct MoveOutData {
        MoveOutDirection moveOutDirection = MoveOutDirection::left;
        engine::Canvas* parentCanvas = nullptr;
        // Each hide ends with the element back at its resting place (the group is off by then).
        bool returnToStartPositionAfterHide = true;
    };
    void SetMoveOutData(const MoveOutData& data) { _moveOut = data; }
    MoveOutDirection Direction() const { return _moveOut.moveOutDirection; }
    void SetDirection(MoveOutDirection direction) { _moveOut.moveOutDirection = direction; }

    // Takes the element's current anchored position as its resting place.
    void Initialize(float showTransitionDuration, float hideTransitionDuration) override;
    // Nothing: a show starts from where the last hide left the element.
    void Reset() override {}
    // Records the off-canvas place at once, as a finished hide would.
    void HideWithoutAnimation() override;

    // Where the last hide ended, anchored position (zero before any).
    engine::Vector3 HiddenPosition() const { return _hiddenPosition; }

protected:
    void OnShow(FinishCallback finish) override;
    void OnHide(FinishCallback finish) override;
    void OnAbort() override;

private:
    bool Horizontal() const;
    // The off-canvas target of the tweened coordinate.
    float HiddenTarget(engine::RectTransform* element) const;
    engine::RectTransform* CanvasRect() const;
    void FinishLater(FinishCallback finish);
    // Where a hide ends; back to the resting place when the transition returns there.
    void EndHide(engine::RectTransform* element);

    MoveOutData _moveOut;
    engine::Ref<engine::RectTransform> _canvasTransform;
    engine::Vector3 _startPos;
    engine::Vector3 _hiddenPosition;
    engine::Tween _activeTweener;
};

}  // namespace Orvex::UI
