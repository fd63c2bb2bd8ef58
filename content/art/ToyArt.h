#pragma once

#include "content/art/ArtPiece.h"
#include "content/art/ToyStyle.h"

#include <vector>

namespace content {

inline constexpr int kToyCanvas = 160;

// Draws toy kind `kind` (0 .. sprites::kToyKindCount - 1) in `look` on a 160 x 160 canvas.
void DrawToy(engine::Painter& painter, int kind, ToyLook look);
// Appends the three looks of every toy kind.
void AddToyArt(std::vector<ArtPiece>& pieces);

}  // namespace content
