#pragma once

#include "content/art/ArtPiece.h"

#include <vector>

namespace content {

// Appends the confetti, the particles, the white square and the soft blob.
void AddEffectArt(std::vector<ArtPiece>& pieces);

}  // namespace content
