#pragma once

#include <cstdint>

namespace Zentrik {

// The reward kinds of the daily bonus; the screen pays `money` as coins and the others as upgrade levels.
enum class DailyBonusType : int32_t {
    money = 0,
    depth = 1,
    toys = 2,
    offline = 3,
};

}  // namespace Zentrik
