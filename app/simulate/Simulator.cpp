/*
 * Plays each player in a forked child and gathers the days through one pipe per child. The
 * coordinator is a single loop that starts children up to the job limit, polls their pipes, cuts
 * the bytes into lines and reaps a child when its pipe ends. A child sends a CSV line per day, or
 * a marked line with the reason it failed. The first failure kept in _error stops further starts
 * and has the remaining children signalled, yet the loop runs on until all of them are reaped.
 */
#include "app/simulate/Simulator.h"

#include "app/simulate/PlayerSimulation.h"

#include <fmt/format.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <map>

namespace app {
namespace {

constexpr char kFailureMark = '!';  // a worker's line that tells why its player failed
// The longest a poll waits, so the progress line is refreshed about four times a second even when
// no player reports.
constexpr int kPollMilliseconds = 250;

// The coordinator's side of one child. `fd` is the read end of its pipe and stays open until End
// closes it.
struct Worker {
    int player = 0;
    int fd = -1;
    std::string pending;  // bytes of a line not yet complete
    bool stopped = false;
};

// Three digits at least: 7 gives "007", while 1234 keeps all four digits.
std::string PlayerFolderName(int player) {
    return fmt::format("{:03}", player);
}

// A write may take only part of the text, so it goes on from `done` until the whole line is out.
void WriteLine(int fd, const std::string& line) {
    const std::string text = line + "\n";
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t wrote = ::write(fd, text.data() + done, text.size() - done);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) std::_Exit(1);  // the coordinator went away
        done += static_cast<std::size_t>(wrote);
    }
}

[[noreturn]] void PlayInWorker(const PlayerSimulation::Setup& setup, int fd) {
    std::string error;
    const bool played =
        PlayerSimulation::Run(setup, [fd](const DayRecord& record) { WriteLine(fd, record.ToCsv()); }, error);
    // The reason has to be in the pipe before it closes, because the coordinator ends the worker
    // at end of file.
    if (!played) WriteLine(fd, kFailureMark + error);
    ::close(fd);
    // _Exit skips the destructors, exit handlers and buffered output that the child inherited by
    // the fork and that belong to the parent.
    std::_Exit(played ? 0 : 1);
}

// Good for one Run: the start counter is not reset and the records are moved out at the end.
class Coordinator {
public:
    Coordinator(const SimulateOptions& options, const PlayerProfile& profile, const SimulationSettings& settings,
                ProgressLine& progress)
        : _options(options), _profile(profile), _settings(settings), _progress(progress) {}

    std::optional<std::vector<DayRecord>> Run(std::string& error) {
        // After an error the second half of the condition keeps the loop alive until the last
        // child is reaped and its pipe closed.
        while ((_next < _options.players && _error.empty()) || !_workers.empty()) {
            while (_error.empty() && _next < _options.players &&
                   static_cast<int>(_workers.size()) < _options.jobs) {
                if (!Start(_next++)) break;
            }
            Wait();
            if (!_error.empty()) StopAll();
            _progress.Update(_playersDone, static_cast<long>(_records.size()));
        }
        _progress.Finish();
        if (!_error.empty()) {
            error = _error;
            return std::nullopt;
        }
        // Records arrive in whatever order the processes ran, so sorting is what makes the result
        // independent of their timing.
        std::ranges::sort(_records, [](const DayRecord& a, const DayRecord& b) {
            return a.player != b.player ? a.player < b.player : a.day < b.day;
        });
        return std::move(_records);
    }

private:
    bool Start(int player) {
        PlayerSimulation::Setup setup{.player = player,
                                      .days = _options.days,
                                      .seed = _options.seed,
                                      .profile = _profile,
                                      .settings = &_settings,
                                      .dataDir = _options.out / Simulator::kPlayersFolder / PlayerFolderName(player),
                                      .remoteConfig = _options.remoteConfig};
        int fds[2];
        if (::pipe(fds) != 0) {
            _error = fmt::format("cannot open a pipe: {}", std::strerror(errno));
            return false;
        }
        const pid_t pid = ::fork();
        if (pid < 0) {
            _error = fmt::format("cannot start a process: {}", std::strerror(errno));
            ::close(fds[0]);
            ::close(fds[1]);
            return false;
        }
        if (pid == 0) {
            ::close(fds[0]);
            // The fork copied the read ends of the other workers' pipes. Kept open here, they
            // would hide from those workers that the coordinator had gone.
            for (const auto& [other, worker] : _workers) ::close(worker.fd);
            PlayInWorker(setup, fds[1]);
        }
        ::close(fds[1]);
        // The parent has just closed its write end, so the child's exit leaves no writer and read
        // returns 0. Without that close, End would not be reached.
        _workers[pid] = {player, fds[0], {}, false};
        return true;
    }

