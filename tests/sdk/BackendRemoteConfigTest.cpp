/*
 * Takes the remote configuration through fetching and activating and checks which values GetValue
 * serves. Defaults answer until a fetched set is activated; a set comes from a file or from an
 * address on a local test server, and a failed fetch leaves the active values alone. Fetches
 * finish while frames run, so a test must advance frames, and for an address also wait for the
 * HTTP client, before it looks at the outcome. The configuration is static state, and Reset stands
 * for the start of a new run.
 */
#include "sdk/BackendRemoteConfig.h"

#include "platform/HttpClient.h"
#include "platform/testing/LoopbackServer.h"
#include "tests/sdk/SdkFixture.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>

namespace sdk {
namespace {

using Status = BackendRemoteConfig::FetchStatus;
using Reason = BackendRemoteConfig::FailureReason;

class BackendRemoteConfigTest : public test::SdkFixture {
protected:
    void SetUp() override {
        SdkFixture::SetUp();
        BackendRemoteConfig::SetDefaultsAsync({{"odo_allow_ad", "0"}, {"PromoEnabled", "0"}});
        // Defaults are set asynchronously, so a frame runs before a test reads them.
        RunFrames(1);
    }
    // Fetches and activates, running frames (and waiting for answers) until the fetch has finished; its
    // activation outcome.
    bool FetchAndActivate() {
        bool done = false;
        bool activated = false;
        BackendRemoteConfig::FetchAndActivateAsync([&](bool result) {
            done = true;
            activated = result;
        });
        // The limit of 600 frames keeps a fetch that never calls back from hanging the test; the
        // check on done then reports it.
        for (int frame = 0; frame < 600 && !done; ++frame) {
            RunFrames(1);
            // Waits for a request in flight, so frames are not used up while the server answers.
            // The next frame can then deliver the result.
            platform::HttpClient::WaitIdle();
        }
        EXPECT_TRUE(done);
        return activated;
    }
};

class BackendRemoteConfigAddressTest : public BackendRemoteConfigTest {
protected:
    void SetUp() override {
        BackendRemoteConfigTest::SetUp();
        // Runs after the base SetUp, so the defaults are in place and only the source differs from
        // the file tests.
        BackendRemoteConfig::SetFetchSource(BackendRemoteConfig::FetchUrl{_server.Url()});
    }

