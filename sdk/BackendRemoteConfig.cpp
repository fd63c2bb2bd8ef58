/*
 * Serves text configuration values from an active set, with defaults behind it. A fetch waits out
 * the configured latency, takes its values from a URL, a file or an empty set, and Finish stores
 * the outcome in the shared state before the caller's callback runs. FetchAndActivateAsync then
 * copies a successful result into the active set and saves it to the data folder, from where a
 * later run reads it back on first need. The state has no lock, so all of this must stay on the
 * main thread.
 */
#include "sdk/BackendRemoteConfig.h"

#include "engine/runtime/Log.h"
#include "engine/runtime/MainThread.h"
#include "platform/AtomicFile.h"
#include "platform/DataFolder.h"
#include "platform/HttpClient.h"
#include "platform/JsonValues.h"
#include "platform/Network.h"
#include "platform/PosixFileSystem.h"
#include "sdk/EventLog.h"
#include "sdk/SdkHost.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace sdk {
namespace {

constexpr float kDefaultLatency = 0.4f;
constexpr float kDefaultTimeout = 10.0f;
constexpr float kMinTimeout = 0.001f;             // curl reads a zero time-out as none
// 1 << 18 is 262,144 bytes; the limit holds for served answers, source files and the saved set
// alike.
constexpr std::size_t kMaxAnswerBytes = 1 << 18;  // a set is a few kilobytes; more is a broken server
constexpr long kTooManyRequests = 429;
constexpr const char* kActiveFileName = "remote_config.json";

using Values = std::map<std::string, std::string>;
using Status = BackendRemoteConfig::FetchStatus;
using Reason = BackendRemoteConfig::FailureReason;

// Main thread only, as every caller is.
struct State {
    Values defaults;
    Values fetched;
    Values active;
    // Stays Pending until the first fetch ends. A later fetch does not set it back, so the
    // previous outcome remains readable meanwhile.
    Status status = Status::Pending;
    Reason reason = Reason::Error;
    BackendRemoteConfig::FetchSource source;
    float latency = kDefaultLatency;
    float timeout = kDefaultTimeout;
    bool restored = false;  // the set activated in an earlier run has been read
};

State& Current() {
    static State state;
    return state;
}

// Counts resets, so an answer arriving after one belongs to an earlier run and is dropped.
int& Generation() {
    static int generation = 0;
    return generation;
}

// How one fetch ended.
struct Outcome {
    Status status = Status::Success;
    Reason reason = Reason::Error;
    Values values;
};

Outcome Failed(Reason reason) {
    return {Status::Failure, reason, {}};
}

// Strings are taken as they are because dump would add quotes: "5" and 5 both become the text 5.
std::string TextOf(const nlohmann::json& value) {
    return value.is_string() ? value.get<std::string>() : value.dump();
}

// Empty when no data folder is current; loading and saving are then skipped and the active set
// lives in memory only.
std::optional<platform::AtomicFile> ActiveFile() {
    const platform::DataFolder* folder = platform::DataFolder::Current();
    if (folder == nullptr) return std::nullopt;
    return platform::AtomicFile(platform::DataFolder::CurrentFileSystem(), folder->File(kActiveFileName),
                                platform::FileAccess::ReadWrite);
}

// The active set lives on between runs, as the service keeps it on the device.
State& Restored() {
    State& state = Current();
    if (state.restored) return state;
    // Set before loading, so a missing or rejected file is tried once and not again on every
    // GetValue.
    state.restored = true;
    if (std::optional<platform::AtomicFile> file = ActiveFile()) {
        file->Load([&state](std::string_view bytes, std::string& problem) {
            nlohmann::json document;
            if (!platform::ParseJson(bytes, document, problem, kMaxAnswerBytes)) return false;
            if (!document.is_object()) {
                problem = "not a JSON object of remote values";
                return false;
            }
            // Reached only after the checks above, so a rejected file adds nothing to the active
            // set.
            for (const auto& [key, value] : document.items()) state.active[key] = TextOf(value);
            return true;
        });
    }
    return state;
}

void SaveActive(const Values& active) {
    if (std::optional<platform::AtomicFile> file = ActiveFile())
        file->Save(nlohmann::json(active).dump(2) + "\n");
}

Outcome FromFile(const std::filesystem::path& file) {
    // Only a regular file, never more than a served answer: a FIFO or a device must not stall the game.
    std::string text;
    std::string problem;
    if (platform::FileStatus read = platform::PosixFileSystem::Instance().Read(file, text, kMaxAnswerBytes);
        !read) {
        // Both ways to fail, reading and parsing, leave their reason in problem and share the log
        // line below.
        problem = "cannot be read (" + read.message + ")";
    } else if (std::optional<Values> values = BackendRemoteConfig::ParseValues(text, problem)) {
        return {Status::Success, {}, *values};
    }
    engine::Log::Error("BackendRemoteConfig: " + file.string() + " " + problem +
                       "; the fetch fails. Fix the file.");
    return Failed(Reason::Invalid);
}

Outcome FromAnswer(const std::string& url, const platform::HttpResponse& response) {
    if (!response.Succeeded()) {
        engine::Log::Error("BackendRemoteConfig: GET " + url + " failed (" + response.error +
                           "); the fetch fails and the active values stay");
        // Only status 429 counts as throttling; a 503 or a failed connection is reported as Error.
        return Failed(response.status == kTooManyRequests ? Reason::Throttled : Reason::Error);
    }
    std::string problem;
    if (std::optional<Values> values = BackendRemoteConfig::ParseValues(response.body, problem))
        return {Status::Success, {}, *values};
    engine::Log::Error("BackendRemoteConfig: the answer of " + url + " " + problem +
                       "; the fetch fails. Fix the served configuration.");
    return Failed(Reason::Invalid);
}

// Stores and records the end of a fetch. A failure leaves the previously fetched values in place,
// and the reason means something only when the status is Failure.
void Finish(Outcome outcome) {
    State& state = Current();
    state.status = outcome.status;
    state.reason = outcome.reason;
    if (outcome.status == Status::Success) state.fetched = std::move(outcome.values);
    nlohmann::json params = {{"status", BackendRemoteConfig::StatusName(outcome.status)}};
    if (outcome.status == Status::Failure) params["reason"] = BackendRemoteConfig::ReasonName(outcome.reason);
    EventLog::Record("backend", "remote_config_fetch", params);
}

void Request(const std::string& url, std::function<void()> onDone) {
    platform::HttpRequest request;
    request.url = url;
    request.timeoutSeconds = Current().timeout;
    // Connecting may not take longer than the whole request: with a limit of 2 s, a connect limit
    // of 5 s is cut to 2 s.
    request.connectTimeoutSeconds = std::min(request.timeoutSeconds, request.connectTimeoutSeconds);
    request.maxBytes = kMaxAnswerBytes;
    request.debugLogging = true;
    platform::HttpClient::Get(
        std::move(request),
        [generation = Generation(), url, onDone = std::move(onDone)](const platform::HttpResponse& response) {
            // After a Reset during the transfer, neither the state nor the caller's callback is
            // touched.
            if (generation != Generation()) return;
            Finish(FromAnswer(url, response));
            if (onDone) onDone();
        });
}

void Fetch(std::function<void()> onDone) {
    SdkHost::After(Current().latency, [generation = Generation(), onDone = std::move(onDone)]() mutable {
        // Checked here for a Reset during the latency; Request captures the generation anew to
        // cover the transfer.
        if (generation != Generation()) return;
        // Read after the latency, so a source set while the fetch was waiting is the one used.
        const BackendRemoteConfig::FetchSource& source = Current().source;
        // Tested before the kind of source is looked at, so a file source fails too while the
        // network is unreachable.
        if (!platform::Network::IsReachable()) {
            Finish(Failed(Reason::Error));
        } else if (const auto* address = std::get_if<BackendRemoteConfig::FetchUrl>(&source)) {
            Request(address->url, std::move(onDone));
            // Request calls onDone itself once the answer is in, so the shared call below must be
            // skipped.
            return;
        } else if (const auto* file = std::get_if<std::filesystem::path>(&source)) {
            Finish(FromFile(*file));
        } else {
            // A default Outcome is a success without values; activating it empties the active set
            // and leaves GetValue with the defaults.
            Finish({});
        }
        if (onDone) onDone();
    });
}

}  // namespace

