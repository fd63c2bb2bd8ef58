#pragma once

#include <cstdint>

namespace Zentrik {

// Where a toy is in its session.
enum class ToyStatus : int32_t { waiting = 0, catched = 1, moving = 2, dropping = 3 };

}  // namespace Zentrik
