#pragma once

#include "engine/runtime/Math.h"
#include "engine/tween/Tween.h"
#include "game/ui/UITransition.h"

namespace Pelmark::UI {

// Scales the element between a start scale and the scale it rests at, on game time (it slows
// down and stops with the game's time scale).
class UIScaleTransition : public Orvex::UI::Core::UITransition {
public:
    // Scene data: the scale a show starts from and a hide ends at.
    void SetStartScale(engine::Vector3 scale) { _startScale = scale; }

    // Takes the element's current local scale as the resting scale.
    void Initialize(float showTransitionDuration, float hideTransitionDuration) override;
    // Local scale = the start scale.
    void Reset() override;
    // The start scale at once.
    void HideWithoutAnimation() override;

protected:
    void OnShow(FinishCallback finish) override;
    void OnHide(FinishCallback finish) override;
    void OnAbort() override;

private:
    void ScaleTo(engine::Vector3 scale, float duration, FinishCallback finish);

    engine::Vector3 _startScale;
    engine::Vector3 _finishScale{1.0f, 1.0f, 1.0f};
    engine::Tween _activeTweener;
};

}  // namespace Pelmark::UI
