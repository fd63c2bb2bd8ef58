#pragma once

#include "content/art/ArtPiece.h"

#include <vector>

namespace content {

// Appends the panels, buttons, progress rings and bars and the reward shine, in reference pixels.
void AddUiArt(std::vector<ArtPiece>& pieces);

}  // namespace content
