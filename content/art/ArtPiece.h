#pragma once

#include "engine/render/Painter.h"
#include "engine/render/SpriteAtlas.h"

#include <functional>
#include <string_view>

namespace content {

// One sprite of the atlas: its name, the size of its canvas and how to draw it.
struct ArtPiece {
    std::string_view name;
    int width = 0;
    int height = 0;
    // Draws onto a transparent canvas of width x height pixels.
    std::function<void(engine::Painter&)> draw;
    engine::Vector2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100.0f;
    engine::SliceBorder border{};
};

}  // namespace content
