#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace sdk {

// The app back end's remote configuration. Values are texts; a read gives the activated value, else
// the default handed over, else "". The active set is kept in remote_config.json in the data folder,
// so a run starts with the set activated in an earlier one. The stand-in fetches from the file or the
// address named by --remote-config (no source: an empty set), after a latency, and fails while the
// network is unreachable. A fetched set is a JSON object whose values are texts or numbers (a number is
// served as its JSON text); anything else fails the fetch as Invalid.
class BackendRemoteConfig {
public:
    enum class FetchStatus { Success, Failure, Pending };
    enum class FailureReason { Invalid, Throttled, Error };

    // An http:// or https:// address answering a GET with the set; HTTP 429 fails as Throttled, any
    // other HTTP error, a time-out or a broken connection as Error.
    struct FetchUrl {
        std::string url;
        bool operator==(const FetchUrl&) const = default;
    };
    // Where fetched sets come from: nowhere (an empty set), a JSON file, or an address.
    using FetchSource = std::variant<std::monostate, std::filesystem::path, FetchUrl>;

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

    // The values of a served set (a JSON object of texts or numbers, at most 256 KiB), or nullopt with
    // `problem` saying what is wrong with `text`.
    static std::optional<std::map<std::string, std::string>> ParseValues(std::string_view text,
                                                                         std::string& problem);

    // Stand-in settings: where the fetched set comes from, the seconds of real time a fetch takes at
    // least, and the seconds an address has to answer (10 by default; connecting takes at most 5 of them).
    static void SetFetchSource(FetchSource source);
    static void SetFetchLatency(float seconds);
    static void SetFetchTimeout(float seconds);
    // Forgets defaults, fetched and active values and the settings in memory, as a new run starts.
    static void Reset();
};

}  // namespace sdk
