#pragma once

namespace engine {

// How a partly filled picture is cut (fill amounts 0..1). Origins: Horizontal 0 left, 1 right;
// Vertical 0 bottom, 1 top; Radial360 0 bottom, 1 right, 2 top, 3 left.
enum class SpriteFill { Horizontal, Vertical, Radial360 };

}  // namespace engine
