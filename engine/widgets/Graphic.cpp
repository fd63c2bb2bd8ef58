/*
 * Computes the colour a widget is drawn with. A fade is stored as two colours, a start time and a
 * duration, and is evaluated whenever the tint is read, so no per-frame update is needed.
 */
#include "engine/widgets/Graphic.h"

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/RectTransform.h"

#include <nlohmann/json.hpp>

namespace engine {
namespace {

Color Multiply(Color x, Color y) {
    return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
}

}  // namespace

Color Graphic::TintColor() const {
    // Without a duration the target holds at once, which also avoids dividing by zero.
    if (_tintDuration <= 0.0f) return _tintTo;
    float t = static_cast<float>((Time::UnscaledElapsedTime() - _tintStart) / _tintDuration);
    return Color::Lerp(_tintFrom, _tintTo, Mathf::Clamp01(t));
}

void Graphic::CrossFadeColor(Color target, float duration) {
    // Read before the fields below change, so a fade that interrupts another starts from the
    // colour now showing.
    _tintFrom = TintColor();
    _tintTo = target;
    _tintStart = Time::UnscaledElapsedTime();
    _tintDuration = duration;
}

Color Graphic::DrawColor() const {
    Color drawn = Multiply(_color, TintColor());
    // Canvas groups fade only the alpha.
    drawn.a *= CanvasGroup::AlphaAt(GetGameObject());
    return drawn;
}

RectTransform* Graphic::GetRectTransform() const {
    return RectTransform::Ensure(GetGameObject());
}

Canvas* Graphic::GetCanvas() const {
    return GetGameObject()->GetComponentInParent<Canvas>();
}

bool Graphic::ContainsScreenPoint(Vector2 screenPoint) const {
    return GetRectTransform()->ContainsScreenPoint(screenPoint);
}

void Graphic::Awake() {
    RectTransform::Ensure(GetGameObject());
}

void Graphic::Describe(nlohmann::json& state) const {
    state["color"] = {_color.r, _color.g, _color.b, _color.a};
    state["raycastTarget"] = _raycastTarget;
    Color tint = TintColor();
    // Written only when it differs from white, the untinted state.
    if (tint != Color::White()) state["tint"] = {tint.r, tint.g, tint.b, tint.a};
}

}  // namespace engine
