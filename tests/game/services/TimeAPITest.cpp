/*
 * Checks a time request over HTTP against a loopback server, together with its effect on the
 * game's clock. A test sets the server's answer, Ask sends the request, waits for the HTTP client
 * and runs a frame so that the outcome is delivered. A good answer reaches the callback and starts
 * the TimeProvider registered in SetUp; a failure leaves a log entry, no callback and a stopped
 * clock. The address and the timeout are static settings of TimeAPI, so TearDown puts them back.
 * The text conversion is tested on its own, without a server.
 */
#include "game/services/TimeAPI.h"

#include "engine/runtime/Clock.h"
#include "game/services/ServiceProvider.h"
#include "game/services/TimeProvider.h"
#include "platform/HttpClient.h"
#include "platform/Network.h"
#include "platform/testing/LoopbackServer.h"
#include "tests/game/services/ServicesFixture.h"

#include <gtest/gtest.h>

namespace Orvex {
namespace {

// A loopback time server whose answer each test sets.
class TimeServer : public platform::test::LoopbackServer {
public:
    TimeServer()
        : LoopbackServer("/now", [](httplib::Server& server) {
              // The target "/now" holds a good time in the redirect test, so following this
              // redirect would produce a result and be noticed.
              server.Get("/moved", [](const httplib::Request&, httplib::Response& response) {
                  response.set_redirect("/now");  // plain http: never followed
              });
          }) {}
};

class TimeAPITest : public test::ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        engine::GameObject* services = Spawn("ServiceProvider");
        _timeProvider = services->AddComponent<TimeProvider>();
        ServiceProvider::SceneData data;
        // The provider is added first because the scene data handed to ServiceProvider carries a
        // pointer to it.
        data.timeProvider = _timeProvider;
        data.utilizePreloaderScene = false;
        services->AddComponent<ServiceProvider>(data);
        _savedAddress = TimeAPI::getPathAWS;
        TimeAPI::getPathAWS = _server.Url();
    }
    void TearDown() override {
        TimeAPI::getPathAWS = _savedAddress;
        // One test lowers this to 0.2 seconds, which would otherwise carry over to the tests after
        // it.
        TimeAPI::timeoutSeconds = 10.0f;
        ServicesFixture::TearDown();
    }
    // Asks the server and delivers the outcome; the date-time the callback received, if it ran.
    std::optional<engine::DateTime> Ask() {
        std::optional<engine::DateTime> received;
        // The callback writes to a local by reference, so the outcome has to be delivered before
        // this method returns.
        TimeAPI::Get([&](engine::DateTime time) { received = time; });
        // Waiting ends the transfer, and the frame after it delivers the result. An empty return
        // value therefore means that the callback did not run.
        platform::HttpClient::WaitIdle();
        RunFrames(1);
        return received;
    }

    TimeServer _server;
    TimeProvider* _timeProvider = nullptr;
    std::string _savedAddress;
};

TEST_F(TimeAPITest, GoodAnswerStartsTheClockWithTheDeviceSeconds) {
    // The device stands at second 59 and the server says second 12, so the two sources can be told
    // apart. Date, hour and minute come from the answer and the second from the device: 23:59:59,
    // not 23:59:12, while the device still shows 59.
    engine::Clock::SetStartUtc(engine::DateTime(2026, 1, 1, 0, 0, 59).ToTimePoint());
    _server.Answer(200, R"({"time": "2026-12-22T23:59:12.345Z"})");
    const std::optional<engine::DateTime> time = Ask();
    ASSERT_TRUE(time.has_value());
    EXPECT_EQ(*time, engine::DateTime(2026, 12, 22, 23, 59, engine::DateTime::UtcNow().Second()));
    EXPECT_TRUE(Logged().Contains("Success + 2026-12-22T23:59:12.345Z"));
    ASSERT_TRUE(_timeProvider->TimerInited());
    EXPECT_EQ(_timeProvider->CashedTimer(), *time);
}

