#include "engine/runtime/Clock.h"

#include "engine/runtime/Time.h"

#include <optional>

namespace engine {
namespace {

std::optional<Clock::TimePoint>& Start() {
    static std::optional<Clock::TimePoint> start;
    return start;
}

}  // namespace

Clock::TimePoint Clock::UtcNow() {
    auto sinceStart = std::chrono::duration<double>(Time::RealtimeSinceStartup());
    // Rounded, not truncated: summed frame times fall a hair short of whole seconds.
    return StartUtc() + std::chrono::round<std::chrono::system_clock::duration>(sinceStart);
}

void Clock::SetStartUtc(TimePoint start) {
    Start() = start;
}

Clock::TimePoint Clock::StartUtc() {
    if (!Start()) Start() = std::chrono::system_clock::now();
    return *Start();
}

}  // namespace engine
