#pragma once

#include "engine/tween/Tween.h"
#include "game/ui/UITransition.h"

namespace engine {
class CanvasGroup;
}

namespace Orvex::UI {

// Fades the canvas group on its own object in and out, on real time (the game's time scale does
// not slow it).
class UIFadeTransition : public Core::UITransition {
public:
    // Takes the canvas group on the same object; without one the fade has nothing to move and
    // finishes at the end of its duration.
    void Initialize(float showTransitionDuration, float hideTransitionDuration) override;
    // Opacity 0 at once.
    void HideWithoutAnimation() override;
    // Opacity 0.
    void Reset() override;

protected:
    void OnShow(FinishCallback finish) override;
    void OnHide(FinishCallback finish) override;
    void OnAbort() override;

private:
    void FadeTo(float alpha, float duration, FinishCallback finish);

    engine::CanvasGroup* _canvasGroup = nullptr;
    engine::Tween _activeTweener;
};

}  // namespace Orvex::UI
