/*
 * Builds one JSON object per event and appends it to the file in the current data folder. The path
 * is looked up anew for each event, so lines follow the folder if it changes.
 */
#include "sdk/EventLog.h"

#include "engine/runtime/DateTime.h"
#include "engine/runtime/Log.h"
#include "platform/DataFolder.h"

#include <atomic>
#include <fstream>
#include <mutex>

namespace sdk {
namespace {

std::mutex writeMutex;
std::atomic<bool> failureLogged{false};

}  // namespace

std::filesystem::path EventLog::FilePath() {
    const platform::DataFolder* folder = platform::DataFolder::Current();
    return folder != nullptr ? folder->File(kFileName) : std::filesystem::path();
}

void EventLog::Record(std::string_view sink, std::string_view name, const nlohmann::json& params) {
    const std::filesystem::path path = FilePath();
    if (path.empty()) return;
    // The ordered type keeps keys in the order they are added; plain json would sort them by name.
    nlohmann::ordered_json line;
    line["t"] = engine::DateTime::UtcNow().ToIsoString();
    line["sink"] = sink;
    line["name"] = name;
    line["params"] = params.is_object() ? nlohmann::ordered_json(params) : nlohmann::ordered_json::object();
    // Invalid UTF-8 is replaced, as dump would otherwise throw on it.
    const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    std::lock_guard lock(writeMutex);
    // Opened inside the lock and closed before it is released, so one line is finished before the
    // next begins.
    std::ofstream file(path, std::ios::app | std::ios::binary);
    file << text;
    file.flush();
    if (!file && !failureLogged.exchange(true)) {
        engine::Log::Error("EventLog: could not append to " + path.string() +
                           "; events are not recorded. Check that the data folder is writable.");
    }
}

}  // namespace sdk
