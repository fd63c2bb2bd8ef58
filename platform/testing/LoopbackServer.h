#pragma once

#include <httplib.h>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace platform::test {

// An HTTP server on 127.0.0.1 and a free port that answers GET `path` with what the test sets.
class LoopbackServer {
public:
    // `moreRoutes` may add routes of the test's own before the server starts.
    explicit LoopbackServer(std::string path, const std::function<void(httplib::Server&)>& moreRoutes = {})
        : _path(std::move(path)) {
        if (moreRoutes) moreRoutes(_server);
        _server.Get(_path, [this](const httplib::Request&, httplib::Response& response) {
            std::unique_lock lock(_mutex);
            ++_requests;
            _released.wait(lock, [this] { return !_hold; });
            response.status = _status;
            response.set_content(_body, "application/json");
        });
        _port = _server.bind_to_any_port("127.0.0.1");
        // Bound and listening already, so requests queue until the thread accepts them.
        _thread = std::thread([this] { _server.listen_after_bind(); });
        // A stop before the accept loop runs would be lost, and the loop would never end.
        while (!_server.is_running()) std::this_thread::yield();
    }
    ~LoopbackServer() {
        Release();
        _server.stop();
        _thread.join();
    }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    std::string Url() const { return Url(_path); }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(_port) + path;
    }
    void Answer(int status, std::string body) {
        std::lock_guard lock(_mutex);
        _status = status;
        _body = std::move(body);
    }
    // Keeps every answer back until Release.
    void Hold() {
        std::lock_guard lock(_mutex);
        _hold = true;
    }
    void Release() {
        {
            std::lock_guard lock(_mutex);
            _hold = false;
        }
        _released.notify_all();
    }
    // Requests that have arrived so far.
    int Requests() {
        std::lock_guard lock(_mutex);
        return _requests;
    }

private:
    std::string _path;
    httplib::Server _server;
    std::thread _thread;
    int _port = 0;
    std::mutex _mutex;
    std::condition_variable _released;
    bool _hold = false;
    int _status = 200;
    std::string _body = "{}";
    int _requests = 0;
};

}  // namespace platform::test