    // After a failure the run is lost: the other players stop instead of playing their days out.
    void StopAll() {
        // Run calls this on every pass after an error; `stopped` limits it to one signal per
        // child. A pid in the map is not yet reaped, so it cannot have been given to another
        // process.
        for (auto& [pid, worker] : _workers) {
            if (!worker.stopped) ::kill(pid, SIGTERM);
            worker.stopped = true;
        }
    }

    // The pids are copied first because Read can erase a worker through End, which must not happen
    // while the map is being walked.
    void Wait() {
        std::vector<pollfd> polled;
        std::vector<pid_t> pids;
        for (const auto& [pid, worker] : _workers) {
            polled.push_back({worker.fd, POLLIN, 0});
            pids.push_back(pid);
        }
        if (polled.empty()) return;
        if (::poll(polled.data(), polled.size(), kPollMilliseconds) <= 0) return;
        for (std::size_t i = 0; i < polled.size(); ++i) {
            // Any event counts, not just POLLIN: a hang-up without data must also reach read,
            // which then reports the end.
            if (polled[i].revents != 0) Read(pids[i]);
        }
    }

    void Read(pid_t pid) {
        Worker& worker = _workers.at(pid);
        char buffer[8192];
        const ssize_t got = ::read(worker.fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) return;
        if (got > 0) {
            worker.pending.append(buffer, static_cast<std::size_t>(got));
            TakeLines(worker);
            return;
        }
        // End of file and read errors other than an interruption both finish the worker.
        End(pid);
    }

    // Takes the complete lines and leaves the rest for the next read: from "a\nb" it handles "a"
    // and keeps "b" pending.
    void TakeLines(Worker& worker) {
        std::size_t newline = 0;
        while ((newline = worker.pending.find('\n')) != std::string::npos) {
            const std::string line = worker.pending.substr(0, newline);
            worker.pending.erase(0, newline + 1);
            if (!line.empty() && line[0] == kFailureMark) {
                if (_error.empty()) _error = line.substr(1);
                continue;
            }
            std::optional<DayRecord> record = DayRecord::FromCsv(line);
            if (record) {
                _records.push_back(*record);
            } else if (_error.empty()) {
                _error = fmt::format("player {} told a day that cannot be read: '{}'", worker.player, line);
            }
        }
    }

    void End(pid_t pid) {
        // A copy, because the map entry is erased before the player's number is needed for the
        // message.
        const Worker worker = _workers.at(pid);
        ::close(worker.fd);
        _workers.erase(pid);
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        ++_playersDone;
        // A child killed by a signal is not WIFEXITED and so counts as failed, but the reason
        // already in _error is kept.
        const bool ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        if (!ok && _error.empty()) _error = fmt::format("player {} ended without telling why", worker.player);
    }

    const SimulateOptions& _options;
    const PlayerProfile& _profile;
    const SimulationSettings& _settings;
    ProgressLine& _progress;
    std::map<pid_t, Worker> _workers;
    std::vector<DayRecord> _records;
    std::string _error;
    int _next = 0;
    int _playersDone = 0;
};

}  // namespace

std::optional<std::vector<DayRecord>> Simulator::Play(const SimulateOptions& options, const PlayerProfile& profile,
                                                      const SimulationSettings& settings, ProgressLine& progress,
                                                      std::string& error) {
    return Coordinator(options, profile, settings, progress).Run(error);
}

}  // namespace app
