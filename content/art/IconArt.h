#pragma once

#include "content/art/ArtPiece.h"

#include <vector>

namespace content {

// Appends the settings, sound, vibration, music, close, video, check, follow-us and social icons
// (128 x 128).
void AddIconArt(std::vector<ArtPiece>& pieces);

}  // namespace content
