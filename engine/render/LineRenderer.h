#pragma once

#include "engine/render/Drawable.h"
#include "engine/runtime/Math.h"

#include <vector>

namespace engine {

// Draws a polyline through its points as flat quads; width and colour blend from the first point
// to the last along the line's length.
class LineRenderer final : public Drawable {
public:
    LineRenderer() : Drawable(Kind::Line) {}

    int PositionCount() const { return static_cast<int>(_positions.size()); }
    // Grows with points at the origin or drops the last ones; negative counts as 0.
    void SetPositionCount(int count);
    // Point `index` (0 <= index < PositionCount()); world units, or local ones without UseWorldSpace.
    Vector3 GetPosition(int index) const { return _positions.at(static_cast<size_t>(index)); }
    void SetPosition(int index, Vector3 position) { _positions.at(static_cast<size_t>(index)) = position; }
    const std::vector<Vector3>& Positions() const { return _positions; }
    void SetPositions(std::vector<Vector3> positions) { _positions = std::move(positions); }

    // True (the default): points are world positions; false: local to this object's transform.
    bool UseWorldSpace() const { return _useWorldSpace; }
    void SetUseWorldSpace(bool world) { _useWorldSpace = world; }

    // Width in world units at the first and the last point.
    float StartWidth() const { return _startWidth; }
    float EndWidth() const { return _endWidth; }
    void SetStartWidth(float width) { _startWidth = width; }
    void SetEndWidth(float width) { _endWidth = width; }
    void SetWidth(float width) { _startWidth = _endWidth = width; }

    Color StartColor() const { return _startColor; }
    Color EndColor() const { return _endColor; }
    void SetStartColor(Color color) { _startColor = color; }
    void SetEndColor(Color color) { _endColor = color; }
    void SetColor(Color color) { _startColor = _endColor = color; }

    // The points in world units (transformed when they are local).
    std::vector<Vector3> WorldPositions() const;

    void Describe(nlohmann::json& state) const override;

private:
    std::vector<Vector3> _positions;
    bool _useWorldSpace = true;
    float _startWidth = 0.1f;
    float _endWidth = 0.1f;
    Color _startColor = Color::White();
    Color _endColor = Color::White();
};

}  // namespace engine
