#pragma once

#include "app/simulate/Summary.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

namespace app {

// The charts a designer reads at a glance, drawn by the engine's offscreen renderer into a PNG: the
// depth level by day with its 10th to 90th percentile band, the coins earned a day by source, and the
// ads shown a day, each with labelled axes and a legend. Given two runs it draws both on the same axes:
// the first in lighter solid lines, the second in dashed ones.
class SummaryChart {
public:
    struct Run {
        const Summary* summary = nullptr;
        std::string name;  // shown in the legend when there are two
    };

    // `style`: the "chart" object of simulation.json. False and `error` when the picture was not written.
    static bool Write(const std::vector<Run>& runs, const nlohmann::json& style, const std::filesystem::path& path,
                      std::string& error);
};

}  // namespace app
