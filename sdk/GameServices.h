#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace sdk {

// The platform's game services: the local player's sign-in and leaderboards, recorded under the sink
// "game_services". The stand-in signs in whenever the network is reachable.
class GameServices {
public:
    // `onDone(success)` runs on the main thread at the next frame's start.
    static void Authenticate(std::function<void(bool)> onDone);
    static bool IsAuthenticated();
    // Reports to `leaderboardId` when signed in; `onDone(success)` (may be empty) on the main thread.
    static void ReportScore(int64_t score, const std::string& leaderboardId,
                            std::function<void(bool)> onDone = {});
    // Signs out (tests, a new run).
    static void Reset();
};

}  // namespace sdk
