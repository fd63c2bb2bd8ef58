#pragma once

namespace sdk {

// The game-analytics SDK, recorded under the sink "game_analytics".
class GameAnalytics {
public:
    // Starts the SDK; later calls do nothing.
    static void Initialize();
    static bool IsInitialized();
};

}  // namespace sdk
