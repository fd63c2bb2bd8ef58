#pragma once

#include "engine/runtime/Math.h"

namespace Zentrik {

// One entry of the depth colour table.
struct ToyColor {
    engine::Color Color;  // the block tile's colour
    int Depth = 0;        // depth of the entry, in blocks
};

}  // namespace Zentrik
