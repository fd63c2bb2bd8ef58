#pragma once

#include "content/art/ArtPiece.h"

#include <vector>

namespace content {

// Appends the reward wheel's dial and the gift's golden glow.
void AddGiftArt(std::vector<ArtPiece>& pieces);

}  // namespace content
