#pragma once

#include "engine/render/Painter.h"
#include "engine/render/SpriteAtlas.h"

#include <functional>
#include <string_view>

namespace content {

// World sprites are drawn at this many pixels per world unit unless a piece says otherwise.
inline constexpr float kPixelsPerUnit = 100.0f;

// One sprite of the atlas: its name, the size of its canvas and how to draw it.
struct ArtPiece {
    std::string_view name;
    int width = 0;
    int height = 0;
    // Draws onto a transparent canvas of width x height pixels.
    std::function<void(engine::Painter&)> draw;
    engine::Vector2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = kPixelsPerUnit;
    engine::SliceBorder border{};
};

}  // namespace content
