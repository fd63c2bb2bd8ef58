#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace sdk {

// The app back end's remote configuration. Values are texts; a read gives the activated value, else
// the default handed over, else "". The active set is kept in remote_config.json in the data folder,
// so a run starts with the set activated in an earlier one. The stand-in fetches from the file named
// by --remote-config (a JSON object; no file: an empty set), after a latency, and fails while the
// network is unreachable.
class BackendRemoteConfig {
public:
    enum class FetchStatus { Success, Failure, Pending };
    enum class FailureReason { Invalid, Throttled, Error };

    // Replaces the defaults; applied at the next frame's start, as the call is asynchronous.
    static void SetDefaultsAsync(std::map<std::string, std::string> defaults);
    // Fetches a fresh set (nothing is cached, whatever `cacheExpirationSeconds`); `onDone` runs on the
    // main thread once the fetch has finished, successfully or not. Fetched values are not yet visible.
    static void FetchAsync(double cacheExpirationSeconds, std::function<void()> onDone);
    // Fetches again and makes the fetched set the active one; `onDone(activated)` on the main thread.
    static void FetchAndActivateAsync(std::function<void(bool)> onDone = {});

    static FetchStatus LastFetchStatus();
    // Meaningful when the last fetch failed.
    static FailureReason LastFetchFailureReason();
    static std::string GetValue(const std::string& key);

    static const char* StatusName(FetchStatus status);
    static const char* ReasonName(FailureReason reason);

    // Stand-in settings: the file served as the fetched set (none: an empty set) and the seconds of
    // real time a fetch takes.
    static void SetFetchSource(std::optional<std::filesystem::path> file);
    static void SetFetchLatency(float seconds);
    // Forgets defaults, fetched and active values and the settings in memory, as a new run starts.
    static void Reset();
};

}  // namespace sdk
