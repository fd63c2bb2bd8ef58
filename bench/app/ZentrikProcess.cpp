/*
 * Runs the game binary once and times it from outside by watching what it prints. Run starts it
 * with both output streams on one pipe, reads that line by line, notes the clock at each of the
 * two marks and sends SIGINT at the first. When the output ends, wait4 collects the exit status
 * and the peak memory together. Failures come back as text in `problem`.
 */
#include "ZentrikProcess.h"

#include <fmt/format.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

extern char** environ;

namespace bench {
namespace {

using Clock = std::chrono::steady_clock;

// Lines the binary logs at the two marks.
constexpr std::string_view kInteractiveMark = "First interactive frame";
constexpr std::string_view kLastFrameMark = "Played ";
// Simulated seconds after which a run that never became interactive gives up by itself.
constexpr const char* kSecondsCap = "600";

double SecondsBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

}  // namespace

ProcessFigures ZentrikProcess::Run(const std::filesystem::path& dataDir) {
    ProcessFigures figures;
    int output[2];
    if (pipe(output) != 0) {
        figures.problem = "no pipe";
        return figures;
    }
    std::string dir = dataDir.string();
    std::vector<std::string> args = {
        ZENTRIK_BINARY,         "--headless", "--network", "offline",   "--seed",     "1", "--now",
        "2026-12-22T10:00:00Z", "--seconds",  kSecondsCap, "--verbose", "--data-dir", dir};
    // These pointers lead into the strings of `args`, which must stay unchanged until the spawn;
    // the null pointer marks the end of the list.
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, output[0]);

    // Taken before the spawn, so that the cost of creating the process counts as boot time.
    Clock::time_point started = Clock::now();
    pid_t pid = 0;
    int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's copy of the write end has to go, or getline would never see the end of the
    // output.
    close(output[1]);
    if (spawned != 0) {
        close(output[0]);
        figures.problem = fmt::format("cannot start {}", ZENTRIK_BINARY);
        return figures;
    }

    FILE* lines = fdopen(output[0], "r");
    char* line = nullptr;
    size_t capacity = 0;
    bool interactive = false;
    Clock::time_point lastFrame{};
    while (getline(&line, &capacity, lines) >= 0) {
        std::string_view text(line);
        if (!interactive && text.find(kInteractiveMark) != std::string_view::npos) {
            figures.bootSeconds = SecondsBetween(started, Clock::now());
            interactive = true;
            // The clock was read just above, so the signal is not part of the boot time. Reading
            // goes on, since the last-frame mark is still to come.
            kill(pid, SIGINT);
        } else if (lastFrame == Clock::time_point{} && text.find(kLastFrameMark) != std::string_view::npos) {
            lastFrame = Clock::now();
        }
    }
    std::free(line);
    fclose(lines);

    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    Clock::time_point ended = Clock::now();
    figures.maxResidentMegabytes = static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
    if (lastFrame != Clock::time_point{}) figures.exitSeconds = SecondsBetween(lastFrame, ended);
    // The earliest thing that went wrong is the one named: a run that missed both marks is
    // reported as never interactive.
    if (!interactive)
        figures.problem = "the game never became interactive";
    else if (lastFrame == Clock::time_point{})
        figures.problem = "the game never gave its account of the frames";
    else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        figures.problem = "the game did not end well";
    return figures;
}

}  // namespace bench
