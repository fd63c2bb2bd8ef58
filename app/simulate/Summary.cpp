/*
 * Reduces the day records to percentile bands and carries them to CSV text and back. Of groups the
 * records by day for the figures and by player for the milestones, and both kinds go through
 * BandOf. Each figure's vector is indexed by day, a rule FromCsv upholds by refusing rows out of
 * order. ToCsv rounds to two decimals, so a summary read back holds the rounded numbers.
 */
#include "app/simulate/Summary.h"

#include "app/simulate/CsvFields.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace app {
namespace {

constexpr const char* kHeader = "figure,day,p10,median,p90";
constexpr double kNever = std::numeric_limits<double>::infinity();

// The `fraction` quantile of sorted `values`, interpolated between the nearest ranks; none when it
// falls on a value that never came (infinity).
std::optional<double> Quantile(const std::vector<double>& values, double fraction) {
    if (values.empty()) return std::nullopt;
    // For {10, 20, 30, 40} and 0.9 the rank is 2.7: below is 2, above is 3, the weight is 0.7 and
    // the result is 30 + 10 * 0.7 = 37.
    const double rank = fraction * static_cast<double>(values.size() - 1);
    const auto below = static_cast<std::size_t>(std::floor(rank));
    // At the last rank there is no value above, so the index is held at the end.
    const std::size_t above = std::min(below + 1, values.size() - 1);
    const double weight = rank - static_cast<double>(below);
    // An infinite neighbour matters only when it has weight: a rank that falls exactly on a finite
    // value still gives that value.
    if (std::isinf(values[below]) || (weight > 0.0 && std::isinf(values[above]))) return std::nullopt;
    // Returning here also avoids infinity times 0, which would be NaN.
    if (weight == 0.0) return values[below];
    return values[below] + (values[above] - values[below]) * weight;
}

Summary::Band BandOf(std::vector<double> values) {
    std::ranges::sort(values);
    return {Quantile(values, 0.1), Quantile(values, 0.5), Quantile(values, 0.9)};
}

// Empty text is a valid "none". Otherwise the whole text must be a number, so "12x" fails; `value`
// is set even then, and only the return value tells.
bool ReadValue(std::string_view text, std::optional<double>& value) {
    if (text.empty()) {
        value.reset();
        return true;
    }
    double number = 0.0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    value = number;
    return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

Summary Summary::Of(const std::vector<DayRecord>& records, int days, const std::vector<int>& depthMilestones) {
    Summary summary;
    summary._days = days;
    // The groups point into `records`, which stays unchanged for the length of the call.
    std::map<int, std::vector<const DayRecord*>> byDay;
    std::map<int, std::vector<const DayRecord*>> byPlayer;
    for (const DayRecord& record : records) {
        byDay[record.day].push_back(&record);
        byPlayer[record.player].push_back(&record);
    }
    for (std::size_t figure = 0; figure < DayRecord::kFigures.size(); ++figure) {
        std::vector<Band>& bands = summary._figures[std::string(DayRecord::kFigures[figure])];
        for (int day = 0; day < days; ++day) {
            std::vector<double> values;
            // A day without records yields no values and so an empty band, which keeps every
            // figure's vector `days` long.
            for (const DayRecord* record : byDay[day]) values.push_back(record->Figure(figure));
            bands.push_back(BandOf(std::move(values)));
        }
    }
    for (int level : depthMilestones) {
        std::vector<double> reached;
        for (const auto& [player, playerDays] : byPlayer) {
            // A player who never gets there still counts, as infinity. With first days 1, 2, 3 and
            // two players who never came, the median is 3 and p90, at rank 3.6, is none.
            double first = kNever;
            for (const DayRecord* record : playerDays) {
                // Taking the minimum makes the order of a player's records irrelevant.
                if (record->depthLevel >= level) first = std::min(first, static_cast<double>(record->day));
            }
            reached.push_back(first);
        }
        summary._milestones.emplace_back(MilestoneName(level), BandOf(std::move(reached)));
    }
    return summary;
}

std::string Summary::MilestoneName(int level) {
    return fmt::format("reached_depth_{}", level);
}

std::string Summary::FormatNumber(std::optional<double> value) {
    if (!value) return {};
    std::string text = fmt::format("{:.2f}", *value);
    // There are always two decimals here, so trimming zeros stops at the point: "100.00" becomes
    // "100.", then "100".
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
    // A tiny negative such as -0.001 is printed as "-0.00" and would otherwise end as "-0".
    if (text == "-0") text = "0";
    return text;
}

std::string Summary::ToCsv() const {
    std::string text = std::string(kHeader) + "\n";
    auto row = [&text](std::string_view name, std::string_view day, const Band& band) {
        text += fmt::format("{},{},{},{},{}\n", name, day, FormatNumber(band.p10), FormatNumber(band.median),
                            FormatNumber(band.p90));
    };
    // Rows follow the order of kFigures, not the alphabetical order of the map.
    for (std::string_view figure : DayRecord::kFigures) {
        const auto found = _figures.find(figure);
        if (found == _figures.end()) continue;
        for (std::size_t day = 0; day < found->second.size(); ++day)
            row(figure, std::to_string(day), found->second[day]);
    }
    for (const auto& [name, band] : _milestones) row(name, "", band);
    return text;
}

std::optional<Summary> Summary::FromCsv(std::string_view text, std::string& error) {
    Summary summary;
    int number = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        // Without a final newline find gives npos, and the minimum turns that into the end of the
        // text.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++number;
        if (number == 1) {
            if (line == kHeader) continue;
            error = fmt::format("line 1 is not \"{}\"", kHeader);
            return std::nullopt;
        }
        const std::vector<std::string_view> parts = CsvFields(line);
        Band band;
        int day = 0;
        // An empty day column is what sets a milestone row apart from a figure's row.
        const bool milestone = parts.size() == 5 && parts[1].empty();
        const bool read = parts.size() == 5 && ReadValue(parts[2], band.p10) && ReadValue(parts[3], band.median) &&
                          ReadValue(parts[4], band.p90) &&
                          (milestone || (std::from_chars(parts[1].data(), parts[1].data() + parts[1].size(), day).ec ==
                                             std::errc() &&
                                         day >= 0));
        if (!read || parts[0].empty()) {
            error = fmt::format("line {} is not a row of the summary: '{}'", number, line);
            return std::nullopt;
        }
        if (milestone) {
            summary._milestones.emplace_back(std::string(parts[0]), band);
            continue;
        }
        std::vector<Band>& bands = summary._figures[std::string(parts[0])];
        // Each figure's days must start at 0 and rise by one: after days 0 and 1 only day 2 is
        // accepted, so gaps and repeats are refused.
        if (static_cast<std::size_t>(day) != bands.size()) {
            error = fmt::format("line {}: day {} of '{}' is out of order", number, day, parts[0]);
            return std::nullopt;
        }
        bands.push_back(band);
        summary._days = std::max(summary._days, day + 1);
    }
    // Only empty text leaves the count at 0; the header alone makes a valid summary with no days.
    if (number == 0) error = "the summary is empty";
    return number == 0 ? std::nullopt : std::optional<Summary>(std::move(summary));
}

// An unknown figure or a day out of range gives an empty band, so callers can ask for any day
// without checking first.
Summary::Band Summary::At(std::string_view figure, int day) const {
    const auto found = _figures.find(figure);
    if (found == _figures.end() || day < 0 || static_cast<std::size_t>(day) >= found->second.size()) return {};
    return found->second[static_cast<std::size_t>(day)];
}

}  // namespace app
