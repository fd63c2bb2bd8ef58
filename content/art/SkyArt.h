#pragma once

#include "content/art/ArtPiece.h"

#include <vector>

namespace content {

// Appends the sky of each phase of the day behind the machine, the sun and the moon.
void AddSkyArt(std::vector<ArtPiece>& pieces);

}  // namespace content
