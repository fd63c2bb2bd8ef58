#pragma once

#include "content/art/ArtPiece.h"

#include <vector>

namespace content {

// Appends the settings, sound, vibration, music, close, video and check icons (128 x 128).
void AddIconArt(std::vector<ArtPiece>& pieces);

}  // namespace content
