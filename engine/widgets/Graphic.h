#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Math.h"

namespace engine {

class Canvas;
class RectTransform;

// Base of every drawn widget: a colour, whether it catches the pointer, and a tint that selectables
// fade for their colour transitions. What is drawn is colour x tint, its alpha also multiplied by
// the canvas groups above. The renderer draws it within its RectTransform (added when missing).
class Graphic : public Component {
public:
    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    // Only the alpha of the colour.
    void SetAlpha(float alpha) { _color.a = alpha; }
    // true: the pointer stops here (and goes to the handlers of this object and its ancestors).
    bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool raycastTarget) { _raycastTarget = raycastTarget; }

    // The tint now, part way through a fade if one runs. White unless a selectable tints it.
    Color TintColor() const;
    // Fades the tint to `target` over `duration` seconds of unscaled time (0: at once).
    void CrossFadeColor(Color target, float duration);
    // Colour x tint, alpha x the canvas groups' alpha: what the renderer draws.
    Color DrawColor() const;

    RectTransform* GetRectTransform() const;
    // The nearest canvas at or above this object, or null.
    Canvas* GetCanvas() const;
    // True when `screenPoint` (pixels, top-left origin) lies on this graphic.
    bool ContainsScreenPoint(Vector2 screenPoint) const;

    void Awake() override;
    void Describe(nlohmann::json& state) const override;

private:
    Color _color = Color::White();
    bool _raycastTarget = true;
    Color _tintFrom = Color::White();
    Color _tintTo = Color::White();
    double _tintStart = 0.0;  // unscaled seconds since start
    float _tintDuration = 0.0f;
};

}  // namespace engine
