#include "sdk/BackendRemoteConfig.h"

#include "engine/runtime/Log.h"
#include "engine/runtime/MainThread.h"
#include "platform/AtomicFile.h"
#include "platform/DataFolder.h"
#include "platform/Network.h"
#include "sdk/EventLog.h"
#include "sdk/SdkHost.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace sdk {
namespace {

constexpr float kDefaultLatency = 0.4f;
constexpr const char* kActiveFileName = "remote_config.json";

using Values = std::map<std::string, std::string>;

// Main thread only, as every caller is.
struct State {
    Values defaults;
    Values fetched;
    Values active;
    BackendRemoteConfig::FetchStatus status = BackendRemoteConfig::FetchStatus::Pending;
    BackendRemoteConfig::FailureReason reason = BackendRemoteConfig::FailureReason::Error;
    std::optional<std::filesystem::path> source;
    float latency = kDefaultLatency;
    bool restored = false;  // the set activated in an earlier run has been read
};

State& Current() {
    static State state;
    return state;
}

std::string TextOf(const nlohmann::json& value) {
    return value.is_string() ? value.get<std::string>() : value.dump();
}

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
    state.restored = true;
    if (std::optional<platform::AtomicFile> file = ActiveFile()) {
        file->Load([&state](std::string_view bytes, std::string& problem) {
            const nlohmann::json document = nlohmann::json::parse(bytes, nullptr, false);
            if (document.is_discarded() || !document.is_object()) {
                problem = "not a JSON object of remote values";
                return false;
            }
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

// The served set, or nullopt (logged) when the file cannot be read or is not a JSON object.
std::optional<Values> ReadSource(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const nlohmann::json document = nlohmann::json::parse(text.str(), nullptr, false);
    if (!in || document.is_discarded() || !document.is_object()) {
        engine::Log::Error("BackendRemoteConfig: " + file.string() +
                           " is not a readable JSON object of remote values; the fetch fails. Fix the file.");
        return std::nullopt;
    }
    Values values;
    for (const auto& [key, value] : document.items()) values[key] = TextOf(value);
    return values;
}

void Finish(BackendRemoteConfig::FetchStatus status, BackendRemoteConfig::FailureReason reason,
            Values fetched) {
    State& state = Current();
    state.status = status;
    state.reason = reason;
    if (status == BackendRemoteConfig::FetchStatus::Success) state.fetched = std::move(fetched);
    nlohmann::json params = {{"status", BackendRemoteConfig::StatusName(status)}};
    if (status == BackendRemoteConfig::FetchStatus::Failure)
        params["reason"] = BackendRemoteConfig::ReasonName(reason);
    EventLog::Record("backend", "remote_config_fetch", params);
}

void Fetch(std::function<void()> onDone) {
    SdkHost::After(Current().latency, [onDone = std::move(onDone)] {
        State& state = Current();
        if (!platform::Network::IsReachable()) {
            Finish(BackendRemoteConfig::FetchStatus::Failure, BackendRemoteConfig::FailureReason::Error, {});
        } else if (!state.source) {
            Finish(BackendRemoteConfig::FetchStatus::Success, {}, {});
        } else if (std::optional<Values> values = ReadSource(*state.source)) {
            Finish(BackendRemoteConfig::FetchStatus::Success, {}, std::move(*values));
        } else {
            Finish(BackendRemoteConfig::FetchStatus::Failure, BackendRemoteConfig::FailureReason::Invalid,
                   {});
        }
        if (onDone) onDone();
    });
}

}  // namespace

void BackendRemoteConfig::SetDefaultsAsync(std::map<std::string, std::string> defaults) {
    engine::MainThread::Post(
        [defaults = std::move(defaults)]() mutable { Current().defaults = std::move(defaults); });
}

void BackendRemoteConfig::FetchAsync(double, std::function<void()> onDone) {
    Fetch(std::move(onDone));
}

void BackendRemoteConfig::FetchAndActivateAsync(std::function<void(bool)> onDone) {
    Fetch([onDone = std::move(onDone)] {
        State& state = Restored();
        const bool activated = state.status == FetchStatus::Success;
        if (activated) {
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

void BackendRemoteConfig::SetFetchSource(std::optional<std::filesystem::path> file) {
    Current().source = std::move(file);
}

void BackendRemoteConfig::SetFetchLatency(float seconds) {
    Current().latency = seconds;
}

void BackendRemoteConfig::Reset() {
    Current() = State{};
}

}  // namespace sdk
