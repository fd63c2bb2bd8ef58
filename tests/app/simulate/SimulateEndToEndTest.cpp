/*
 * Runs the program's simulate command for a few players over two days and checks the tables and
 * charts it writes. SetUp puts two profiles into the test's folder, Simulate plays one of them
 * into an output folder, and Total adds up a column of the resulting players.csv. The comparison
 * test needs two finished output folders before it can start. The last test gives bad input and
 * expects a refusal that names the cause.
 */
#include "tests/app/RunFolderTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

namespace app::test {
namespace {

// Short visits, so a few players' days take seconds; every video offer taken unless a test says not (the
// gift plays a video too).
constexpr const char* kShortVisits =
    R"({"sessionsPerDay": 1, "sessionsSpread": 0, "minutesPerSession": 0.5, "minutesSpread": 0, "watchRate": 1})";
// The visits match those of kShortVisits, so a difference between the two runs comes from the
// rates. Both rates have to be 0, since a gift would add a video of its own.
constexpr const char* kNeverWatches =
    R"({"sessionsPerDay": 1, "sessionsSpread": 0, "minutesPerSession": 0.5, "minutesSpread": 0, "watchRate": 0,
     "giftRate": 0})";

class SimulateEndToEndTest : public RunFolderTest {
protected:
    // The base fixture's set-up comes first, before anything is written into the test's folder.
    void SetUp() override {
        RunFolderTest::SetUp();
        std::ofstream(Path("short.json")) << kShortVisits;
        std::ofstream(Path("never.json")) << kNeverWatches;
    }

    // Plays `players` players for two days with the profile `profile`, into `out`.
    void Simulate(const std::string& out, const std::string& players, const std::string& profile) const {
        const ZentrikProcess::Result run = Run({"simulate", "--players", players, "--days", "2", "--seed", "5",
                                                "--jobs", "2", "--profile", Arg(profile), "--out", Arg(out)});
        // A failed ASSERT leaves only this helper, and the calling test carries on with its next
        // line.
        ASSERT_EQ(run.status, 0) << run.err;
        // Quiet when standard output is not a terminal: one closing line, no progress.
        EXPECT_EQ(run.out.find('\r'), std::string::npos) << run.out;
    }

    // The sum of players.csv's column `column` in `out`.
    long Total(const std::string& out, const std::string& column) const {
        std::istringstream table(Read(out + "/players.csv"));
        std::string line;
        std::getline(table, line);
        // The number of commas before the name is the column's index: in "player,day,depth_level,"
        // two commas come before depth_level, so its index is 2. The column must exist, and the
        // first match counts, even inside a longer name, as "videos" is found in "coins_videos".
        const long index = std::count(line.begin(), line.begin() + static_cast<long>(line.find(column)), ',');
        long total = 0;
        while (std::getline(table, line)) {
            std::istringstream cells(line);
            std::string cell;
            // Reads index + 1 cells and keeps the last, so index 2 reads three. Cells are split at
            // every comma, with no regard for quotes.
            for (long i = 0; i <= index; ++i) std::getline(cells, cell, ',');
            // stol takes the whole part of a number and throws on a cell without one, which fails
            // the test.
            total += std::stol(cell);
        }
        return total;
    }
};

TEST_F(SimulateEndToEndTest, TheSameSeedGivesTheSameTablesAndAChart) {
    Simulate("a", "2", "short.json");
    Simulate("b", "2", "short.json");
    // Two players over two days make 2 x 2 = 4 rows, and the header brings the line ends to 5.
    const std::string players = Read("a/players.csv");
    EXPECT_EQ(players, Read("b/players.csv"));
    EXPECT_EQ(Read("a/summary.csv"), Read("b/summary.csv"));
    // A header and one row per player and day, each visit played and its drops claimed.
    EXPECT_EQ(std::ranges::count(players, '\n'), 5) << players;
    EXPECT_TRUE(players.starts_with("player,day,depth_level,")) << players;
    // The newline ties the match to the start of a row, the one for player 1 on day 1.
    EXPECT_NE(players.find("\n1,1,"), std::string::npos) << players;
    EXPECT_GT(Total("a", "drops"), 0) << players;
    EXPECT_NE(Read("a/summary.csv").find("\nreached_depth_10,,"), std::string::npos);
    EXPECT_TRUE(Read("a/summary.png").starts_with("\x89PNG"));
    // The visits share clips made once: each finds every sound it plays.
    EXPECT_EQ(Read("a/players/000/zentrik.log").find("LocalizationManager: Sound ["), std::string::npos);
}

