/*
 * Supplies a rectangle to the shared collider code; setting the size it already has returns early
 * and causes no shape rebuild.
 */
#include "engine/physics/BoxCollider2D.h"

#include <nlohmann/json.hpp>

namespace engine {

void BoxCollider2D::SetSize(Vector2 size) {
    if (_size == size) return;
    _size = size;
    ShapeChanged();
}

Collider2D::Geometry BoxCollider2D::LocalGeometry() const {
    return {false, Offset(), _size, 0.0f};
}

void BoxCollider2D::Describe(nlohmann::json& state) const {
    Collider2D::Describe(state);
    state["size"] = {_size.x, _size.y};
}

}  // namespace engine
