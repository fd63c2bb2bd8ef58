/*
 * Checks an address against the link policy, then either logs it or hands it to an external opener
 * program, depending on the mode. Open drives the whole path. The policy, mode, recorder and
 * program live in one shared state, so they must be set before the Open call they are meant for; a
 * detached thread later collects the opener's exit status.
 */
#include "platform/LinkOpener.h"

#include "engine/runtime/Log.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <thread>
#include <utility>

extern char** environ;

namespace platform {
namespace {

using engine::Log;

struct OpenerState {
    LinkPolicy policy;
    LinkOpener::Mode mode = LinkOpener::Mode::Record;
    LinkOpener::Recorder recorder;
    std::string program = "xdg-open";
};

OpenerState& State() {
    static OpenerState state;
    return state;
}

// Reaps the opener so it leaves no zombie, and reports an opener that gave up.
void AwaitOpener(pid_t pid, std::string program) {
    // waitpid blocks until the opener exits, so it runs on a thread of its own, which holds a copy
    // of the name and does not read the shared state.
    std::thread([pid, program = std::move(program)] {
        int status = 0;
        if (::waitpid(pid, &status, 0) == pid && (!WIFEXITED(status) || WEXITSTATUS(status) != 0))
            Log::Error(
                Log::Format("The link opener {0} could not open the link (status {1})", program, status));
    }).detach();
}

LinkOpener::Result Launch(const std::string& address) {
    const std::string& program = State().program;
    // argv takes non-const char pointers, hence the copies. No shell is involved here: the address
    // is passed to the opener as one argument, whatever characters it holds.
    std::string programArgument = program;
    std::string addressArgument = address;
    char* argv[] = {programArgument.data(), addressArgument.data(), nullptr};
    pid_t pid = 0;
    // A bare name such as xdg-open is searched for in PATH; a name with a slash is used as a path.
    // Both calls return the error number instead of setting errno.
    const int error = program.find('/') == std::string::npos
                          ? ::posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ)
                          : ::posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (error != 0) {
        Log::Error(Log::Format("Cannot open the link: the opener {0} did not start ({1})", program,
                               std::strerror(error)));
        return LinkOpener::Result::Failed;
    }
    AwaitOpener(pid, program);
    // Opened means the opener process started; a later failure shows only in the log.
    return LinkOpener::Result::Opened;
}

// A refused address is outside input: shown with anything unprintable replaced, so it cannot forge
// log lines.
std::string Printable(std::string_view text) {
    // A 250-byte address is shown as its first 200 bytes and "..."; each byte of a non-ASCII
    // character becomes its own '?'.
    std::string shown(text.substr(0, 200));
    for (char& c : shown)
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7f) c = '?';
    return text.size() > shown.size() ? shown + "..." : shown;
}

}  // namespace

void LinkOpener::SetPolicy(LinkPolicy policy) {
    State().policy = std::move(policy);
}
const LinkPolicy& LinkOpener::Policy() {
    return State().policy;
}
void LinkOpener::SetMode(Mode mode) {
    State().mode = mode;
}
LinkOpener::Mode LinkOpener::CurrentMode() {
    return State().mode;
}
void LinkOpener::SetRecorder(Recorder recorder) {
    State().recorder = std::move(recorder);
}
void LinkOpener::SetOpenerProgram(std::string program) {
    State().program = std::move(program);
}

LinkOpener::Result LinkOpener::Open(std::string_view address) {
    const ResolvedLink resolved = ResolveLink(address, State().policy);
    if (!resolved.address) {
        Log::Error(
            Log::Format("Refused to open the link \"{0}\": {1}", Printable(address), resolved.refusal));
        return Result::Refused;
    }
    const std::string& target = *resolved.address;
    // Runs in both modes, before any launch, and gets the resolved address; a refused one has
    // already returned.
    if (State().recorder) State().recorder(target);
    if (State().mode == Mode::Record) {
        Log::Info(Log::Format("Link request (not opened in this run): {0}", target));
        return Result::Recorded;
    }
    Log::Info(Log::Format("Opening the link {0}", target));
    return Launch(target);
}

void LinkOpener::Reset() {
    State() = OpenerState{};
}

}  // namespace platform