// The defaults are replaced as a whole by a posted task, so a GetValue made before that task runs
// still sees the old ones.
void BackendRemoteConfig::SetDefaultsAsync(std::map<std::string, std::string> defaults) {
    engine::MainThread::Post(
        [defaults = std::move(defaults)]() mutable { Current().defaults = std::move(defaults); });
}

// Changes the fetched set and the status only. GetValue does not read the fetched set, so its
// results stay the same.
void BackendRemoteConfig::FetchAsync(double, std::function<void()> onDone) {
    Fetch(std::move(onDone));
}

void BackendRemoteConfig::FetchAndActivateAsync(std::function<void(bool)> onDone) {
    Fetch([onDone = std::move(onDone)] {
        // The saved set must be read before it is replaced; otherwise the next GetValue would load
        // the file into the set activated here.
        State& state = Restored();
        const bool activated = state.status == FetchStatus::Success;
        if (activated) {
            // Replaces rather than merges: a key that was active but is absent from the new set
            // falls back to its default.
            state.active = state.fetched;
            SaveActive(state.active);
        }
        if (onDone) onDone(activated);
    });
}

BackendRemoteConfig::FetchStatus BackendRemoteConfig::LastFetchStatus() {
    return Current().status;
}

BackendRemoteConfig::FailureReason BackendRemoteConfig::LastFetchFailureReason() {
    return Current().reason;
}

