#pragma once

#include "engine/runtime/Math.h"

#include <cstdint>
#include <vector>

namespace engine {
class Camera;
class Drawable;
class DrawList;
class LineRenderer;
class ParticleSystem;
class SpriteRenderer;
class TextMesh;
}  // namespace engine

namespace engine::internal {

// The world part of a frame: every enabled drawable of the loaded scenes, sorted by sorting layer,
// order in the layer, distance from the camera (farther first) and creation, seen through an
// orthographic camera and appended to a draw list. Keeps its buffers between frames.
class WorldPass {
public:
    void Append(DrawList& list, const Camera& camera);

private:
    struct Entry {
        int layer;
        int order;
        float z;
        uint64_t serial;
        const Drawable* drawable;
    };

    Vector2 ToPixel(Vector3 world) const;
    bool Visible(Vector2 pixel, float radius) const;
    void AppendSprite(DrawList& list, const SpriteRenderer& sprite) const;
    void AppendLine(DrawList& list, const LineRenderer& line) const;
    void AppendText(DrawList& list, const TextMesh& text) const;
    void AppendParticles(DrawList& list, const ParticleSystem& particles) const;

    std::vector<Entry> _entries;
    Rect _view;
    Vector2 _pixelsPerUnit;
    Vector2 _size;
};

}  // namespace engine::internal
