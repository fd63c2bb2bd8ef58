/*
 * Plays one simulated visit in a forked copy of the caller and brings the player's tally back as
 * JSON text over a pipe. Play drives it: it has the sound bank made, opens the pipe, forks, reads
 * the pipe to its end and only then reaps the child. The exit status is judged before the text, so
 * a tally from a game that ended badly is dropped. TallyJson and TallyFrom are the two ends of one
 * message and must keep the same keys. IsolateDevices changes the caller's own environment, so it
 * has to run before the visits it is meant for.
 */
#include "app/simulate/Visit.h"

#include "app/Autoplay.h"
#include "app/Options.h"
#include "app/PlaySession.h"
#include "content/sound/SoundBank.h"

#include <fmt/format.h>
#include <sys/wait.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>

namespace app {
namespace {

// A port where nothing listens: a request through it is refused at once.
constexpr const char* kNoInternetProxy = "http://127.0.0.1:9";

nlohmann::json TallyJson(const AutoplayTally& tally) {
    return {{"drops", tally.drops},
            {"videos", tally.videos},
            {"interstitials", tally.interstitials},
            {"dailyBonuses", tally.dailyBonuses},
            {"gifts", tally.gifts},
            {"coinsSessions", tally.coinsSessions},
            {"coinsOffline", tally.coinsOffline},
            {"coinsDailyBonus", tally.coinsDailyBonus},
            {"coinsVideos", tally.coinsVideos},
            {"coinsOther", tally.coinsOther},
            {"depthLevel", tally.depthLevel},
            {"toysLevel", tally.toysLevel},
            {"offlineLevel", tally.offlineLevel},
            {"balance", tally.balance}};
}

// A tally comes back whole or not at all. Parsing with exceptions off turns empty or cut text into
// a value that is not an object, and a missing key or a wrong type throws inside the try; both end
// as nullopt.
std::optional<AutoplayTally> TallyFrom(const std::string& text) {
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object()) return std::nullopt;
    try {
        AutoplayTally tally;
        tally.drops = json.at("drops");
        tally.videos = json.at("videos");
        tally.interstitials = json.at("interstitials");
        tally.dailyBonuses = json.at("dailyBonuses");
        tally.gifts = json.at("gifts");
        tally.coinsSessions = json.at("coinsSessions");
        tally.coinsOffline = json.at("coinsOffline");
        tally.coinsDailyBonus = json.at("coinsDailyBonus");
        tally.coinsVideos = json.at("coinsVideos");
        tally.coinsOther = json.at("coinsOther");
        tally.depthLevel = json.at("depthLevel");
        tally.toysLevel = json.at("toysLevel");
        tally.offlineLevel = json.at("offlineLevel");
        tally.balance = json.at("balance");
        return tally;
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
}

// One write may take only part of the text, so `done` keeps the place and the loop sends the rest.
// A signal that interrupts the call is not an error and the write is tried again.
void WriteAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t wrote = ::write(fd, text.data() + done, text.size() - done);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) return;  // the parent went away: nothing to tell
        done += static_cast<std::size_t>(wrote);
    }
}

// Reads until end of file, which comes once the last open copy of the write end is closed; the
// caller must close its own copy first or this waits forever. A read error also ends the loop,
// with the text received so far.
std::string ReadAll(int fd) {
    std::string text;
    char buffer[4096];
    while (true) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return text;
        text.append(buffer, static_cast<std::size_t>(got));
    }
}

// The game's clips, synthesised once in this process before its first visit starts: every visit is a
// copy of this process, so it finds them made and plays the same sounds without making them again.
std::shared_ptr<const engine::AudioClipLibrary> SoundBank() {
    static const std::shared_ptr<const engine::AudioClipLibrary> bank = [] {
        auto made = std::make_shared<engine::AudioClipLibrary>();
        content::BuildSoundBank(*made);
        return made;
    }();
    return bank;
}

Options VisitOptions(const Visit::Plan& plan) {
    Options options;
    options.headless = true;
    options.dataDir = plan.dataDir;
    options.seed = plan.gameSeed;
    options.now = plan.start;
    // The ad stand-in is local, so the videos and interstitials of an online game are played.
    options.network = NetworkMode::Online;
    options.region = plan.region;
    if (plan.remoteConfig) options.remoteConfig = *plan.remoteConfig;
    options.seconds = plan.capSeconds;
    options.autoplay = std::numeric_limits<int>::max();
    options.habits = plan.habits;
    options.soundBank = SoundBank();
    return options;
}

// Must not return: the child would go on inside Play as a second copy of the caller.
[[noreturn]] void PlayInChild(const Visit::Plan& plan, int fd) {
    int status = 1;
    try {
        const Options options = VisitOptions(plan);
        PlaySession session(options);
        status = session.Run();
        // Sent before EndProcess, the child's last act. Without a player nothing is written, and
        // the parent then gets empty text.
        if (const Autoplay* player = session.Player()) WriteAll(fd, TallyJson(player->Tally()).dump());
        ::close(fd);
        session.EndProcess(status);
    } catch (...) {
        // Leaves without running the exit handlers and static destructors copied from the parent.
        // The status of 1 makes Play report a failure.
        std::_Exit(1);
    }
}

// The status from waitpid packs several facts, so the macros must take it apart: a child that left
// by _Exit(1) reads "exit status 1", one killed by SIGKILL "signal 9".
std::string DescribeStatus(int status) {
    if (WIFEXITED(status)) return fmt::format("exit status {}", WEXITSTATUS(status));
    if (WIFSIGNALED(status)) return fmt::format("signal {}", WTERMSIG(status));
    return "an unknown end";
}

}  // namespace

void Visit::IsolateDevices() {
    ::setenv("TZ", "UTC", 1);
    for (const char* name : {"http_proxy", "https_proxy", "HTTPS_PROXY", "ALL_PROXY", "all_proxy"})
        ::setenv(name, kNoInternetProxy, 1);
    // These list hosts to be reached directly; an inherited value would let requests go around the
    // dead proxy.
    for (const char* name : {"no_proxy", "NO_PROXY"}) ::unsetenv(name);
}

std::optional<AutoplayTally> Visit::Play(const Plan& plan, std::string& error) {
    SoundBank();  // made here, so the visit's process is born with it
    int fds[2];
    if (::pipe(fds) != 0) {
        error = fmt::format("cannot open a pipe: {}", std::strerror(errno));
        return std::nullopt;
    }
    const pid_t pid = ::fork();
    if (pid < 0) {
        error = fmt::format("cannot start a process: {}", std::strerror(errno));
        ::close(fds[0]);
        ::close(fds[1]);
        return std::nullopt;
    }
    if (pid == 0) {
        ::close(fds[0]);
        PlayInChild(plan, fds[1]);
    }
    ::close(fds[1]);
    // Read before waiting: a child whose text overfills the pipe blocks until someone reads, and
    // waiting for it first would hang both processes.
    const std::string told = ReadAll(fds[0]);
    ::close(fds[0]);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    const std::string log = (plan.dataDir / PlaySession::kLogFileName).string();
    // WIFEXITED goes first, as WEXITSTATUS means something only for a child that exited by itself.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        error = fmt::format("the game ended with {} (see {})", DescribeStatus(status), log);
        return std::nullopt;
    }
    std::optional<AutoplayTally> tally = TallyFrom(told);
    if (!tally) error = fmt::format("the game told nothing of the visit (see {})", log);
    return tally;
}

}  // namespace app
