/*
 * Turns one simulated day into a row of text and back. Both directions rest on the column order of
 * kFigures: Figure supplies the values in that order, ToCsv writes them behind player and day, and
 * FromCsv puts the parsed columns back into the matching fields. A row is accepted only if the
 * record read from it writes the same text again.
 */
#include "app/simulate/DayRecord.h"

#include "app/simulate/CsvFields.h"

#include <fmt/format.h>

#include <charconv>
#include <vector>

namespace app {
namespace {

// Takes the whole text or fails: from_chars stops at the first character it cannot use, so "12x"
// leaves `stop` short of `end`.
template <class Integer>
bool ReadInteger(std::string_view text, Integer& value) {
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    return !text.empty() && error == std::errc() && stop == end;
}

}  // namespace

double DayRecord::Figure(std::size_t index) const {
    const int64_t coins = coinsSessions + coinsOffline + coinsDailyBonus + coinsVideos + coinsOther;
    // Must stay in step with kFigures, entry by entry; at() throws for an index past the last one.
    const std::array<int64_t, kFigures.size()> figures{
        depthLevel,  toysLevel,   offlineLevel, balance, coinsSessions, coinsOffline,  coinsDailyBonus,
        coinsVideos, coinsOther,  coins,        sessions, drops,        videos,        interstitials,
        gifts,       videos + interstitials};
    return static_cast<double>(figures.at(index));
}

std::string DayRecord::CsvHeader() {
    return fmt::format("player,day,{}", fmt::join(kFigures, ","));
}

std::string DayRecord::ToCsv() const {
    std::string line = fmt::format("{},{}", player, day);
    for (std::size_t i = 0; i < kFigures.size(); ++i) line += fmt::format(",{}", static_cast<int64_t>(Figure(i)));
    return line;
}

std::optional<DayRecord> DayRecord::FromCsv(std::string_view line) {
    const std::vector<std::string_view> parts = CsvFields(line);
    // 16 figures behind player and day make 18 columns.
    if (parts.size() != kFigures.size() + 2) return std::nullopt;
    std::vector<int64_t> values(parts.size());
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (!ReadInteger(parts[i], values[i])) return std::nullopt;
    }
    DayRecord record;
    record.player = static_cast<int>(values[0]);
    record.day = static_cast<int>(values[1]);
    record.depthLevel = static_cast<int>(values[2]);
    record.toysLevel = static_cast<int>(values[3]);
    record.offlineLevel = static_cast<int>(values[4]);
    record.balance = values[5];
    record.coinsSessions = values[6];
    record.coinsOffline = values[7];
    record.coinsDailyBonus = values[8];
    record.coinsVideos = values[9];
    record.coinsOther = values[10];
    // Column 11, coins_total, is skipped, as is 17, ads: Figure computes both from the other
    // fields.
    record.sessions = static_cast<int>(values[12]);
    record.drops = static_cast<int>(values[13]);
    record.videos = static_cast<int>(values[14]);
    record.interstitials = static_cast<int>(values[15]);
    record.gifts = static_cast<int>(values[16]);
    // Comparing text also turns away "007", which is written back as "7", and a number too large
    // for an int field.
    if (record.ToCsv() != line) return std::nullopt;  // derived columns must agree
    return record;
}

}  // namespace app