TEST_F(SimulateEndToEndTest, PlayersWhoNeverWatchSeeNoVideosAndTheComparisonShowsIt) {
    Simulate("watch", "1", "short.json");
    Simulate("never", "1", "never.json");
    // The control for the zeros below: the same visits do bring videos when the player accepts
    // them.
    EXPECT_GT(Total("watch", "videos"), 0) << Read("watch/players.csv");
    EXPECT_EQ(Total("never", "videos"), 0) << Read("never/players.csv");
    EXPECT_EQ(Total("never", "coins_videos"), 0) << Read("never/players.csv");
    // The first folder is side a and the second side b, and the comparison is written into the
    // second.
    const ZentrikProcess::Result compare = Run({"simulate", "--compare", Arg("watch"), Arg("never")});
    ASSERT_EQ(compare.status, 0) << compare.err;
    const std::string csv = Read("never/compare.csv");
    EXPECT_TRUE(csv.starts_with("figure,day,median_a,median_b,difference,change_percent\n")) << csv;
    // A median that falls from 40 to 0 is a change of -40 / 40, or -100 percent. That is the last
    // column, so the search below includes the line end.
    EXPECT_NE(csv.find("\ncoins_videos,1,"), std::string::npos) << csv;
    EXPECT_NE(csv.find(",-100\n"), std::string::npos) << csv;  // the videos' share went to nothing
    EXPECT_TRUE(Read("never/compare.png").starts_with("\x89PNG"));
}

TEST_F(SimulateEndToEndTest, AMalformedProfileOrConfigurationIsRefusedNamingTheField) {
    // The same wrong type as in the profile's own tests, here to see that the message reaches
    // standard error and the status is 2.
    std::ofstream(Path("bad-profile.json")) << R"({"watchRate": "sometimes"})";
    // Well-formed JSON with a list where a single value belongs, so it is the field that is
    // refused and not the syntax.
    std::ofstream(Path("bad-config.json")) << R"({"special_rv_cost": [1, 2]})";
    const ZentrikProcess::Result profile =
        Run({"simulate", "--players", "1", "--days", "1", "--profile", Arg("bad-profile.json")});
    EXPECT_EQ(profile.status, 2);
    EXPECT_NE(profile.err.find("field 'watchRate' expects a number"), std::string::npos) << profile.err;
    const ZentrikProcess::Result config =
        Run({"simulate", "--players", "1", "--days", "1", "--remote-config", Arg("bad-config.json")});
    EXPECT_EQ(config.status, 2);
    EXPECT_NE(config.err.find("field 'special_rv_cost' expects a text or a number"), std::string::npos)
        << config.err;
    const ZentrikProcess::Result option = Run({"simulate", "--players", "0", "--days", "1"});
    EXPECT_EQ(option.status, 2);
    EXPECT_NE(option.err.find("'--players'"), std::string::npos) << option.err;
    // The test's folder holds profiles but no simulation output, so the comparison must name the
    // table it could not find.
    const ZentrikProcess::Result compare = Run({"simulate", "--compare", Arg("."), Arg(".")});
    EXPECT_EQ(compare.status, 2);
    EXPECT_NE(compare.err.find("summary.csv"), std::string::npos) << compare.err;
}

}  // namespace
}  // namespace app::test