std::string BackendRemoteConfig::GetValue(const std::string& key) {
    const State& state = Restored();
    if (auto found = state.active.find(key); found != state.active.end()) return found->second;
    if (auto found = state.defaults.find(key); found != state.defaults.end()) return found->second;
    // An unknown key gives the same empty text as a key whose value is empty.
    return {};
}

const char* BackendRemoteConfig::StatusName(FetchStatus status) {
    switch (status) {
        case FetchStatus::Success:
            return "Success";
        case FetchStatus::Failure:
            return "Failure";
        case FetchStatus::Pending:
            break;
    }
    return "Pending";
}

const char* BackendRemoteConfig::ReasonName(FailureReason reason) {
    switch (reason) {
        case FailureReason::Invalid:
            return "Invalid";
        case FailureReason::Throttled:
            return "Throttled";
        case FailureReason::Error:
            break;
    }
    return "Error";
}

// Accepts the whole set or nothing: one entry of a wrong type rejects all of them. The problem
// text is worded to follow the name of the file or URL in the caller's log line.
std::optional<std::map<std::string, std::string>> BackendRemoteConfig::ParseValues(std::string_view text,
                                                                                   std::string& problem) {
    nlohmann::json document;
    if (std::string why; !platform::ParseJson(text, document, why, kMaxAnswerBytes)) {
        problem = "is not JSON (" + why + ")";
        return std::nullopt;
    }
    if (!document.is_object()) {
        problem = std::string("is a JSON ") + document.type_name() + ", not an object of remote values";
        return std::nullopt;
    }
    Values values;
    for (const auto& [key, value] : document.items()) {
        // A switch is "1" or "0" to its readers, so a JSON true would silently read as off.
        if (!value.is_string() && !value.is_number()) {
            // Dumping the key as JSON quotes and escapes it, so odd characters stay readable in
            // the log.
            problem = "holds a " + std::string(value.type_name()) + " at " + nlohmann::json(key).dump() +
                      ", where a text or a number belongs";
            return std::nullopt;
        }
        values[key] = TextOf(value);
    }
    return values;
}

void BackendRemoteConfig::SetFetchSource(FetchSource source) {
    Current().source = std::move(source);
}

void BackendRemoteConfig::SetFetchLatency(float seconds) {
    Current().latency = seconds;
}

void BackendRemoteConfig::SetFetchTimeout(float seconds) {
    // Zero and negative values become 0.001 s, which keeps a time limit in force.
    Current().timeout = std::max(seconds, kMinTimeout);
}

void BackendRemoteConfig::Reset() {
    // Besides the values, this restores the default latency, time-out and source, and clears the
    // restored flag, so the next GetValue reads the saved file again.
    Current() = State{};
    ++Generation();
}

}  // namespace sdk
