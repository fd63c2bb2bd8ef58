/*
 * Sets the medians of two summaries side by side as CSV, first a row for each figure and day, then
 * one for each milestone of the first summary.
 */
#include "app/simulate/Comparison.h"

#include "app/simulate/DayRecord.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>

namespace app {
namespace {

std::string Row(std::string_view name, std::string_view day, std::optional<double> a, std::optional<double> b) {
    std::optional<double> difference;
    std::optional<double> percent;
    if (a && b) difference = *b - *a;
    // Medians of 50 and 60 give 10 and 20 percent. A missing median empties both columns, and a
    // zero base only the percentage.
    if (difference && *a != 0.0) percent = *difference / *a * 100.0;
    return fmt::format("{},{},{},{},{},{}\n", name, day, Summary::FormatNumber(a), Summary::FormatNumber(b),
                       Summary::FormatNumber(difference), Summary::FormatNumber(percent));
}

}  // namespace

std::string Comparison::Csv(const Summary& a, const Summary& b) {
    std::string text = "figure,day,median_a,median_b,difference,change_percent\n";
    // The longer summary sets the count, so At is also asked for days past the shorter one's end.
    const int days = std::max(a.Days(), b.Days());
    for (std::string_view figure : DayRecord::kFigures) {
        for (int day = 0; day < days; ++day)
            text += Row(figure, std::to_string(day), a.At(figure, day).median, b.At(figure, day).median);
    }
    // A milestone found only in `b` gets no row.
    for (const auto& [name, band] : a.Milestones()) {
        const auto other = std::ranges::find(b.Milestones(), name, &std::pair<std::string, Summary::Band>::first);
        text += Row(name, "", band.median,
                    other != b.Milestones().end() ? other->second.median : std::optional<double>());
    }
    return text;
}

}  // namespace app
