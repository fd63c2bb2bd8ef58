#pragma once

#include "app/simulate/PlayerProfile.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace app {

// The simulator's own numbers, from content/assets/simulation.json: the day the simulated players
// install the game, the region their devices claim, the default profile, how long a visit may run past its time to finish its drop,
// the depth levels whose first day the summary gives, and the chart's layout and colours.
struct SimulationSettings {
    std::chrono::sys_days startDay;  // midnight UTC of the first simulated day
    std::string region;              // the device region every player claims (two letters)
    PlayerProfile profile;
    double overrunMinutes = 0.0;
    std::vector<int> depthMilestones;  // ascending
    nlohmann::json chart;

    // Reads the file beside the executable (or the source tree's); nullopt and `error` when it is wrong.
    static std::optional<SimulationSettings> Load(std::string& error);
};

}  // namespace app
