#pragma once

#include "content/art/ArtPiece.h"

#include <vector>

namespace content {

// Appends the block tile, the side walls and the middle decorations of the shaft; all greyscale, to be
// tinted with the depth colour.
void AddShaftArt(std::vector<ArtPiece>& pieces);

}  // namespace content
