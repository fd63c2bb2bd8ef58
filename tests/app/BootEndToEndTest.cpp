#include "tests/app/RunFolderTest.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace app::test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr const char* kStart = "2026-03-01T10:00:00Z";

// One line of events.jsonl.
struct Event {
    std::string t;
    std::string sink;
    std::string name;
    json params;
};

// Headless runs of the real binary from a fresh data folder.
class BootEndToEndTest : public RunFolderTest {
protected:
    // Plays `seconds` on the network `network`, with `script` lines when given.
    void Play(const std::string& network, const std::string& script = {},
              const std::string& seconds = "8") const {
        const ZentrikProcess::Result result = RunHeadless({.script = script,
                                                           .seconds = seconds,
                                                           .network = network,
                                                           .now = kStart,
                                                           .extra = {"--dump", Arg("dump.json")}});
        EXPECT_EQ(result.status, 0) << result.err;
    }

    std::vector<Event> Events() const {
        std::vector<Event> events;
        for (const json& entry : RecordedEvents())
            events.push_back({entry["t"], entry["sink"], entry["name"], entry["params"]});
        return events;
    }
    // Names sent to `sink`, in file order.
    std::vector<std::string> Names(const std::string& sink) const {
        std::vector<std::string> names;
        for (const Event& event : Events()) {
            if (event.sink == sink) names.push_back(event.name);
        }
        return names;
    }
    static bool Has(const std::vector<std::string>& names, const std::string& name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    }
    static std::ptrdiff_t IndexOf(const std::vector<std::string>& names, const std::string& name) {
        return std::find(names.begin(), names.end(), name) - names.begin();
    }

    // Whether the object at `path` of the game scene was active in the hierarchy at exit.
    bool ActiveAtExit(const std::string& path) const {
        const json dump = json::parse(Read("dump.json"));
        for (const json& scene : dump["scenes"]) {
            for (const json& object : scene["objects"]) {
                if (object["path"] == path) return object["activeInHierarchy"];
            }
        }
        ADD_FAILURE() << path << " is not in the dump";
        return false;
    }
};

TEST_F(BootEndToEndTest, BootRunsInOrderAndItsEventsReachBothSinks) {
    Play("online");
    const std::string log = Read("data/zentrik.log");
    const std::vector<std::string> steps = {"beforeGameInitialization", "AdsProviderMax mediation init",
                                            "_ads.IsInitialized", "LOAD MAIN SCENE", "loadingTime : "};
    size_t at = 0;
    for (const std::string& step : steps) {
        const size_t found = log.find(step, at);
        ASSERT_NE(found, std::string::npos) << step << " missing or out of order in\n" << log;
        at = found;
    }

    for (const std::string sink : {"backend", "engine"}) {
        const std::vector<std::string> names = Names(sink);
        for (const std::string event : {"loading_started", "loadingTime", "remote_config_fetch_complete",
                                        "remote_config_successful_fetch", "first_open_for_ab"}) {
            EXPECT_TRUE(Has(names, event)) << event << " did not reach " << sink;
        }
        EXPECT_LT(IndexOf(names, "loading_started"), IndexOf(names, "loadingTime")) << sink;
    }
    const std::vector<Event> events = Events();
    const auto firstOpen = std::find_if(events.begin(), events.end(), [](const Event& event) {
        return event.name == "set_user_property" && event.params["name"] == "custom_first_open_time";
    });
    ASSERT_NE(firstOpen, events.end());
    EXPECT_EQ(firstOpen->sink, "backend");
    EXPECT_EQ(firstOpen->params["value"], "1772359200");  // kStart in Unix seconds
}

TEST_F(BootEndToEndTest, FirstIdleShowsTheDailyBonusUntilItIsCollectedAndThenTheMainScreen) {
    Play("online", {}, "4");
    EXPECT_TRUE(ActiveAtExit("UI/DailyBonusUI"));
    EXPECT_FALSE(ActiveAtExit("UI/MainUI"));
    Play("online", {}, "4");  // same day, not collected: the bonus is offered again
    EXPECT_TRUE(ActiveAtExit("UI/DailyBonusUI"));
    Play("online", "1 click DailyBonusUI/CollectButton\n1.2 click DailyBonusUI/ContinueButton\n", "2");
    Play("online", {}, "4");  // same day, collected: no bonus, the main screen stays current
    EXPECT_TRUE(ActiveAtExit("UI/MainUI"));
    EXPECT_FALSE(ActiveAtExit("UI/DailyBonusUI"));
}

TEST_F(BootEndToEndTest, OfflineHoldsGameEventsBackUntilTheNetworkReturns) {
    // The first event goes out before the connectivity checker's first verdict, which starts as
    // online; everything later waits for the network.
    Play("offline");
    for (const std::string sink : {"backend", "engine"}) {
        const std::vector<std::string> names = Names(sink);
        EXPECT_TRUE(Has(names, "loading_started")) << sink;
        for (const std::string event :
             {"loadingTime", "remote_config_fetch_complete", "played_consecutive_days"})
            EXPECT_FALSE(Has(names, event)) << event << " reached " << sink << " while offline";
    }

    fs::remove_all(_dir / "data");
    Play("offline", "4 network online\n");
    for (const std::string sink : {"backend", "engine"}) {
        const std::vector<std::string> names = Names(sink);
        // Held events come out newest first: the fetch completed after the main screen showed.
        ASSERT_TRUE(Has(names, "loadingTime")) << sink;
        ASSERT_TRUE(Has(names, "remote_config_fetch_complete")) << sink;
        EXPECT_LT(IndexOf(names, "remote_config_fetch_complete"), IndexOf(names, "loadingTime")) << sink;
    }
    // The game scene's day counter runs when the connection comes up.
    EXPECT_TRUE(Has(Names("backend"), "played_consecutive_days"));
    for (const Event& event : Events()) {
        if (event.name != "loadingTime") continue;
        EXPECT_GE(event.t, std::string("2026-03-01T10:00:04")) << event.sink;
    }
}

}  // namespace
}  // namespace app::test
