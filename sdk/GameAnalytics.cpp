/*
 * Records one "initialize" event per run; the atomic exchange lets just the first of several
 * simultaneous callers through.
 */
#include "sdk/GameAnalytics.h"

#include "sdk/EventLog.h"

#include <atomic>

namespace sdk {
namespace {

std::atomic<bool> initialized{false};

}  // namespace

void GameAnalytics::Initialize() {
    if (!initialized.exchange(true)) EventLog::Record("game_analytics", "initialize");
}

bool GameAnalytics::IsInitialized() {
    return initialized.load();
}

}  // namespace sdk
