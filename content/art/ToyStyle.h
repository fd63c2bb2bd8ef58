#pragma once

#include "engine/render/Painter.h"

namespace content {

// The three looks of every toy: the common one, the good one (golden glow, sparkles, a crown) and the
// bad one (dark purple body, green accents, spikes and a grumpy face).
enum class ToyLook { Common, Good, Bad };

// Which parts of a face a toy draws.
struct FaceParts {
    bool mouth = true;
    bool blush = true;
};

// The shared drawing rules of toys, applied per look, so every kind stays in one family.
class ToyStyle {
public:
    explicit ToyStyle(ToyLook look) : _look(look) {}

    ToyLook Look() const { return _look; }
    // The main colour of a part in this look.
    engine::Color Body(engine::Color base) const;
    // A secondary colour (stripes, spots, fins) in this look.
    engine::Color Accent(engine::Color base) const;
    engine::Color Ink() const;

    // Everything behind the toy: the glow or aura, the bad look's spikes around `centre`, the outline.
    void Backdrop(engine::Painter& p, const engine::Shape& silhouette, engine::Vector2 centre) const;
    // A rounded, lit part: gradient from the top-left, soft shade towards the bottom.
    void Glossy(engine::Painter& p, const engine::Shape& part, engine::Color base) const;
    // A thin ink line inside the toy (seams, edges of patterns).
    void Line(engine::Painter& p, const engine::Shape& part, float width = 2.5f) const;
    // A soft white highlight.
    void Sheen(engine::Painter& p, engine::Vector2 centre, engine::Vector2 radii, float angle = -0.5f) const;
    // Eyes, mouth and cheeks; `scale` 1 puts the eyes 26 pixels apart.
    void Face(engine::Painter& p, engine::Vector2 centre, float scale, FaceParts parts = {}) const;
    // The good look's crown (resting on `crownAt`) and sparkles; nothing for the other looks.
    void Extras(engine::Painter& p, engine::Vector2 crownAt, float crownTilt = -0.2f) const;

private:
    void Eyes(engine::Painter& p, engine::Vector2 centre, float scale) const;
    void Mouth(engine::Painter& p, engine::Vector2 centre, float scale) const;
    void Spikes(engine::Painter& p, const engine::Shape& silhouette, engine::Vector2 centre) const;

    ToyLook _look;
};

}  // namespace content