    // Constructed with the fixture, before SetUp asks for its address, and destroyed after
    // TearDown.
    platform::test::LoopbackServer _server{"/config"};
};

TEST_F(BackendRemoteConfigTest, DefaultsServeUntilAFetchedSetIsActivated) {
    EXPECT_EQ(BackendRemoteConfig::GetValue("odo_allow_ad"), "0");
    // A key with neither a default nor a fetched value reads as an empty string.
    EXPECT_EQ(BackendRemoteConfig::GetValue("unknown"), "");
    EXPECT_EQ(BackendRemoteConfig::LastFetchStatus(), Status::Pending);
}

TEST_F(BackendRemoteConfigTest, TheRemoteConfigFileOverridesDefaultsOnceActivated) {
    BackendRemoteConfig::SetFetchSource(
        WriteFile("remote.json", R"({"odo_allow_ad": "1", "odo_ad_delay": 30})"));
    bool fetched = false;
    BackendRemoteConfig::FetchAsync(0, [&] { fetched = true; });
    RunSeconds(0.5);
    ASSERT_TRUE(fetched);
    EXPECT_EQ(BackendRemoteConfig::LastFetchStatus(), Status::Success);
    EXPECT_EQ(BackendRemoteConfig::GetValue("odo_allow_ad"), "0");  // fetched, not yet active

    // Fetches the file a second time and activates it, which makes the new values visible.
    EXPECT_TRUE(FetchAndActivate());
    EXPECT_EQ(BackendRemoteConfig::GetValue("odo_allow_ad"), "1");
    EXPECT_EQ(BackendRemoteConfig::GetValue("odo_ad_delay"), "30");  // numbers served as their text
    EXPECT_EQ(BackendRemoteConfig::GetValue("PromoEnabled"), "0");   // untouched keys keep defaults
}

TEST_F(BackendRemoteConfigTest, ANewRunStartsWithTheSetActivatedInTheLastOne) {
    BackendRemoteConfig::SetFetchSource(WriteFile("remote.json", R"({"odo_allow_ad": "1"})"));
    EXPECT_TRUE(FetchAndActivate());
    // No fetch follows, so the "1" below can come only from the set kept from before the reset.
    // Defaults given afterwards must not hide it.
    BackendRemoteConfig::Reset();
    BackendRemoteConfig::SetDefaultsAsync({{"odo_allow_ad", "0"}});
    RunFrames(1);
    EXPECT_EQ(BackendRemoteConfig::GetValue("odo_allow_ad"), "1");
    EXPECT_EQ(BackendRemoteConfig::LastFetchStatus(), Status::Pending);
}

TEST_F(BackendRemoteConfigTest, FetchTakesItsLatencyOfRealTime) {
    BackendRemoteConfig::SetFetchLatency(1.0f);
    bool fetched = false;
    BackendRemoteConfig::FetchAsync(0, [&] { fetched = true; });
    // The latency is 1 s: at 0.9 s the fetch is still open, and at 1.1 s it has finished.
    RunSeconds(0.9);
    EXPECT_FALSE(fetched);
    RunSeconds(0.2);
    EXPECT_TRUE(fetched);
}

TEST_F(BackendRemoteConfigTest, FailedFetchesKeepTheActiveValues) {
    struct Case {
        const char* what;
        const char* file;  // null: no file
        platform::NetworkMode network;
        Reason reason;
    };
    const Case cases[] = {
        {"offline", nullptr, platform::NetworkMode::Offline, Reason::Error},
        {"not JSON", "{odo_allow_ad", platform::NetworkMode::Online, Reason::Invalid},
        {"not an object", "[1, 2]", platform::NetworkMode::Online, Reason::Invalid},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set in each pass, because the first case leaves the network offline and the others must
        // fail for their contents alone.
        platform::Network::SetMode(c.network);
        // Naming FetchSource gives both branches one type; monostate means that no source is set.
        BackendRemoteConfig::SetFetchSource(
            c.file ? BackendRemoteConfig::FetchSource(WriteFile("remote.json", c.file)) : std::monostate());
        EXPECT_FALSE(FetchAndActivate());
        EXPECT_EQ(BackendRemoteConfig::LastFetchStatus(), Status::Failure);
        EXPECT_EQ(BackendRemoteConfig::LastFetchFailureReason(), c.reason);
        EXPECT_EQ(BackendRemoteConfig::GetValue("odo_allow_ad"), "0");
    }
}

TEST_F(BackendRemoteConfigTest, OnlyARegularFileOfAnswerSizeIsRead) {
    // A file is written only to learn the folder in which the named pipe can be made.
    const std::filesystem::path fifo = WriteFile("fifo.json", "").parent_path() / "remote.fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Well-formed brackets, so only their depth can be the reason for refusal.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // Opening a pipe for reading can block until a writer comes, and /dev/zero has no end, so the
    // kind of file matters before its contents. The long file has 262144 letters plus 9 characters
    // of JSON around them, just over the limit. The deep one has 200007 characters, so it passes
    // the size limit and fails on nesting.
    const struct {
        std::filesystem::path file;
        const char* logged;
    } cases[] = {
        {fifo, "not a regular file"},
        {"/dev/zero", "not a regular file"},
        {WriteFile("long.json", "{\"k\": \"" + std::string(1 << 18, 'x') + "\"}"),
         "larger than 262144 bytes"},
        {WriteFile("deep.json", "{\"k\": " + deep + "}"), "nested more than 64 deep"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.string());
        BackendRemoteConfig::SetFetchSource(c.file);
        // Earlier cases log the same kind of error, so the count of 1 must start from nothing.
        Logged().Clear();
        EXPECT_FALSE(FetchAndActivate());
        EXPECT_EQ(BackendRemoteConfig::LastFetchFailureReason(), Reason::Invalid);
        EXPECT_EQ(Logged().Count(engine::LogLevel::Error, c.logged), 1);
        EXPECT_EQ(BackendRemoteConfig::GetValue("odo_allow_ad"), "0");
    }
}

TEST_F(BackendRemoteConfigAddressTest, TheServedSetOverridesDefaultsOnceActivated) {
    _server.Answer(200, R"({"odo_allow_ad": "1", "odo_ad_delay": 30, "special_rv_cost": 0.01})");
    EXPECT_TRUE(FetchAndActivate());
    EXPECT_EQ(BackendRemoteConfig::LastFetchStatus(), Status::Success);
    EXPECT_EQ(BackendRemoteConfig::GetValue("odo_allow_ad"), "1");
    EXPECT_EQ(BackendRemoteConfig::GetValue("odo_ad_delay"), "30");
    // Numbers arrive as their text, so 0.01 must read back as "0.01" without rounding digits.
    EXPECT_EQ(BackendRemoteConfig::GetValue("special_rv_cost"), "0.01");
    EXPECT_EQ(BackendRemoteConfig::GetValue("PromoEnabled"), "0");
}

TEST_F(BackendRemoteConfigAddressTest, TheAddressIsAskedOnlyOnceTheLatencyHasPassed) {
    BackendRemoteConfig::SetFetchLatency(1.0f);
    bool fetched = false;
    BackendRemoteConfig::FetchAsync(0, [&] { fetched = true; });
    RunSeconds(0.9);
    // The latency passes before the request goes out, so the server has seen nothing yet.
    EXPECT_EQ(_server.Requests(), 0);
    RunSeconds(0.2);
    platform::HttpClient::WaitIdle();
    // The answer is in after the wait, but the callback needs a frame to run.
    RunFrames(1);
    EXPECT_EQ(_server.Requests(), 1);
    EXPECT_TRUE(fetched);
}

TEST_F(BackendRemoteConfigAddressTest, BrokenAnswersFailTheFetchAndKeepTheActiveSet) {
    // Activates "1" first, which differs from the default "0". The final check can then tell a
    // kept set from a fall back to the defaults or from an accepted "0" in a broken answer.
    _server.Answer(200, R"({"odo_allow_ad": "1"})");
    ASSERT_TRUE(FetchAndActivate());
    // Shortened only after the good fetch, so that the held answer below runs into it quickly.
    BackendRemoteConfig::SetFetchTimeout(0.2f);
    struct Case {
        const char* what;
        int status;
        const char* body;
        bool slow;  // answered only after the time-out
        Reason reason;
        const char* logged;
    };
    // Numbers are accepted as values, but booleans and objects are not: one such value refuses the
    // whole set. Status 429 has a reason of its own, apart from other HTTP errors.
    const Case cases[] = {
        {"server error", 500, "{}", false, Reason::Error, "HTTP 500"},
        {"throttled", 429, "{}", false, Reason::Throttled, "HTTP 429"},
        {"malformed JSON", 200, R"({"odo_allow_ad": )", false, Reason::Invalid, "is not JSON"},
        {"JSON array", 200, R"(["odo_allow_ad", "0"])", false, Reason::Invalid, "is a JSON array"},
        {"switch as a JSON bool", 200, R"({"odo_allow_ad": false})", false, Reason::Invalid,
         R"(boolean at "odo_allow_ad")"},
        {"nested value", 200, R"({"odo_allow_ad": {"value": "0"}})", false, Reason::Invalid, "object at"},
        {"past the time-out", 200, R"({"odo_allow_ad": "0"})", true, Reason::Error, "timed out"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        _server.Answer(c.status, c.body);
        if (c.slow) _server.Hold();
        Logged().Clear();
        EXPECT_FALSE(FetchAndActivate());
        // Lets a held answer go before the next case sets its own; cases that hold nothing pass
        // through here too.
        _server.Release();
        EXPECT_EQ(BackendRemoteConfig::LastFetchStatus(), Status::Failure);
        EXPECT_EQ(BackendRemoteConfig::LastFetchFailureReason(), c.reason);
        EXPECT_EQ(Logged().Count(engine::LogLevel::Error, c.logged), 1);
        EXPECT_EQ(BackendRemoteConfig::GetValue("odo_allow_ad"), "1");
    }
}

TEST_F(BackendRemoteConfigAddressTest, AnUnreachableNetworkFailsWithoutAsking) {
    platform::Network::SetMode(platform::NetworkMode::Offline);
    EXPECT_FALSE(FetchAndActivate());
    EXPECT_EQ(BackendRemoteConfig::LastFetchFailureReason(), Reason::Error);
    // The server is running and would answer, so a count of 0 shows that the network mode stopped
    // the fetch before a request was sent.
    EXPECT_EQ(_server.Requests(), 0);
}

TEST_F(BackendRemoteConfigAddressTest, AnAnswerArrivingAfterAResetIsDropped) {
    _server.Answer(200, R"({"odo_allow_ad": "1"})");
    _server.Hold();
    bool fetched = false;
    BackendRemoteConfig::FetchAsync(0, [&] { fetched = true; });
    // Gives the request time to go out, so the reset falls between the question and its answer.
    RunSeconds(0.5);
    BackendRemoteConfig::Reset();
    _server.Release();
    platform::HttpClient::WaitIdle();
    RunFrames(1);
    // The server was asked once, so the callback stayed silent because the answer was dropped, not
    // because nothing was sent.
    EXPECT_EQ(_server.Requests(), 1);
    EXPECT_FALSE(fetched);
    EXPECT_EQ(BackendRemoteConfig::LastFetchStatus(), Status::Pending);
}

}  // namespace
}  // namespace sdk
