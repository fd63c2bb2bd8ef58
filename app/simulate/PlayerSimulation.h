#pragma once

#include "app/simulate/DayRecord.h"
#include "app/simulate/PlayerProfile.h"
#include "app/simulate/SimulationSettings.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace app {

// One simulated player over a number of days: each day's visits are drawn from the profile on the
// player's own generator, played one after the other on the player's data folder, and the time between
// them passes as time away (the device clock of the next visit shows its own time of day). Everything
// is drawn from the seed, so the same seed gives the same days.
class PlayerSimulation {
public:
    struct Setup {
        int player = 0;
        int days = 0;
        std::uint64_t seed = 0;
        PlayerProfile profile;
        const SimulationSettings* settings = nullptr;
        std::filesystem::path dataDir;  // the player's own, made fresh
        std::optional<std::filesystem::path> remoteConfig;
        bool keepData = false;  // start from the stores already in dataDir instead (benchmarks)
    };

    // Plays every day, telling each as it ends; false and `error` when a visit failed.
    static bool Run(const Setup& setup, const std::function<void(const DayRecord&)>& onDay, std::string& error);

    // A visit's start, in seconds after the day's midnight, and its play, in seconds.
    struct VisitTime {
        double start = 0.0;
        double play = 0.0;
    };
    // The visits of day `day` of player `player`, in order and never overlapping.
    static std::vector<VisitTime> PlanDay(const PlayerProfile& profile, std::uint64_t seed, int player, int day);
    // A seed for one purpose of one visit, mixed from the run's seed and the numbers naming it.
    static std::uint64_t Mix(std::uint64_t seed, std::initializer_list<std::uint64_t> parts);
};

}  // namespace app
