#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

// A circle collider; its radius scales with the larger of the object's x and y scales.
class CircleCollider2D final : public Collider2D {
public:
    // Local units, > 0. Default 0.5.
    float Radius() const { return _radius; }
    void SetRadius(float radius);

    Geometry LocalGeometry() const override;
    void Describe(nlohmann::json& state) const override;

private:
    float _radius = 0.5f;
};

}  // namespace engine
