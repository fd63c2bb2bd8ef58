/*
 * Takes each value from current(), so all of them share one UTC clock.
 */
#include "game/core/Times.h"

namespace Zentrik {

engine::DateTime Times::current() {
    return engine::DateTime::UtcNow();
}

engine::DateTime Times::startOfDay() {
    return current().Date();
}

// Negative when `time` lies ahead of the clock.
engine::TimeSpan Times::timeSince(engine::DateTime time) {
    return current() - time;
}

engine::TimeSpan Times::timeSince(int64_t ticks) {
    return timeSince(engine::DateTime(ticks));
}

}  // namespace Zentrik
