#pragma once

#include <atomic>
#include <memory>
#include <string>

namespace platform {

// One reachability probe of a host, started at construction and run in the background: a TCP
// handshake with the host's DNS port (the public resolvers the game pings answer it, and unlike ICMP
// it needs no privileges). Under a forced network verdict it completes at once (online) or never
// (offline). Main-thread code only polls IsDone; dropping the probe abandons it.
class NetworkPing {
public:
    // `address` is a numeric IPv4 or IPv6 address; the attempt gives up after `timeoutSeconds`.
    NetworkPing(std::string address, float timeoutSeconds);
    NetworkPing(const NetworkPing&) = delete;
    NetworkPing& operator=(const NetworkPing&) = delete;

    // True once the host has answered. Any thread.
    bool IsDone() const { return _state->done.load(); }
    const std::string& Address() const { return _address; }

private:
    struct State {
        std::atomic<bool> done{false};
    };

    std::string _address;
    std::shared_ptr<State> _state = std::make_shared<State>();
};

}  // namespace platform
