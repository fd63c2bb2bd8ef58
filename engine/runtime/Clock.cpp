#include "engine/runtime/Clock.h"

#include "engine/runtime/Time.h"

#include <optional>

namespace engine {
namespace {

std::optional<Clock::TimePoint>& Start() {
    static std::optional<Clock::TimePoint> start;
    return start;
}

// The driver's real time since start. Rounded, not truncated: summed frame times fall a hair short of
// whole seconds.
std::chrono::system_clock::duration SinceStart() {
    auto sinceStart = std::chrono::duration<double>(Time::RealtimeSinceStartup());
    return std::chrono::round<std::chrono::system_clock::duration>(sinceStart);
}

}  // namespace

Clock::TimePoint Clock::UtcNow() {
    return StartUtc() + SinceStart();
}

void Clock::SetStartUtc(TimePoint start) {
    Start() = start;
}

void Clock::SetUtcNow(TimePoint now) {
    Start() = now - SinceStart();
}

Clock::TimePoint Clock::StartUtc() {
    if (!Start()) Start() = std::chrono::system_clock::now();
    return *Start();
}

}  // namespace engine
