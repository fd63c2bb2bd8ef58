/*
 * Signs the player in and reports scores as work posted to the main thread, where the callbacks
 * run too. Authenticate sets the atomic flag that ReportScore tests.
 */
#include "sdk/GameServices.h"

#include "engine/runtime/MainThread.h"
#include "platform/Network.h"
#include "sdk/EventLog.h"

#include <atomic>

namespace sdk {
namespace {

constexpr const char* kSink = "game_services";
std::atomic<bool> authenticated{false};

}  // namespace

void GameServices::Authenticate(std::function<void(bool)> onDone) {
    engine::MainThread::Post([onDone = std::move(onDone)] {
        const bool success = platform::Network::IsReachable();
        // Only success writes the flag, so a failed attempt leaves an earlier sign-in in force.
        if (success) authenticated.store(true);
        EventLog::Record(kSink, "authenticate", {{"success", success}});
        if (onDone) onDone(success);
    });
}

bool GameServices::IsAuthenticated() {
    return authenticated.load();
}

void GameServices::ReportScore(int64_t score, const std::string& leaderboardId,
                               std::function<void(bool)> onDone) {
    engine::MainThread::Post([score, leaderboardId, onDone = std::move(onDone)] {
        // Tested when the posted work runs, not at the call, so a sign-in completed in between
        // still counts.
        const bool success = authenticated.load();
        if (success)
            EventLog::Record(kSink, "report_score", {{"score", score}, {"leaderboard", leaderboardId}});
        if (onDone) onDone(success);
    });
}

void GameServices::Reset() {
    authenticated.store(false);
}

}  // namespace sdk
