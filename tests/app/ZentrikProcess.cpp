/*
 * Starts the program as a child process with a controlled environment, waits for it and hands back
 * its exit status and output. Standard output and error go to two files in the working directory,
 * which are read once the child has ended, so a talkative child cannot block on a full pipe. Each
 * run truncates those files, so two runs must not share a working directory at the same time. A
 * failure to start or wait throws, while a failing child is an ordinary result.
 */
#include "tests/app/ZentrikProcess.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string_view>

// POSIX leaves it to the program to declare this variable.
extern char** environ;

namespace app::test {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string ReadAll(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The test's environment with XDG_DATA_HOME replaced and no display, so no test opens a window; a
// video driver forced by an in-process window test would stand in for a display. The locale is the
// plain C one, so the region (and with it the consent window) never depends on the machine.
std::vector<std::string> Environment(const fs::path& dataHome) {
    // Each prefix includes the '=' and is matched from the start of the entry, so "DISPLAY=" does
    // not cover WAYLAND_DISPLAY, which needs its own entry.
    constexpr std::string_view kDropped[] = {"XDG_DATA_HOME=",   "DISPLAY=", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER=",
                                             "LC_ALL=",          "LANG=",    "LC_MESSAGES="};
    std::vector<std::string> variables;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        std::string_view variable(*entry);
        bool dropped = false;
        for (std::string_view prefix : kDropped) dropped = dropped || variable.starts_with(prefix);
        if (!dropped) variables.emplace_back(variable);
    }
    variables.push_back("XDG_DATA_HOME=" + dataHome.string());
    variables.push_back("LANG=C.UTF-8");
    return variables;
}

// The pointers borrow the strings' own buffers, so `strings` must outlive them and stay unchanged.
// The null at the end is how posix_spawn finds the end of a list.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (std::string& text : strings) pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

// For calls that return their error number, as the posix_spawn family does; waitpid sets errno
// instead, which its caller passes in.
void Check(int error, const char* what) {
    if (error != 0) throw std::runtime_error(std::string(what) + ": " + std::strerror(error));
}

}  // namespace

fs::path ZentrikProcess::Binary() {
    // A variable that is set but empty counts as not set.
    if (const char* dir = std::getenv("ZENTRIK_BINARY_DIR"); dir != nullptr && dir[0] != '\0') {
        return fs::path(dir) / "app" / "zentrik";
    }
    return ZENTRIK_BUILT_BINARY;
}

ZentrikProcess::Result ZentrikProcess::Run(const std::vector<std::string>& args, const fs::path& workDir,
                                           const std::vector<std::string>& environment) {
    fs::path outPath = workDir / "zentrik.stdout";
    fs::path errPath = workDir / "zentrik.stderr";
    std::vector<std::string> argv{Binary().string()};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<std::string> env = Environment(workDir / "xdg-data");
    for (const std::string& variable : environment) {
        // The name keeps its '=', so "DISPLAY=:4242" gives "DISPLAY=" and removes only that
        // variable. The old entry goes before the new one is added, which leaves one value per
        // name.
        const std::string name = variable.substr(0, variable.find('=') + 1);
        std::erase_if(env, [&name](const std::string& kept) { return kept.starts_with(name); });
        env.push_back(variable);
    }

    posix_spawn_file_actions_t actions;
    Check(posix_spawn_file_actions_init(&actions), "posix_spawn_file_actions_init");
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    // The actions run in the order they were added. The output files are opened before the change
    // of folder, so a relative `workDir` is still resolved from the test's own folder.
    posix_spawn_file_actions_addchdir_np(&actions, workDir.c_str());
    pid_t pid = 0;
    int spawned =
        posix_spawn(&pid, argv[0].c_str(), &actions, nullptr, Pointers(argv).data(), Pointers(env).data());
    // Released before the check, because Check may throw.
    posix_spawn_file_actions_destroy(&actions);
    Check(spawned, ("cannot start " + argv[0]).c_str());

    int wait = 0;
    while (waitpid(pid, &wait, 0) < 0) {
        // A signal that interrupts the wait is no failure, so the loop waits again.
        if (errno != EINTR) Check(errno, "waitpid");
    }
    Result result;
    // A child killed by signal 11 gives 128 + 11 = 139, as a shell would report it.
    result.status = WIFEXITED(wait) ? WEXITSTATUS(wait) : 128 + WTERMSIG(wait);
    result.out = ReadAll(outPath);
    result.err = ReadAll(errPath);
    return result;
}

}  // namespace app::test
