#pragma once

#include <string_view>

namespace platform {

// How the connectivity verdict is reached: real reachability and pings, or a forced answer
// (--network online|offline, the script's `network` command).
enum class NetworkMode { Auto, Online, Offline };

// The device's network state. Any thread.
class Network {
public:
    // Set by the application from the command line and the input script; Auto before.
    static void SetMode(NetworkMode mode);
    static NetworkMode Mode();

    // Whether the device has any route out at all: a forced verdict, else an interface that is up,
    // running and not a loopback. Cheap, never blocks on the network.
    static bool IsReachable();

    // "auto", "online" or "offline".
    static std::string_view ModeName(NetworkMode mode);
};

}  // namespace platform
