#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

namespace app {

// What `zentrik simulate` was asked to do.
struct SimulateOptions {
    int players = 0;
    int days = 0;
    std::uint64_t seed = 1;
    std::optional<std::filesystem::path> profile;       // the players' habits; the default profile without
    std::optional<std::filesystem::path> remoteConfig;  // remote values served to every player
    std::filesystem::path out = "simulation";           // where the tables, the chart and the players go
    int jobs = 1;                                       // players played at the same time
    std::optional<std::filesystem::path> compareA;      // --compare A B: the summaries compared
    std::optional<std::filesystem::path> compareB;
    bool outGiven = false;  // --compare writes beside B unless --out was given
};

}  // namespace app
