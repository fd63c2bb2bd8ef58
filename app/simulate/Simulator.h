#pragma once

#include "app/simulate/DayRecord.h"
#include "app/simulate/PlayerProfile.h"
#include "app/simulate/ProgressLine.h"
#include "app/simulate/SimulateOptions.h"
#include "app/simulate/SimulationSettings.h"

#include <optional>
#include <string>
#include <vector>

namespace app {

// Plays every player of a run, `jobs` at a time, each in a process of its own on its own data folder
// (DIR/players/NNN), and gathers their days as they end. The records do not depend on how the players
// were spread over the processes or how fast each went.
class Simulator {
public:
    static constexpr const char* kPlayersFolder = "players";

    // The records of every player and day, sorted by player, then day; nullopt and `error` when a player
    // failed (its message names the player, the day and the visit's log).
    static std::optional<std::vector<DayRecord>> Play(const SimulateOptions& options, const PlayerProfile& profile,
                                                      const SimulationSettings& settings, ProgressLine& progress,
                                                      std::string& error);
};

}  // namespace app
