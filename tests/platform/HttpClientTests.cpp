/*
 * Checks redirects and cancelling with real requests to a server on the loopback address. An
 * answer arrives through a callback run from the main thread's queue, so a test calls Get, then
 * WaitIdle, then Drain, and only then reads the answer.
 */
#include "platform/HttpClient.h"

#include <gtest/gtest.h>

#include <optional>
#include <thread>

#include "LogRecorder.h"
#include "engine/runtime/MainThread.h"
#include "platform/Network.h"
#include "platform/testing/LoopbackServer.h"

namespace platform {
namespace {

// A loopback server whose "/moved" redirects to what the test sets.
class HttpClientTest : public ::testing::Test {
protected:
    // The mode is set by a static call and outlives the fixture, so TearDown puts Auto back.
    void SetUp() override { Network::SetMode(NetworkMode::Online); }
    void TearDown() override { Network::SetMode(NetworkMode::Auto); }

    // Asks `url` and waits for its answer on this thread, which stands in for the main thread.
    static HttpResponse Ask(std::string url, float timeoutSeconds = 10.0f) {
        std::optional<HttpResponse> answer;
        HttpRequest request;
        request.url = std::move(url);
        request.timeoutSeconds = timeoutSeconds;
        // The callback writes to a local by reference, so it has to run before Ask returns.
        // Draining before WaitIdle could find the queue still empty.
        HttpClient::Get(std::move(request), [&](const HttpResponse& response) { answer = response; });
        HttpClient::WaitIdle();
        engine::MainThread::Drain();
        EXPECT_TRUE(answer.has_value());
        return answer.value_or(HttpResponse{});
    }

    // The "/moved" handler reads this at each request, so a test can change it between requests.
    // It is declared before _server so that it outlives the server that uses it.
    std::string _location;
    test::LoopbackServer _server{
        "/config", [this](httplib::Server& server) {
            server.Get("/moved",
                       [this](const httplib::Request&, httplib::Response& r) { r.set_redirect(_location); });
        }};
};

TEST_F(HttpClientTest, RedirectsAreFollowedOnlyToHttpsOnTheSameHost) {
    const struct {
        std::string location;
        const char* refusal;  // empty: followed
    } cases[] = {
        {"https://attacker.example/config", "leaves the host 127.0.0.1"},
        {"https://127.0.0.1.attacker.example/config", "leaves the host 127.0.0.1"},
        {_server.Url("/config"), "only https is followed"},
        {"https://127.0.0.1:1/config", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.location);
        _location = c.location;
        LogRecorder log;
        HttpResponse response = Ask(_server.Url("/moved"));
        // The followed redirect does not succeed either, since it leads to port 1, where no server
        // is expected. The empty refusal is what tells it from the refused ones.
        EXPECT_FALSE(response.Succeeded());
        EXPECT_NE(response.refusal.find(c.refusal), std::string::npos) << response.refusal;
        EXPECT_EQ(response.refusal.empty(), *c.refusal == '\0');
        EXPECT_EQ(log.Errors(c.refusal), *c.refusal == '\0' ? 0 : 1);
    }
}

TEST_F(HttpClientTest, CancellingEndsARequestTheServerNeverAnswers) {
    _server.Hold();
    std::optional<HttpResponse> answer;
    HttpRequest request;
    request.url = _server.Url();
    // Both limits are far longer than the test should take, so the request ends through the cancel
    // and not through a timeout.
    request.timeoutSeconds = 120.0f;
    request.lowSpeedSeconds = 120;
    HttpClient::Get(std::move(request), [&](const HttpResponse& response) { answer = response; });
    while (_server.Requests() == 0) std::this_thread::yield();
    // The server has counted the request by now, so the cancel meets one that is under way.
    HttpClient::CancelAll();
    HttpClient::WaitIdle();
    engine::MainThread::Drain();
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->error, "cancelled at quit");
    _server.Release();

    _server.Answer(200, "{}");
    EXPECT_TRUE(Ask(_server.Url()).Succeeded());  // later requests are not cancelled
}

}  // namespace
}  // namespace platform
