#include "platform/HttpClient.h"

#include "engine/runtime/Log.h"
#include "engine/runtime/MainThread.h"
#include "platform/Network.h"

#include <curl/curl.h>

#include <condition_variable>
#include <mutex>
#include <thread>

namespace platform {
namespace {

std::mutex flightMutex;
std::condition_variable flightChanged;
int inFlight = 0;

// Workers post their answers into the main-thread queue, so at exit they must be done before that queue
// is destroyed. Statics die in reverse order of construction: this one is made after the queue.
struct ExitGuard {
    ExitGuard() { engine::MainThread::Pending(); }
    ~ExitGuard() { HttpClient::WaitIdle(); }
};

void GlobalInit() {
    static ExitGuard guard;
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Body {
    std::string text;
    std::size_t limit = 0;
    bool overflowed = false;
};

std::size_t Append(char* data, std::size_t size, std::size_t count, void* user) {
    auto* body = static_cast<Body*>(user);
    const std::size_t bytes = size * count;
    if (body->text.size() + bytes > body->limit) {
        body->overflowed = true;
        return 0;  // makes curl abort with a write error
    }
    body->text.append(data, bytes);
    return bytes;
}

HttpResponse Perform(const HttpRequest& request) {
    HttpResponse response;
    CURL* curl = curl_easy_init();
    if (curl == nullptr) {
        response.error = "could not create a curl handle";
        return response;
    }
    Body body;
    body.limit = request.maxBytes;
    char problem[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, request.maxRedirects);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeoutSeconds * 1000.0f));
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS,
                     static_cast<long>(request.connectTimeoutSeconds * 1000.0f));
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, request.lowSpeedBytesPerSecond);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, request.lowSpeedSeconds);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Append);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, problem);
    const CURLcode code = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
    curl_easy_cleanup(curl);
    if (body.overflowed) {
        response.error = "answer longer than " + std::to_string(request.maxBytes) + " bytes";
    } else if (code != CURLE_OK) {
        response.error = problem[0] != '\0' ? problem : curl_easy_strerror(code);
    } else if (response.status < 200 || response.status >= 300) {
        response.error = "HTTP " + std::to_string(response.status);
    }
    response.body = std::move(body.text);
    return response;
}

}  // namespace

void HttpClient::Get(HttpRequest request, Callback onDone) {
    GlobalInit();
    if (request.debugLogging) engine::Log::Debug("HTTP GET " + request.url);
    if (Network::Mode() == NetworkMode::Offline) {
        // A network forced off answers at once, as a device without a connection would.
        engine::MainThread::Post([onDone = std::move(onDone)] {
            HttpResponse response;
            response.error = "the network is offline";
            if (onDone) onDone(response);
        });
        return;
    }
    {
        std::lock_guard lock(flightMutex);
        ++inFlight;
    }
    engine::MainThread::Promise();
    std::thread([request = std::move(request), onDone = std::move(onDone)]() mutable {
        HttpResponse response = Perform(request);
        const bool debug = request.debugLogging;
        std::string url = std::move(request.url);
        engine::MainThread::Fulfil([response = std::move(response), onDone = std::move(onDone), debug, url] {
            if (debug) {
                engine::Log::Debug(engine::Log::Format(
                    "HTTP GET {0}: {1}", url,
                    response.Succeeded() ? std::to_string(response.status) : response.error));
            }
            if (onDone) onDone(response);
        });
        std::lock_guard lock(flightMutex);
        --inFlight;
        flightChanged.notify_all();
    }).detach();
}

void HttpClient::WaitIdle() {
    std::unique_lock lock(flightMutex);
    flightChanged.wait(lock, [] { return inFlight == 0; });
}

int HttpClient::InFlight() {
    std::lock_guard lock(flightMutex);
    return inFlight;
}

}  // namespace platform
