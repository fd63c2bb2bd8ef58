#pragma once

#include "engine/runtime/Math.h"

namespace engine {

// What a shape is filled with: one colour, or a gradient between two colours in image pixels.
// Gradients blend in premultiplied space, so fading a colour to transparent keeps its hue.
class Paint {
public:
    Paint(Color colour) : _from(colour), _to(colour) {}  // NOLINT(google-explicit-constructor): colours paint
    // `fromColour` at `from`, `toColour` at `to`, held flat beyond both ends.
    static Paint Linear(Vector2 from, Color fromColour, Vector2 to, Color toColour);
    // `inner` at `centre`, `outer` at `radius` pixels from it and beyond.
    static Paint Radial(Vector2 centre, float radius, Color inner, Color outer);

    bool IsSolid() const { return _kind == Kind::Solid; }
    // The straight-alpha colour at `point`.
    Color At(Vector2 point) const;

private:
    enum class Kind { Solid, Linear, Radial };
    Kind _kind = Kind::Solid;
    Color _from;
    Color _to;
    Vector2 _origin;
    Vector2 _axis;  // linear: from origin to end, divided by its squared length
    float _radius = 1.0f;
};

}  // namespace engine
