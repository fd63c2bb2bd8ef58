#pragma once

#include "engine/runtime/Math.h"

#include <string>

namespace Orvex {

// One phase of the backdrop: its sprite, and whether the sun or the moon hangs where.
struct DayData {
    std::string Background;
    bool IsSun = true;
    engine::Vector3 ActorPosition;
};

}  // namespace Orvex
