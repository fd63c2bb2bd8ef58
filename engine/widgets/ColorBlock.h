#pragma once

#include "engine/runtime/Math.h"

namespace engine {

// Tints of a selectable's target graphic in each state, multiplied by `colorMultiplier` and faded
// over `fadeDuration` seconds of unscaled time.
struct ColorBlock {
    Color normal = Color::White();
    Color highlighted = Color::FromBytes(245, 245, 245);
    Color pressed = Color::FromBytes(200, 200, 200);
    Color disabled = Color::FromBytes(200, 200, 200, 128);
    float colorMultiplier = 1.0f;
    float fadeDuration = 0.1f;
};

}  // namespace engine
