#include "platform/testing/LoopbackServer.h"
#include "tests/app/ZentrikProcess.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace app::test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The special offer's caption, written when the finish screen shows, so long after the fetched set is
// activated at boot.
constexpr const char* kClaimXText = "UI/FinishUI/FinishGroup/ClaimX/Text";
// One session: the first drop (held up by the tutorial), then the finish screen at 14 s.
constexpr const char* kFirstSession =
    "1 click DailyBonusUI/ContinueButton\n"
    "2 hold 540 1450 0.2\n"
    "6 click TutorialUI/ExitButton\n"
    "14 dump finish.json\n"
    "14 quit\n";

// The real game fetching its remote values from a loopback server, in a scratch folder of this process.
class RemoteConfigEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override {
        _dir = fs::temp_directory_path() / ("zentrik_remote_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(_dir);
        fs::create_directories(_dir);
    }
    void TearDown() override { fs::remove_all(_dir); }

    std::string Arg(const std::string& name) const { return (_dir / name).string(); }

    // Plays the first session with --remote-config naming the server; the caption the finish screen showed.
    std::string PlayFirstSession() {
        std::ofstream(_dir / "script.txt") << kFirstSession;
        ZentrikProcess::Result run =
            ZentrikProcess::Run({"--headless", "--seed", "7", "--now", "2026-12-22T10:00:00Z", "--network",
                                 "online", "--data-dir", Arg("data"), "--script", Arg("script.txt"),
                                 "--seconds", "30", "--remote-config", _server.Url()},
                                _dir);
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

    std::string Read(const std::string& name) const {
        std::ifstream file(_dir / name, std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }

    // The parameters of the game's fetch event.
    json FetchComplete() const {
        std::istringstream lines(Read("data/events.jsonl"));
        for (std::string line; std::getline(lines, line);) {
            json event = json::parse(line);
            if (event["sink"] == "engine" && event["name"] == "remote_config_fetch_complete")
                return event["params"];
        }
        ADD_FAILURE() << "no remote_config_fetch_complete event";
        return {};
    }

    fs::path _dir;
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
