/*
 * Stores a line's points as given and converts them to world space only on request, so local
 * points follow the object's current transform.
 */
#include "engine/render/LineRenderer.h"

#include "engine/runtime/Transform.h"

#include <nlohmann/json.hpp>

namespace engine {

void LineRenderer::SetPositionCount(int count) {
    // Points that remain keep their values when the count changes.
    _positions.resize(static_cast<size_t>(std::max(count, 0)));
}

std::vector<Vector3> LineRenderer::WorldPositions() const {
    if (_useWorldSpace) return _positions;
    std::vector<Vector3> world;
    world.reserve(_positions.size());
    for (Vector3 local : _positions) world.push_back(GetTransform()->TransformPoint(local));
    return world;
}

void LineRenderer::Describe(nlohmann::json& state) const {
    // The base adds the sorting fields first. The points below are written as stored, so they must
    // be read together with useWorldSpace.
    Drawable::Describe(state);
    nlohmann::json points = nlohmann::json::array();
    for (Vector3 p : _positions) points.push_back({p.x, p.y, p.z});
    state["positions"] = std::move(points);
    state["useWorldSpace"] = _useWorldSpace;
    state["startWidth"] = _startWidth;
    state["endWidth"] = _endWidth;
    state["startColor"] = {_startColor.r, _startColor.g, _startColor.b, _startColor.a};
    state["endColor"] = {_endColor.r, _endColor.g, _endColor.b, _endColor.a};
}

}  // namespace engine
