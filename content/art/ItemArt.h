#pragma once

#include "content/art/ArtPiece.h"

#include <vector>

namespace content {

// Appends the coin, the gift, the trophy and the stars.
void AddItemArt(std::vector<ArtPiece>& pieces);
// A gold coin of `radius` at `centre`; shared with the coin particles.
void DrawCoin(engine::Painter& painter, engine::Vector2 centre, float radius);
// A rounded five-pointed star of `radius` at `centre`.
engine::Shape RoundStar(engine::Vector2 centre, float radius);

}  // namespace content
