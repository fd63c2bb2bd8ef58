/*
 * Runs a clock from a supplied start time and measures start-up by the device's local time.
 * StartTimer replaces the running Tick routine, and Tick then owns the stored time that
 * CashedTimer hands out. The start-up measurement shares no state with that clock: BeforeGameInit
 * stamps one local time and AfterGameInitialization subtracts it from a second, so the first must
 * run before the second.
 */
#include "game/services/TimeProvider.h"

#include "engine/runtime/Log.h"
#include "game/services/AnalyticsProvider.h"
#include "game/services/ServiceProvider.h"

#include <fmt/format.h>

#include <ctime>
#include <stdexcept>

namespace Orvex {
namespace {

constexpr const char* kNotInited = "Timer wasnt inited";

// The device's local time: the UTC clock plus the zone's offset at this moment.
engine::DateTime LocalNow() {
    const engine::DateTime utc = engine::DateTime::UtcNow();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(utc.ToTimePoint());
    std::tm local{};
    localtime_r(&seconds, &local);
    // tm_gmtoff is in seconds east of UTC, so a zone two hours ahead adds 7200 and 10:07 becomes
    // 12:07; zones west of UTC give a negative offset.
    return utc.AddSeconds(static_cast<double>(local.tm_gmtoff));
}

std::string ClockText(engine::DateTime time) {
    return fmt::format("{:02}:{:02}:{:02}", time.Hour(), time.Minute(), time.Second());
}

// Hours, minutes and seconds of the span, two digits each; days are not shown.
std::string SpanText(engine::TimeSpan span) {
    const int64_t seconds = span.Ticks() / engine::TimeSpan::kTicksPerSecond;
    // The hour count wraps at 24: 3725 seconds give 01:02:05, while 90000 seconds (25 hours) give
    // 01:00:00.
    return fmt::format("{:02}:{:02}:{:02}", (seconds / 3600) % 24, (seconds / 60) % 60, seconds % 60);
}

}  // namespace

engine::DateTime TimeProvider::CashedTimer() const {
    if (!timerInited) {
        engine::Log::Error(kNotInited, this);
        throw std::runtime_error(kNotInited);
    }
    return _now;
}

void TimeProvider::StartTimer(engine::DateTime x) {
    engine::Log::Info(engine::Log::Format("DONE: {0}", x.ToIsoString()), this);
    // The old routine has to go before a new one starts; two Tick loops would both add seconds to
    // the same stored time.
    StopRoutine(thread);
    thread = StartRoutine(Tick(x));
    timerInited = true;
}

engine::Routine TimeProvider::Tick(engine::DateTime start) {
    _now = start;
    for (;;) {
        engine::Log::Debug(engine::Log::Format("TIMER : {0}", _now.ToIsoString()), this);
        co_await engine::WaitForSeconds(1.0f);
        _now = _now.AddSeconds(1.0);
    }
}

void TimeProvider::BeforeGameInit() {
    beforeGameInitialization = LocalNow();
    engine::Log::Info(
        "<color=yellow>beforeGameInitialization : " + ClockText(beforeGameInitialization) + "</color>", this);
}

void TimeProvider::AfterGameInitialization() {
    if (isLoadEventSent) return;
    isLoadEventSent = true;
    afterGameInitialization = LocalNow();
    const std::string delay = SpanText(afterGameInitialization - beforeGameInitialization);
    engine::Log::Info("loadingTime : " + delay, this);
    if (AnalyticsProvider* analytics = ServiceProvider::Analytics())
        analytics->SendEvent("loadingTime", "delay", delay);
}

}  // namespace Orvex
