#pragma once

#include "app/AutoplayHabits.h"
#include "engine/input/InputScript.h"
#include "sdk/BackendRemoteConfig.h"
#include "sdk/ads/AdScenario.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

namespace engine {
class AudioClipLibrary;
}  // namespace engine

namespace app {

// What `zentrik` was asked to do.
enum class Subcommand {
    Play,   // run the game, in a window or headless
    State,  // print both stores as one JSON object and exit
};

// How connectivity is decided: real pings, or a forced verdict.
enum class NetworkMode { Auto, Online, Offline };

// Size of the desktop window, in screen pixels.
struct WindowSize {
    int width = 540;
    int height = 960;
};

// Everything the command line sets. Unset optionals mean "not given": the caller picks the default.
struct Options {
    Subcommand subcommand = Subcommand::Play;
    bool headless = false;                                     // no window, simulated time
    std::optional<std::filesystem::path> dataDir;              // saves, logs, caches, events.jsonl
    std::optional<std::uint64_t> seed;                         // seed of the shared random generator
    std::optional<std::chrono::system_clock::time_point> now;  // UTC time the device clock shows at start
    NetworkMode network = NetworkMode::Auto;                   // how connectivity is decided
    sdk::BackendRemoteConfig::FetchSource remoteConfig;        // an existing file or an http(s) address
                                                               // of remote values; monostate: not given
    std::optional<sdk::AdScenario> ads;                        // the ad mediation stand-in's world, parsed
    std::optional<std::filesystem::path> scriptPath;           // the file `script` was read from
    engine::InputScript script;                                // timed input, parsed; empty without --script
    std::optional<double> seconds;                             // > 0: stop after this much unscaled time
    std::optional<int> autoplay;                               // > 0: sessions the built-in player plays
    std::optional<AutoplayHabits> habits;                      // with autoplay: how it plays; set by
                                                               // `zentrik simulate`, not by an option
    std::optional<std::filesystem::path> screenshot;           // PNG of the last frame
    std::optional<std::filesystem::path> dump;                 // JSON of the scene at exit
    std::optional<std::string> region;                         // two-letter region the device claims
    bool verbose = false;                                      // debug log lines
    WindowSize window;                                         // desktop window size
    // The game's clips made already (`zentrik simulate` makes them once for all its visits); null:
    // they are synthesised at start. Set by code, not by an option.
    std::shared_ptr<const engine::AudioClipLibrary> soundBank;
    // False: the data folder's files need only outlive the process, not a power cut, so they are not
    // synced to the disk (a simulated device's folder). Set by code, not by an option.
    bool durableFiles = true;
};

}  // namespace app
