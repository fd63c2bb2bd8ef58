/*
 * Builds tweens that animate widget properties. Each shortcut passes its pointer through Check,
 * then gives Tween a getter, a setter and an end value, and names the widget as the tween's
 * target. The lambdas capture the raw pointer and own nothing, so they must not run once the
 * widget is freed.
 */
#include "engine/widgets/WidgetTweens.h"

#include "engine/runtime/Log.h"
#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/Graphic.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/UIImage.h"

namespace engine {
namespace {

// Callers must return on false, before building lambdas that dereference the pointer without a
// test of their own.
bool Check(const Component* widget, const char* shortcut) {
    if (widget != nullptr) return true;
    Log::Error(Log::Format("WidgetTweens::{0}: the widget is null; nothing to tween", shortcut));
    return false;
}

}  // namespace

Tween WidgetTweens::AnchorPos(RectTransform* r, Vector2 end, float duration) {
    if (!Check(r, "AnchorPos")) return {};
    return Tween::To([r] { return r->AnchoredPosition(); }, [r](Vector2 p) { r->SetAnchoredPosition(p); },
                     end, duration)
        .SetTarget(r);
}

Tween WidgetTweens::AnchorPosX(RectTransform* r, float endX, float duration) {
    if (!Check(r, "AnchorPosX")) return {};
    return Tween::To([r] { return r->AnchoredPosition().x; },
                     [r](float x) {
                         // Reads y anew at each step instead of remembering it from the start, so
                         // an X and a Y tween can run on the same rect without undoing each
                         // other's progress.
                         r->SetAnchoredPosition({x, r->AnchoredPosition().y});
                     },
                     endX, duration)
        .SetTarget(r);
}

Tween WidgetTweens::AnchorPosY(RectTransform* r, float endY, float duration) {
    if (!Check(r, "AnchorPosY")) return {};
    return Tween::To([r] { return r->AnchoredPosition().y; },
                     [r](float y) {
                         // Takes the present x for the same reason as AnchorPosX takes the present
                         // y.
                         r->SetAnchoredPosition({r->AnchoredPosition().x, y});
                     },
                     endY, duration)
        .SetTarget(r);
}

Tween WidgetTweens::SizeDelta(RectTransform* r, Vector2 end, float duration) {
    if (!Check(r, "SizeDelta")) return {};
    return Tween::To([r] { return r->SizeDelta(); }, [r](Vector2 s) { r->SetSizeDelta(s); }, end, duration)
        .SetTarget(r);
}

// Changes the group's own alpha and leaves the graphics' colours alone. The draw list multiplies
// group alphas down the tree, so a group at 0.5 inside another at 0.5 shows its content at 0.25.
Tween WidgetTweens::Fade(CanvasGroup* g, float endAlpha, float duration) {
    if (!Check(g, "Fade")) return {};
    return Tween::To([g] { return g->Alpha(); }, [g](float a) { g->SetAlpha(a); }, endAlpha, duration)
        .SetTarget(g);
}

Tween WidgetTweens::Fade(Graphic* g, float endAlpha, float duration) {
    if (!Check(g, "Fade")) return {};
    return Tween::ToAlpha([g] { return g->GetColor(); }, [g](Color c) { g->SetColor(c); }, endAlpha, duration)
        .SetTarget(g);
}

// Passes a whole end colour, alpha included, so it competes with a Fade running on the same
// graphic.
Tween WidgetTweens::Recolor(Graphic* g, Color end, float duration) {
    if (!Check(g, "Recolor")) return {};
    return Tween::To([g] { return g->GetColor(); }, [g](Color c) { g->SetColor(c); }, end, duration)
        .SetTarget(g);
}

// SetFillAmount clamps to 0..1, so an end of 1.5 holds at full once the value passes 1. The change
// is visible only while the image's type is Filled.
Tween WidgetTweens::FillAmount(UIImage* image, float end, float duration) {
    if (!Check(image, "FillAmount")) return {};
    return Tween::To([image] { return image->FillAmount(); }, [image](float f) { image->SetFillAmount(f); },
                     end, duration)
        .SetTarget(image);
}

}  // namespace engine
