#pragma once

#include "app/simulate/DayRecord.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

// Across the players of a run: the 10th, 50th and 90th percentiles of each figure of players.csv per
// day, and of the day each depth level of a milestone was first reached. Percentiles interpolate
// linearly between the nearest ranks; a milestone that too few players reached has none (empty).
class Summary {
public:
    struct Band {
        std::optional<double> p10;
        std::optional<double> median;
        std::optional<double> p90;
    };

    // The summary of `records` (every player's every day; `days` days each).
    static Summary Of(const std::vector<DayRecord>& records, int days, const std::vector<int>& depthMilestones);
    // A summary written by ToCsv; nullopt and `error` (naming the line) for anything else.
    static std::optional<Summary> FromCsv(std::string_view text, std::string& error);

    // "figure,day,p10,median,p90": a row per figure and day, then "reached_depth_N" rows with an empty day.
    std::string ToCsv() const;

    int Days() const { return _days; }
    // The band of `figure` (a name of DayRecord::kFigures) on `day`; all empty when unknown.
    Band At(std::string_view figure, int day) const;
    // The milestone rows in order: their names and bands of days.
    const std::vector<std::pair<std::string, Band>>& Milestones() const { return _milestones; }
    const std::map<std::string, std::vector<Band>, std::less<>>& Figures() const { return _figures; }

    // The name of the milestone row of depth level `level`.
    static std::string MilestoneName(int level);
    // `value` with at most two decimals and no trailing zeros ("12.5", "3"); empty when none.
    static std::string FormatNumber(std::optional<double> value);

private:
    int _days = 0;
    std::map<std::string, std::vector<Band>, std::less<>> _figures;
    std::vector<std::pair<std::string, Band>> _milestones;
};

}  // namespace app
