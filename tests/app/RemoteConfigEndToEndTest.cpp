#include "platform/testing/LoopbackServer.h"
#include "tests/app/RunFolderTest.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace app::test {
namespace {

using nlohmann::json;

// The special offer's caption, written when the finish screen shows, so long after the fetched set is
// activated at boot.
constexpr const char* kClaimXText = "UI/FinishUI/FinishGroup/ClaimX/Text";
// One session: the first drop (held up by the tutorial), then the finish screen at 14 s.
constexpr const char* kFirstSession =
    "1 click DailyBonusUI/ContinueButton\n"
    "2 hold 540 1250 0.2\n"
    "6 click TutorialUI/ExitButton\n"
    "14 dump finish.json\n"
    "14 quit\n";

// The real game fetching its remote values from a loopback server.
class RemoteConfigEndToEndTest : public RunFolderTest {
protected:
    // Plays the first session with --remote-config naming the server; the caption the finish screen showed.
    std::string PlayFirstSession() {
        ZentrikProcess::Result run = RunHeadless({.script = kFirstSession,
                                                  .seconds = "30",
                                                  .now = "2026-12-22T10:00:00Z",
                                                  .extra = {"--remote-config", _server.Url()}});
        EXPECT_EQ(run.status, 0) << run.err;
        const json dump = json::parse(Read("finish.json"));
        for (const json& scene : dump["scenes"]) {
            for (const json& object : scene["objects"]) {
                if (object["path"] != kClaimXText) continue;
                for (const json& component : object["components"]) {
                    if (component["state"].contains("text")) return component["state"]["text"];
                }
            }
        }
        ADD_FAILURE() << "no caption at " << kClaimXText;
        return "";
    }

    // The parameters of the game's fetch event.
    json FetchComplete() const {
        for (const json& event : RecordedEvents()) {
            if (event["sink"] == "engine" && event["name"] == "remote_config_fetch_complete")
                return event["params"];
        }
        ADD_FAILURE() << "no remote_config_fetch_complete event";
        return {};
    }

    platform::test::LoopbackServer _server{"/config"};
};

TEST_F(RemoteConfigEndToEndTest, AServedValueShowsInTheGame) {
    _server.Answer(200, R"({"special_user_multiplier": "7"})");
    EXPECT_EQ(PlayFirstSession(), "CLAIM X7");
    EXPECT_EQ(FetchComplete()["fetch_status"], "Success");
    EXPECT_EQ(_server.Requests(), 2) << "the boot fetch, then the fetch that activates";
}

TEST_F(RemoteConfigEndToEndTest, AServerErrorLeavesTheBuiltInValue) {
    _server.Answer(500, R"({"special_user_multiplier": "7"})");
    EXPECT_EQ(PlayFirstSession(), "CLAIM X10");
    const json params = FetchComplete();
    EXPECT_EQ(params["fetch_status"], "Failure");
    EXPECT_EQ(params["failure_reason"], "Error");
    EXPECT_NE(Read("data/zentrik.log").find("HTTP 500"), std::string::npos);
}

}  // namespace
}  // namespace app::test
