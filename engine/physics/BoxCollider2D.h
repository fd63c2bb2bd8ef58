#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

// An axis-aligned (in its object's space) box collider.
class BoxCollider2D final : public Collider2D {
public:
    // Width and height in local units, both > 0. Default 1 x 1.
    Vector2 Size() const { return _size; }
    void SetSize(Vector2 size);

    Geometry LocalGeometry() const override;
    void Describe(nlohmann::json& state) const override;

private:
    Vector2 _size{1.0f, 1.0f};
};

}  // namespace engine
