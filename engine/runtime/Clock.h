#pragma once

#include <chrono>

namespace engine {

// The UTC wall clock the game reads: the start time (--now, else the system clock at start-up)
// plus the driver's real time since start, so it advances whatever the time scale.
class Clock {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    static TimePoint UtcNow();
    static void SetStartUtc(TimePoint start);
    // Moves the start so that UtcNow() reads `now` from here on.
    static void SetUtcNow(TimePoint now);
    static TimePoint StartUtc();
};

}  // namespace engine
