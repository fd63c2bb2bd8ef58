#pragma once

#include "content/art/ArtPiece.h"

#include <vector>

namespace content {

// Appends both skins of the claw's prongs and hub, its emblems, bulb and glow, the line and the carriage.
void AddClawArt(std::vector<ArtPiece>& pieces);

}  // namespace content
