/*
 * Checks the log that the backend, engine and attribution analytics calls share: one JSON object
 * per line, in call order. A test logs through those front ends and then reads the file back with
 * Lines(), so the whole path from call to disk is covered. The clock, the collection switch and
 * the current data folder are global, so a test sets them before it logs.
 */
#include "sdk/EventLog.h"

#include "engine/runtime/Clock.h"
#include "engine/runtime/DateTime.h"
#include "sdk/Attribution.h"
#include "sdk/BackendAnalytics.h"
#include "sdk/EngineAnalytics.h"
#include "tests/sdk/SdkFixture.h"

#include <gtest/gtest.h>

#include <fstream>

namespace sdk {
namespace {

class EventLogTest : public test::SdkFixture {};

TEST_F(EventLogTest, EachSinkWritesOneLineWithTimeSinkNameAndParameters) {
    // The start time is pinned so that the timestamp can be compared as an exact string; no frame
    // runs between here and the calls.
    engine::Clock::SetStartUtc(engine::DateTime(2026, 12, 22, 10, 0, 0).ToTimePoint());
    BackendAnalytics::LogEvent("session_finished", {{"coins", "120"}});
    EngineAnalytics::CustomEvent("session_finished", {{"coins", 120}});
    Attribution::TrackEvent("f4bs3e");

    const std::vector<nlohmann::json> lines = Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], nlohmann::json({{"t", "2026-12-22T10:00:00.000Z"},
                                        {"sink", "backend"},
                                        {"name", "session_finished"},
                                        {"params", {{"coins", "120"}}}}));
    EXPECT_EQ(lines[1]["sink"], "engine");
    EXPECT_EQ(lines[1]["params"], nlohmann::json({{"coins", 120}}));
    EXPECT_EQ(lines[2]["sink"], "attribution");
    EXPECT_EQ(lines[2]["params"], nlohmann::json({{"token", "f4bs3e"}}));
    // Keys in the documented order.
    std::ifstream file(_folder / EventLog::kFileName);
    // A parsed nlohmann object sorts its keys, so only the raw text can show the order in which
    // they were written.
    std::string first;
    std::getline(file, first);
    // With position 0, rfind can match only at the start of the string, which makes this a prefix
    // test.
    EXPECT_EQ(first.rfind("{\"t\":", 0), 0u);
}

TEST_F(EventLogTest, EventsWithoutParametersCarryAnEmptyObject) {
    BackendAnalytics::LogEvent("loading_started");
    EngineAnalytics::CustomEvent("loading_started");
    // An empty object is not equal to null, so a line with null parameters would fail here.
    for (const nlohmann::json& line : Lines()) EXPECT_EQ(line["params"], nlohmann::json::object());
}

TEST_F(EventLogTest, BackendParametersKeepTheirTypes) {
    BackendAnalytics::LogEvent("ad_impression", {{"ad_format", "REWARDED"}, {"value", 0.009}, {"count", 3}});
    const std::vector<nlohmann::json> lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["params"],
              nlohmann::json({{"ad_format", "REWARDED"}, {"value", 0.009}, {"count", 3}}));
    // nlohmann compares numbers by value, so 3 equals 3.0 and the comparison above can't tell an
    // integer from a float.
    EXPECT_TRUE(lines[0]["params"]["value"].is_number_float());
    EXPECT_TRUE(lines[0]["params"]["count"].is_number_integer());
}

TEST_F(EventLogTest, CollectionSwitchedOffDropsBackendEvents) {
    BackendAnalytics::SetAnalyticsCollectionEnabled(false);
    BackendAnalytics::LogEvent("dropped");
    BackendAnalytics::SetAnalyticsCollectionEnabled(true);
    BackendAnalytics::LogEvent("kept");
    const std::vector<nlohmann::json> lines = Lines();
    // A single line also shows that the dropped event isn't held back and written once collection
    // is on again.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["name"], "kept");
}

TEST_F(EventLogTest, NoDataFolderDropsLinesQuietly) {
    // Replaces the folder that SetUp made current; TearDown still deletes that one through
    // _folder.
    platform::DataFolder::SetCurrent(std::nullopt);
    EXPECT_TRUE(EventLog::FilePath().empty());
    BackendAnalytics::LogEvent("nowhere");
    EXPECT_FALSE(Logged().Contains("EventLog"));
}

}  // namespace
}  // namespace sdk
