#pragma once

#include "engine/runtime/Math.h"
#include "engine/tween/Tween.h"

namespace engine {

class CanvasGroup;
class Graphic;
class RectTransform;
class UIImage;

// Tween shortcuts for widgets. Each tween targets the widget's component, so it dies with it and
// Tween::KillTarget(component) finds it. Positions and sizes in reference pixels, alphas and fill
// amounts 0..1, durations in seconds. A null widget logs an error and returns an empty handle.
class WidgetTweens {
public:
    static Tween AnchorPos(RectTransform* rect, Vector2 end, float duration);
    static Tween AnchorPosX(RectTransform* rect, float endX, float duration);
    static Tween AnchorPosY(RectTransform* rect, float endY, float duration);
    static Tween SizeDelta(RectTransform* rect, Vector2 end, float duration);
    // The group's alpha.
    static Tween Fade(CanvasGroup* group, float endAlpha, float duration);
    // The alpha of the graphic's colour (the other channels are left to other tweens).
    static Tween Fade(Graphic* graphic, float endAlpha, float duration);
    // The graphic's whole colour.
    static Tween Recolor(Graphic* graphic, Color end, float duration);
    static Tween FillAmount(UIImage* image, float end, float duration);
};

}  // namespace engine
