/*
 * Builds solid, linear and radial colour fills and evaluates them at a point. The factories
 * prepare the geometry so that At needs only a dot product or a distance to get its blend factor.
 */
#include "engine/render/Paint.h"

#include <algorithm>
#include <cmath>

namespace engine {

Paint Paint::Linear(Vector2 from, Color fromColour, Vector2 to, Color toColour) {
    Paint paint(fromColour);
    paint._kind = Kind::Linear;
    paint._to = toColour;
    paint._origin = from;
    Vector2 axis = to - from;
    // Dividing by the squared length makes the dot product run from 0 to 1: from (0,0) to (10,0),
    // the point (5,3) gives 0.5. The floor avoids dividing by zero when both ends coincide.
    paint._axis = axis / std::max(Vector2::Dot(axis, axis), 1.0e-12f);
    return paint;
}

Paint Paint::Radial(Vector2 centre, float radius, Color inner, Color outer) {
    Paint paint(inner);
    paint._kind = Kind::Radial;
    paint._to = outer;
    paint._origin = centre;
    paint._radius = std::max(radius, 1.0e-6f);
    return paint;
}

Color Paint::At(Vector2 point) const {
    float t = 0.0f;
    switch (_kind) {
        case Kind::Solid:
            return _from;
        case Kind::Linear:
            t = Vector2::Dot(point - _origin, _axis);
            break;
        case Kind::Radial:
            t = (point - _origin).Length() / _radius;
            break;
    }
    t = Mathf::Clamp01(t);
    float a = _from.a + (_to.a - _from.a) * t;
    // Avoids dividing by zero alpha below.
    if (a <= 0.0f) return Color::Clear();
    // Premultiplied blend, then back to straight alpha.
    auto channel = [&](float x, float y) { return (x * _from.a + (y * _to.a - x * _from.a) * t) / a; };
    return {channel(_from.r, _to.r), channel(_from.g, _to.g), channel(_from.b, _to.b), a};
}

}  // namespace engine
