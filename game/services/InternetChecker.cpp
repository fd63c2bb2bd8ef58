/*
 * Runs one check after another as a routine: ping, publish the verdict, pause, clear the running
 * flag. Update then starts the next check.
 */
#include "game/services/InternetChecker.h"

#include "engine/runtime/Time.h"
#include "platform/Network.h"
#include "platform/NetworkPing.h"

#include <array>
#include <memory>

namespace Orvex {
namespace {

constexpr float kPollSeconds = 0.05f;

}  // namespace

void InternetChecker::Init() {
    if (!_isRunning) StartRoutine(Check());
}

void InternetChecker::Update() {
    if (!_isRunning) StartRoutine(Check());
}

engine::Routine InternetChecker::Check() {
    _isRunning = true;
    bool verdict = false;
    // With no network at all the verdict is false at once, without pings.
    if (platform::Network::IsReachable()) {
        std::array<std::unique_ptr<platform::NetworkPing>, 3> pings = {
            std::make_unique<platform::NetworkPing>(IP1, MaxResponseTime),
            std::make_unique<platform::NetworkPing>(IP2, MaxResponseTime),
            std::make_unique<platform::NetworkPing>(IP3, MaxResponseTime)};
        const double deadline = engine::Time::RealtimeSinceStartup() + MaxResponseTime;
        co_await engine::NextFrame();
        for (;;) {
            // One finished ping of the three is enough. At 3 s and 0.05 s per poll, a silent
            // network costs about 60 polls.
            for (const auto& ping : pings) verdict = verdict || ping->IsDone();
            if (verdict || engine::Time::RealtimeSinceStartup() >= deadline) break;
            co_await engine::WaitForSecondsRealtime(kPollSeconds);
        }
    }
    // Stored before the event fires, so handlers that ask InternetAvailable get the new verdict.
    _internetAvailable = verdict;
    if (verdict != _exInternetStatus) {
        _exInternetStatus = verdict;
        InternetAvailabilityChanged.Invoke(verdict);
    }
    co_await engine::WaitForSecondsRealtime(CheckDelay);
    _isRunning = false;
}

// Fires no event and leaves a running check alone.
void InternetChecker::Reset() {
    _internetAvailable = true;
    _exInternetStatus = true;
}

}  // namespace Orvex
