#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace app {

// One row of players.csv: a simulated player's day. The levels and the balance are as the player left
// the game that day; the rest counts what happened during it.
struct DayRecord {
    int player = 0;  // from 0
    int day = 0;     // from 0, the day of the install
    int depthLevel = 0;
    int toysLevel = 0;
    int offlineLevel = 0;
    int64_t balance = 0;
    int64_t coinsSessions = 0;  // the plain claims of finished drops
    int64_t coinsOffline = 0;   // the plain claims of offline earnings
    int64_t coinsDailyBonus = 0;
    int64_t coinsVideos = 0;    // what videos added on top of plain claims
    int64_t coinsOther = 0;     // anything else (the trophy room's bonuses)
    int sessions = 0;           // visits
    int drops = 0;
    int videos = 0;             // rewarded videos shown
    int interstitials = 0;
    int gifts = 0;              // gift rewards taken

    // The figures after `player` and `day`, in column order: what the summary takes percentiles of.
    static constexpr std::array<std::string_view, 16> kFigures{
        "depth_level", "toys_level",    "offline_level", "balance", "coins_sessions", "coins_offline",
        "coins_daily_bonus", "coins_videos", "coins_other", "coins_total", "sessions", "drops",
        "videos", "interstitials", "gifts", "ads"};

    // The figure kFigures[index]; coins_total sums the coins, ads the videos and interstitials.
    double Figure(std::size_t index) const;
    // "player,day," and the figures, comma-separated.
    static std::string CsvHeader();
    std::string ToCsv() const;
    // A line written by ToCsv; nullopt for anything else.
    static std::optional<DayRecord> FromCsv(std::string_view line);
};

}  // namespace app
