#pragma once

#include "app/AutoplayHabits.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace app {

// One visit of a simulated player: the real game started headless on the player's data folder at the
// visit's time, played by the built-in player with the player's habits, and quit as the application
// does. It runs in a child process of its own, so every visit is a fresh start of the game, as on a
// phone, and nothing of the engine stays behind in the caller.
class Visit {
public:
    struct Plan {
        std::filesystem::path dataDir;
        std::chrono::system_clock::time_point start;  // what the device clock shows at the game's start
        double capSeconds = 0.0;                       // unscaled seconds after which the game quits anyway
        std::uint64_t gameSeed = 0;                    // the game's shared random generator
        AutoplayHabits habits;
        std::string region;
        std::optional<std::filesystem::path> remoteConfig;  // remote values served at every fetch
    };

    // Makes the devices of the visits started from here on keep UTC and have no way out to the internet
    // (every HTTP request fails at once, alike on every machine); the ad stand-in is local and plays on.
    // Sets this process's environment, which the visits inherit.
    static void IsolateDevices();
    // Plays the visit and waits for it; nullopt and `error` when the game failed or said nothing.
    static std::optional<AutoplayTally> Play(const Plan& plan, std::string& error);
};

}  // namespace app
