#pragma once

#include <string>

namespace engine {

// Sprites a sprite-swap selectable shows in each state instead of its image's own (empty: its own).
struct SpriteState {
    std::string highlighted;
    std::string pressed;
    std::string disabled;
};

}  // namespace engine
