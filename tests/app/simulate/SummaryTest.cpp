/*
 * Checks how per-player day records become percentile bands, milestone days and CSV tables. The
 * tests share one small set of records, given to Summary::Of with a number of days and a list of
 * milestone depths; the results are read directly, sent through CSV and back, or compared with a
 * second summary. The expected numbers follow from those records, so changing one record affects
 * several tests.
 */
#include "app/simulate/Comparison.h"
#include "app/simulate/Summary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace app::test {
namespace {

DayRecord Day(int player, int day, int depth, int videos) {
    return {.player = player, .day = day, .depthLevel = depth, .coinsSessions = 100 * depth, .videos = videos};
}

// Three players over two days; the depth level 12 is reached on day 0, day 1 and never.
std::vector<DayRecord> ThreePlayers() {
    return {Day(0, 0, 12, 0), Day(0, 1, 14, 2), Day(1, 0, 5, 4),
            Day(1, 1, 12, 6), Day(2, 0, 3, 1),  Day(2, 1, 7, 1)};
}

TEST(SummaryTest, PercentilesInterpolateAcrossPlayersAndMilestonesGiveTheFirstDay) {
    const Summary summary = Summary::Of(ThreePlayers(), 2, {5, 12, 20});
    // Ranks are interpolated over the two gaps between three players: p10 sits at 0.1 * 2 = 0.2,
    // giving 3 + 0.2 * 2 = 3.4, and p90 at 1.8, giving 5 + 0.8 * 7 = 10.6.
    const Summary::Band depth = summary.At("depth_level", 0);  // 3, 5, 12
    EXPECT_DOUBLE_EQ(*depth.p10, 3.4);
    EXPECT_DOUBLE_EQ(*depth.median, 5.0);
    EXPECT_DOUBLE_EQ(*depth.p90, 10.6);
    EXPECT_DOUBLE_EQ(*summary.At("coins_total", 1).median, 1200.0);
    EXPECT_DOUBLE_EQ(*summary.At("ads", 1).p90, 5.2);
    ASSERT_EQ(summary.Milestones().size(), 3u);
    const Summary::Band five = summary.Milestones()[0].second;  // days 0, 0, 1
    EXPECT_EQ(summary.Milestones()[0].first, "reached_depth_5");
    EXPECT_DOUBLE_EQ(*five.median, 0.0);
    EXPECT_DOUBLE_EQ(*five.p90, 0.8);
    const Summary::Band twelve = summary.Milestones()[1].second;  // days 0, 1, never
    EXPECT_DOUBLE_EQ(*twelve.median, 1.0);
    EXPECT_FALSE(twelve.p90);  // the 90th percentile falls among the players that never got there
    EXPECT_FALSE(summary.Milestones()[2].second.p10);
}

TEST(SummaryTest, ItsTableReadsBackAsTheSameSummary) {
    const Summary summary = Summary::Of(ThreePlayers(), 2, {5, 12, 20});
    const std::string csv = summary.ToCsv();
    EXPECT_NE(csv.find("depth_level,0,3.4,5,10.6\n"), std::string::npos) << csv;
    // A milestone has no day of its own, so that column is empty, as is a percentile that falls on
    // a player who never got there.
    EXPECT_NE(csv.find("\nreached_depth_12,,0.2,1,\n"), std::string::npos) << csv;
    std::string error;
    const std::optional<Summary> read = Summary::FromCsv(csv, error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->ToCsv(), csv);
    EXPECT_FALSE(Summary::FromCsv("figure,day,p10,median,p90\ndepth_level,x,1,2,3\n", error));
    EXPECT_NE(error.find("line 2"), std::string::npos) << error;
}

TEST(SummaryTest, AComparisonGivesTheChangeOfEachMedian) {
    std::vector<DayRecord> more = ThreePlayers();
    // Only the depths double. Depth 10 is then reached on days 0, 0, 1 instead of 0, 1, never, so
    // its median moves from 1 to 0, a change of -100 percent.
    for (DayRecord& day : more) day.depthLevel *= 2;
    const std::string csv =
        Comparison::Csv(Summary::Of(ThreePlayers(), 2, {10}), Summary::Of(more, 2, {10}));
    EXPECT_TRUE(csv.starts_with("figure,day,median_a,median_b,difference,change_percent\n")) << csv;
    EXPECT_NE(csv.find("\ndepth_level,0,5,10,5,100\n"), std::string::npos) << csv;
    EXPECT_NE(csv.find("\nvideos,1,2,2,0,0\n"), std::string::npos) << csv;
    EXPECT_NE(csv.find("\nreached_depth_10,,1,0,-1,-100\n"), std::string::npos) << csv;
}

}  // namespace
}  // namespace app::test