TEST_F(TimeAPITest, FailuresAreOnlyLoggedAndLeaveTheClockStopped) {
    struct Case {
        const char* what;
        int status;
        const char* body;
        const char* logged;
    };
    // The cases fail at different stages: JSON shape, time format, calendar, HTTP status and
    // answer size. 30 February is well formed but not a real date, so it gets the same message as
    // a bad format.
    const Case cases[] = {
        {"not JSON", 200, "<html>", "is not a JSON object with a \"time\" text"},
        {"no time member", 200, R"({"now": "2026-12-22T10:00"})",
         "is not a JSON object with a \"time\" text"},
        {"time without T", 200, R"({"time": "2026-12-22 10:00"})",
         "is not a year-month-dayThour:minute time"},
        {"impossible date", 200, R"({"time": "2026-02-30T10:00"})",
         "is not a year-month-dayThour:minute time"},
        {"server error", 500, "{}", "Error : HTTP 500"},
        {"answer over the size cap", 200, nullptr, "Error : answer longer than 65536 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A null body stands for the oversized answer: 70,000 spaces are over the cap of 65,536
        // bytes. The JSON behind them is valid, so size is the sole reason to refuse it.
        _server.Answer(c.status, c.body != nullptr
                                     ? c.body
                                     : std::string(70'000, ' ') + R"({"time": "2026-12-22T10:00"})");
        // Cleared for each case, since several cases expect the same message and an earlier entry
        // would satisfy a later check.
        Logged().Clear();
        EXPECT_FALSE(Ask().has_value());
        EXPECT_TRUE(Logged().Contains(c.logged));
        EXPECT_FALSE(_timeProvider->TimerInited());
    }
    // Reading a clock that was not started throws, so callers have to ask TimerInited first.
    EXPECT_THROW((void)_timeProvider->CashedTimer(), std::runtime_error);
    EXPECT_TRUE(Logged().Contains("Timer wasnt inited"));
}

TEST_F(TimeAPITest, RedirectToPlainHttpIsRefused) {
    _server.Answer(200, R"({"time": "2026-12-22T10:00"})");
    TimeAPI::getPathAWS = _server.Url("/moved");
    EXPECT_FALSE(Ask().has_value());
    EXPECT_TRUE(Logged().Contains("only https is followed"));
    EXPECT_FALSE(_timeProvider->TimerInited());
}

TEST_F(TimeAPITest, ServerThatNeverAnswersTimesOut) {
    TimeAPI::timeoutSeconds = 0.2f;
    _server.Hold();
    EXPECT_FALSE(Ask().has_value());
    // Ask has returned while the server was still held, so the request was ended by the timeout
    // and not by an answer.
    _server.Release();
    EXPECT_TRUE(Logged().Contains("Error : "));
    EXPECT_FALSE(_timeProvider->TimerInited());
}

TEST_F(TimeAPITest, ANetworkForcedOffAnswersAtOnceWithoutAsking) {
    _server.Answer(200, R"({"time": "2026-12-22T10:00"})");
    // A good answer is waiting on the server, so a request that went out in spite of this mode
    // would return a time.
    platform::Network::SetMode(platform::NetworkMode::Offline);
    EXPECT_FALSE(Ask().has_value());
    // The mode is set through a static call and would outlast this test.
    platform::Network::SetMode(platform::NetworkMode::Auto);
    EXPECT_TRUE(Logged().Contains("Error : the network is offline"));
}

TEST(TimeAPIConversion, TakesDateHourAndMinuteAndIgnoresTheRest) {
    // The hour stays 7 and the minute 5: the offset +02:00 is not applied, and the seconds are
    // dropped.
    const std::optional<engine::DateTime> time = TimeAPI::ConvertJsonToDateTime("2024-02-29T07:05:59+02:00");
    ASSERT_TRUE(time.has_value());
    EXPECT_EQ(time->Year(), 2024);
    EXPECT_EQ(time->Month(), 2);
    EXPECT_EQ(time->Day(), 29);
    EXPECT_EQ(time->Hour(), 7);
    EXPECT_EQ(time->Minute(), 5);
    // These lack a part (day, minute), exceed a range (month 13, hour 24) or contain letters where
    // digits belong. They give nullopt and do not throw.
    for (const char* bad : {"", "T", "2024-02T07:05", "2024-02-29T07", "2024-13-01T00:00", "2024-01-01T24:00",
                            "2024-01-01Tab:00", "x2024-01-01T00:00"}) {
        EXPECT_FALSE(TimeAPI::ConvertJsonToDateTime(bad).has_value()) << bad;
    }
}

}  // namespace
}  // namespace Orvex
