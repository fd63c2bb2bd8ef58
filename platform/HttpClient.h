#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace platform {

// One GET request. The limits are always applied; certificate and host checks always stay on.
struct HttpRequest {
    std::string url;
    float timeoutSeconds = 10.0f;        // whole transfer, seconds
    float connectTimeoutSeconds = 5.0f;  // connection set-up, seconds
    long lowSpeedBytesPerSecond = 16;    // slower than this ...
    long lowSpeedSeconds = 5;            // ... for this many seconds aborts the transfer
    long maxRedirects = 3;               // redirects followed, to https on the same host only
    std::size_t maxBytes = 1 << 20;      // a longer body aborts the transfer
    bool debugLogging = false;           // log the request and its outcome as debug lines
};

// What came back. `error` is empty exactly when the request succeeded (a 2xx answer within limits).
struct HttpResponse {
    long status = 0;  // HTTP status, 0 when no answer arrived
    std::string body;
    std::string error;    // readable cause: curl's message or "HTTP 404"
    std::string refusal;  // why a redirect was not followed (also in `error`, and logged as an error)
    bool Succeeded() const { return error.empty(); }
};

// HTTP through libcurl, each request on a worker thread of its own; results come back on the main
// thread through engine::MainThread as promised work, so callbacks touch game state safely and a headless
// driver holding time for outside answers delivers each in the frame after its request.
class HttpClient {
public:
    using Callback = std::function<void(const HttpResponse&)>;

    // Starts the request; `onDone` runs on the main thread at a later frame's start. Only http and
    // https are allowed.
    static void Get(HttpRequest request, Callback onDone);
    // Makes every request in flight end soon (within about a second) with the error "cancelled at quit";
    // requests started later run as usual.
    static void CancelAll();
    // Blocks until every request started so far has posted its result (quit, tests).
    static void WaitIdle();
    // Requests whose result is not yet posted.
    static int InFlight();
};

}  // namespace platform
