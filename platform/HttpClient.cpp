#include "platform/HttpClient.h"

#include "engine/runtime/Log.h"
#include "engine/runtime/MainThread.h"
#include "platform/CurlLibrary.h"
#include "platform/Network.h"

#include <algorithm>
#include <atomic>
#include <cctype>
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
    ~ExitGuard() {
        HttpClient::CancelAll();
        HttpClient::WaitIdle();
    }
};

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

// Bumped by CancelAll: a transfer started under an older generation aborts at its next progress call.
std::atomic<int> generation{0};

int AbortWhenCancelled(void* started, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return *static_cast<const int*>(started) != generation.load() ? 1 : 0;
}

// The host of an absolute address, lower case; empty when it has none.
std::string HostOf(const CurlLibrary& curl, const std::string& url) {
    std::string host;
    CURLU* parsed = curl.curl_url();
    char* part = nullptr;
    if (curl.curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
        curl.curl_url_get(parsed, CURLUPART_HOST, &part, 0) == CURLUE_OK) {
        host = part;
        std::transform(host.begin(), host.end(), host.begin(),
                       [](unsigned char c) { return std::tolower(c); });
    }
    curl.curl_free(part);
    curl.curl_url_cleanup(parsed);
    return host;
}

// Why a redirect from `from` to `to` is not followed; empty when it may be.
std::string RedirectRefusal(const CurlLibrary& curl, const std::string& from, const std::string& to) {
    if (!to.starts_with("https://")) return "redirect to " + to + " refused: only https is followed";
    const std::string host = HostOf(curl, from);
    if (HostOf(curl, to).empty() || HostOf(curl, to) != host) {
        return "redirect to " + to + " refused: it leaves the host " + host;
    }
    return {};
}

void SetLimits(const CurlLibrary& curl, CURL* handle, const HttpRequest& request, Body& body, char* problem,
               const int* started) {
    curl.curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects are followed here, one at a time, so each target's host can be checked.
    curl.curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 0L);
    curl.curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeoutSeconds * 1000.0f));
    curl.curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS,
                          static_cast<long>(request.connectTimeoutSeconds * 1000.0f));
    curl.curl_easy_setopt(handle, CURLOPT_LOW_SPEED_LIMIT, request.lowSpeedBytesPerSecond);
    curl.curl_easy_setopt(handle, CURLOPT_LOW_SPEED_TIME, request.lowSpeedSeconds);
    curl.curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl.curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, Append);
    curl.curl_easy_setopt(handle, CURLOPT_WRITEDATA, &body);
    curl.curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, problem);
    curl.curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
    curl.curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, AbortWhenCancelled);
    curl.curl_easy_setopt(handle, CURLOPT_XFERINFODATA, started);
}

HttpResponse Perform(const HttpRequest& request, int started) {
    HttpResponse response;
    const CurlLibrary* library = CurlLibrary::Get();
    if (library == nullptr) {
        response.error = "cannot load libcurl: " + CurlLibrary::Problem();
        return response;
    }
    const CurlLibrary& curl = *library;
    CURL* handle = curl.curl_easy_init();
    if (handle == nullptr) {
        response.error = "could not create a curl handle";
        return response;
    }
    Body body;
    body.limit = request.maxBytes;
    char problem[CURL_ERROR_SIZE] = {};
    SetLimits(curl, handle, request, body, problem, &started);
    std::string url = request.url;
    CURLcode code = CURLE_OK;
    for (long redirects = 0;; ++redirects) {
        curl.curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
        body.text.clear();
        code = curl.curl_easy_perform(handle);
        curl.curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &response.status);
        char* location = nullptr;
        if (code != CURLE_OK ||
            curl.curl_easy_getinfo(handle, CURLINFO_REDIRECT_URL, &location) != CURLE_OK ||
            location == nullptr) {
            break;
        }
        std::string next = location;
        response.refusal = RedirectRefusal(curl, url, next);
        if (response.refusal.empty() && redirects >= request.maxRedirects) {
            response.refusal = "more than " + std::to_string(request.maxRedirects) + " redirects";
        }
        if (!response.refusal.empty()) break;
        url = std::move(next);
    }
    curl.curl_easy_cleanup(handle);
    if (!response.refusal.empty()) {
        response.error = response.refusal;
    } else if (body.overflowed) {
        response.error = "answer longer than " + std::to_string(request.maxBytes) + " bytes";
    } else if (code == CURLE_ABORTED_BY_CALLBACK) {
        response.error = "cancelled at quit";
    } else if (code != CURLE_OK) {
        response.error = problem[0] != '\0' ? problem : curl.curl_easy_strerror(code);
    } else if (response.status < 200 || response.status >= 300) {
        response.error = "HTTP " + std::to_string(response.status);
    }
    response.body = std::move(body.text);
    return response;
}

}  // namespace

void HttpClient::Get(HttpRequest request, Callback onDone) {
    static ExitGuard guard;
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
    // libcurl (and the TLS library under it) is loaded and set up here on the main thread, before
    // any worker uses it; a forced-off network never loads it.
    CurlLibrary::Get();
    {
        std::lock_guard lock(flightMutex);
        ++inFlight;
    }
    engine::MainThread::Promise();
    std::thread([request = std::move(request), onDone = std::move(onDone),
                 started = generation.load()]() mutable {
        HttpResponse response = Perform(request, started);
        const bool debug = request.debugLogging;
        std::string url = std::move(request.url);
        engine::MainThread::Fulfil([response = std::move(response), onDone = std::move(onDone), debug, url] {
            if (!response.refusal.empty()) engine::Log::Error("HTTP GET " + url + ": " + response.refusal);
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

void HttpClient::CancelAll() {
    ++generation;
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
