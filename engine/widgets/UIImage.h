#pragma once

#include "engine/runtime/Math.h"
#include "engine/widgets/Graphic.h"

#include <string>
#include <vector>

namespace engine {

enum class ImageType {
    Simple,  // the sprite stretched over the rect
    Sliced,  // nine-slice: the sprite's borders keep their size, the middle stretches
    Filled,  // only FillAmount of the rect shows, cut by the fill method
};

enum class FillMethod { Horizontal, Vertical, Radial360 };

// A sprite from the atlas drawn in its rect (the UI image widget; engine::Image is a pixel buffer).
class UIImage final : public Graphic {
public:
    // Atlas name of the sprite; empty draws a plain rectangle of the colour.
    const std::string& Sprite() const { return _sprite; }
    void SetSprite(std::string sprite) { _sprite = std::move(sprite); }
    // Shown instead of the sprite while not empty (sprite-swap transitions set it).
    const std::string& OverrideSprite() const { return _overrideSprite; }
    void SetOverrideSprite(std::string sprite) { _overrideSprite = std::move(sprite); }
    // The sprite drawn now: the override when set, else the sprite.
    const std::string& ActiveSprite() const { return _overrideSprite.empty() ? _sprite : _overrideSprite; }

    ImageType Type() const { return _type; }
    void SetType(ImageType type) { _type = type; }
    FillMethod GetFillMethod() const { return _fillMethod; }
    void SetFillMethod(FillMethod method) { _fillMethod = method; }
    // Where the fill starts. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
    // Radial360: 0 bottom, 1 right, 2 top, 3 left.
    int FillOrigin() const { return _fillOrigin; }
    void SetFillOrigin(int origin) { _fillOrigin = origin; }
    // Radial fills turn clockwise (default) or counter-clockwise from their origin.
    bool FillClockwise() const { return _fillClockwise; }
    void SetFillClockwise(bool clockwise) { _fillClockwise = clockwise; }
    // 0..1 shown when the type is Filled: of the width or height, or of a full turn about the centre.
    float FillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount) { _fillAmount = Mathf::Clamp01(amount); }
    // true: the sprite keeps its aspect, fitted inside the rect (see FittedRect).
    bool PreserveAspect() const { return _preserveAspect; }
    void SetPreserveAspect(bool preserve) { _preserveAspect = preserve; }

    // The visible area in the own space (y up, relative to the pivot), as a convex polygon
    // counter-clockwise: the whole rect unless Filled; empty at fill amount 0.
    std::vector<Vector2> FillPolygon() const;
    // The largest rect of `spriteAspect` (width / height) centred in the own rect; the own rect when
    // aspect is not preserved or `spriteAspect` is not positive.
    Rect FittedRect(float spriteAspect) const;

    void Describe(nlohmann::json& state) const override;

private:
    std::vector<Vector2> LinearFill(const Rect& rect) const;
    std::vector<Vector2> RadialFill(const Rect& rect) const;

    std::string _sprite;
    std::string _overrideSprite;
    ImageType _type = ImageType::Simple;
    FillMethod _fillMethod = FillMethod::Radial360;
    int _fillOrigin = 0;
    bool _fillClockwise = true;
    float _fillAmount = 1.0f;
    bool _preserveAspect = false;
};

}  // namespace engine
