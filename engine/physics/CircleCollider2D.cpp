/*
 * Supplies a circle to the shared collider code, leaving the box size at its default; setting an
 * equal radius causes no shape rebuild.
 */
#include "engine/physics/CircleCollider2D.h"

#include <nlohmann/json.hpp>

namespace engine {

void CircleCollider2D::SetRadius(float radius) {
    if (_radius == radius) return;
    _radius = radius;
    ShapeChanged();
}

Collider2D::Geometry CircleCollider2D::LocalGeometry() const {
    return {true, Offset(), {}, _radius};
}

void CircleCollider2D::Describe(nlohmann::json& state) const {
    Collider2D::Describe(state);
    state["radius"] = _radius;
}

}  // namespace engine
