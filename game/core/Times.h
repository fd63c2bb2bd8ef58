#pragma once

#include "engine/runtime/DateTime.h"

#include <cstdint>

namespace Zentrik {

// The game's UTC clock in the form its stored time stamps take.
class Times {
public:
    // Now, UTC (the driver's clock, offset by --now).
    static engine::DateTime current();
    // Today's date at 00:00:00 UTC.
    static engine::DateTime startOfDay();
    // current() - time.
    static engine::TimeSpan timeSince(engine::DateTime time);
    // current() - the date-time of `ticks` (100 ns since 0001-01-01).
    static engine::TimeSpan timeSince(int64_t ticks);
};

}  // namespace Zentrik
