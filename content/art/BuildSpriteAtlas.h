#pragma once

#include "content/art/ArtPiece.h"
#include "engine/render/SpriteAtlas.h"

#include <vector>

namespace content {

// Every piece of art the game uses, one per name in SpriteNames.h.
std::vector<ArtPiece> AllArtPieces();

// Packs every piece into one atlas; the pieces are drawn (on several threads) when its pixels are
// first needed, or in the background from SpriteAtlas::DrawInBackground. The result is the same on
// every run. Install it for the renderer with engine::SpriteAtlas::SetMain.
engine::SpriteAtlas BuildSpriteAtlas();

}  // namespace content
