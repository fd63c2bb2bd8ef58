#pragma once

#include <cstdint>

namespace Zentrik {

// A toy's kind of luck for one session.
enum class ToyType : int32_t { common = 0, good = 1, bad = 2 };

}  // namespace Zentrik
