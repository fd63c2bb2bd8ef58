/*
 * Answers whether the device seems to have a network, from one process-wide mode: Online and
 * Offline force the answer, and Auto looks at the machine's interfaces.
 */
#include "platform/Network.h"

#include <ifaddrs.h>
#include <net/if.h>

#include <atomic>

namespace platform {
namespace {

// Atomic because it may be set and read from different threads.
std::atomic<NetworkMode> mode{NetworkMode::Auto};

bool HasUsableInterface() {
    ifaddrs* list = nullptr;
    // A failed query counts as no network; there is no list to free then.
    if (::getifaddrs(&list) != 0) return false;
    bool found = false;
    for (const ifaddrs* entry = list; entry != nullptr && !found; entry = entry->ifa_next) {
        const unsigned flags = entry->ifa_flags;
        // An entry may carry no address. Loopback is left out because it is normally up even on a
        // machine with no network.
        found = entry->ifa_addr != nullptr && (flags & IFF_UP) != 0 && (flags & IFF_RUNNING) != 0 &&
                (flags & IFF_LOOPBACK) == 0;
    }
    ::freeifaddrs(list);
    return found;
}

}  // namespace

void Network::SetMode(NetworkMode value) {
    mode.store(value);
}

NetworkMode Network::Mode() {
    return mode.load();
}

bool Network::IsReachable() {
    switch (Mode()) {
        case NetworkMode::Online:
            return true;
        case NetworkMode::Offline:
            return false;
        case NetworkMode::Auto:
            break;
    }
    return HasUsableInterface();
}

std::string_view Network::ModeName(NetworkMode value) {
    switch (value) {
        case NetworkMode::Online:
            return "online";
        case NetworkMode::Offline:
            return "offline";
        case NetworkMode::Auto:
            break;
    }
    return "auto";
}

}  // namespace platform
