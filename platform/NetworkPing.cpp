#include "platform/NetworkPing.h"

#include "platform/Network.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <thread>

namespace platform {
namespace {

constexpr uint16_t kDnsPort = 53;

// Fills `address` from a numeric IPv4 or IPv6 text; its length, or 0 when the text is neither.
socklen_t ParseAddress(const std::string& text, sockaddr_storage& address) {
    std::memset(&address, 0, sizeof(address));
    auto* v4 = reinterpret_cast<sockaddr_in*>(&address);
    if (::inet_pton(AF_INET, text.c_str(), &v4->sin_addr) == 1) {
        v4->sin_family = AF_INET;
        v4->sin_port = htons(kDnsPort);
        return sizeof(sockaddr_in);
    }
    auto* v6 = reinterpret_cast<sockaddr_in6*>(&address);
    if (::inet_pton(AF_INET6, text.c_str(), &v6->sin6_addr) == 1) {
        v6->sin6_family = AF_INET6;
        v6->sin6_port = htons(kDnsPort);
        return sizeof(sockaddr_in6);
    }
    return 0;
}

// A non-blocking connect waited for with poll, so the attempt never outlasts its time-out.
bool Handshake(const std::string& text, float timeoutSeconds) {
    sockaddr_storage address;
    const socklen_t length = ParseAddress(text, address);
    if (length == 0) return false;
    const int socket = ::socket(address.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (socket < 0) return false;
    bool connected = ::connect(socket, reinterpret_cast<const sockaddr*>(&address), length) == 0;
    if (!connected && errno == EINPROGRESS) {
        pollfd waited{socket, POLLOUT, 0};
        if (::poll(&waited, 1, static_cast<int>(timeoutSeconds * 1000.0f)) == 1) {
            int error = 0;
            socklen_t size = sizeof(error);
            connected = ::getsockopt(socket, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0;
        }
    }
    ::close(socket);
    return connected;
}

}  // namespace

NetworkPing::NetworkPing(std::string address, float timeoutSeconds) : _address(std::move(address)) {
    switch (Network::Mode()) {
        case NetworkMode::Online:
            _state->done.store(true);
            return;
        case NetworkMode::Offline:
            return;
        case NetworkMode::Auto:
            break;
    }
    // The thread owns a share of the state, so dropping the probe early is safe.
    std::thread([state = _state, host = _address, timeoutSeconds] {
        if (Handshake(host, timeoutSeconds)) state->done.store(true);
    }).detach();
}

}  // namespace platform
