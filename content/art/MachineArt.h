#pragma once

#include "content/art/ArtPiece.h"

#include <vector>

namespace content {

// Appends the claw machine's frame: the top bar, the side pillar and the lights.
void AddMachineArt(std::vector<ArtPiece>& pieces);

}  // namespace content
