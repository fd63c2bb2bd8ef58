/*
 * Turns the arguments after "simulate" into options, a request for help or an error message. A
 * Reader walks the arguments once: Read takes an option name, ReadOption picks its handling, and
 * Next fetches its values and moves the shared index past them. The helpers return an empty string
 * for success, and the first message ends the walk. Which options are required is decided after
 * the walk, because that depends on whether --compare was given.
 */
#include "app/simulate/SimulateCommandLine.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <string_view>
#include <system_error>

namespace app {
namespace {

// The usage text repeats the limits for players and days by hand, so a change here needs one
// there.
constexpr int kMaxPlayers = 100000;
constexpr int kMaxDays = 3650;
constexpr int kMaxJobs = 1024;
// An option listed here without a branch of its own in ReadOption would be taken for
// --remote-config, the last case there.
constexpr std::array<std::string_view, 8> kOptions{"--players", "--days",    "--seed",          "--jobs",
                                                   "--out",     "--profile", "--remote-config", "--compare"};

// Accepts plain digits over the full length of the text: for --players, "5x", "+5" and "0" all
// give the message.
template <class Integer>
std::string ReadInteger(std::string_view name, std::string_view text, Integer min, Integer max, Integer& value) {
    const char* end = text.data() + text.size();
    // A number too large for Integer sets `error` and leaves `value` unchanged, so the range test
    // alone would not notice it.
    auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end || value < min || value > max) {
        return fmt::format("option '{}' expects a whole number from {} to {}, got '{}'", name, min, max, text);
    }
    return {};
}

std::string CheckFile(std::string_view name, std::string_view value) {
    std::error_code ec;
    // With an error code passed in, a path that cannot be examined is reported as missing instead
    // of throwing.
    if (!std::filesystem::is_regular_file(value, ec))
        return fmt::format("option '{}': file '{}' does not exist", name, value);
    return {};
}

std::string CheckFolder(std::string_view name, std::string_view value) {
    std::error_code ec;
    if (!std::filesystem::is_directory(value, ec))
        return fmt::format("option '{}': folder '{}' does not exist", name, value);
    return {};
}

// Good for one Read: the result is built up in a member and moved out at the end.
class Reader {
public:
    // The default goes in before any argument is read, so --jobs simply replaces it.
    Reader(std::span<const std::string> args, int defaultJobs) : _args(args) { _result.options.jobs = defaultJobs; }

    SimulateCommandLine::Result Read() {
        bool players = false;
        bool days = false;
        // The index is a member because Next advances it too; the loop's own step then lands on
        // the next option name.
        for (_index = 0; _index < _args.size(); ++_index) {
            const std::string_view arg = _args[_index];
            // Help discards the options read so far, but a mistake earlier on the line has already
            // ended the walk with its error.
            if (arg == "--help" || arg == "-h") return {SimulateCommandLine::Action::Help, {}, {}};
            std::string error = ReadOption(arg, players, days);
            if (!error.empty()) return {SimulateCommandLine::Action::Error, {}, std::move(error)};
        }
        // A comparison plays nobody, so it needs neither number; if they are given anyway, their
        // ranges are still checked.
        if (!_result.options.compareA) {
            if (!players) return Fail("option '--players' is needed: how many players to simulate");
            if (!days) return Fail("option '--days' is needed: how many days each player plays");
        }
        return std::move(_result);
    }

private:
    SimulateCommandLine::Result Fail(std::string error) { return {SimulateCommandLine::Action::Error, {}, error}; }

    std::string ReadOption(std::string_view arg, bool& players, bool& days) {
        SimulateOptions& o = _result.options;
        // Unknown names are refused before a value is asked for, so a misspelt last option is
        // called unknown and not short of a value.
        if (std::ranges::find(kOptions, arg) == kOptions.end())
            return fmt::format("unknown option '{}' (see zentrik simulate --help)", arg);
        std::string_view value;
        // The one option with two values: for "--compare runs/a runs/b" Next runs twice, and each
        // folder is checked before the next is fetched.
        if (arg == "--compare") {
            if (std::string error = Next(arg, value); !error.empty()) return error;
            if (std::string error = CheckFolder(arg, value); !error.empty()) return error;
            o.compareA = std::filesystem::path(value);
            if (std::string error = Next(arg, value); !error.empty()) return error;
            if (std::string error = CheckFolder(arg, value); !error.empty()) return error;
            o.compareB = std::filesystem::path(value);
            return {};
        }
        if (std::string error = Next(arg, value); !error.empty()) return error;
        if (arg == "--players") {
            // Set before the number is checked, which does no harm: a wrong number returns a
            // message and Read stops before looking at the flag.
            players = true;
            return ReadInteger(arg, value, 1, kMaxPlayers, o.players);
        }
        if (arg == "--days") {
            days = true;
            return ReadInteger(arg, value, 1, kMaxDays, o.days);
        }
        if (arg == "--jobs") return ReadInteger(arg, value, 1, kMaxJobs, o.jobs);
        // The type is spelled out because 0 and UINT64_MAX have different types, and the compiler
        // could not deduce one Integer from them.
        if (arg == "--seed") return ReadInteger<std::uint64_t>(arg, value, 0, UINT64_MAX, o.seed);
        if (arg == "--out") {
            o.out = std::filesystem::path(value);
            // Lets a comparison tell a folder the user chose from the default, in whose place it
            // uses the second run's folder.
            o.outGiven = true;
            return {};
        }
        if (arg == "--profile") {
            // Stored before the check; if the file is missing, the error result carries empty
            // options and this value is dropped.
            o.profile = std::filesystem::path(value);
            return CheckFile(arg, value);
        }
        o.remoteConfig = std::filesystem::path(value);  // --remote-config
        return CheckFile(arg, value);
    }

    // The value after option `arg`.
    std::string Next(std::string_view arg, std::string_view& value) {
        // An empty argument counts as missing, so `--out ""` is refused.
        if (_index + 1 >= _args.size() || _args[_index + 1].empty())
            return fmt::format("option '{}' needs a value", arg);
        value = _args[++_index];
        return {};
    }

    // Views the caller's strings, which must outlive the Reader; the paths and numbers put in the
    // result are copies.
    std::span<const std::string> _args;
    std::size_t _index = 0;
    SimulateCommandLine::Result _result;
};

}  // namespace

// Each call uses a fresh Reader, so nothing carries over from one parse to another.
SimulateCommandLine::Result SimulateCommandLine::Parse(std::span<const std::string> args, int defaultJobs) {
    return Reader(args, defaultJobs).Read();
}

std::string SimulateCommandLine::Usage() {
    return "usage:\n"
           "  zentrik simulate --players N --days D [--seed S] [--profile FILE] [--remote-config FILE]\n"
           "                   [--out DIR] [--jobs J]\n"
           "      plays N players for D days each through the real game, headless on simulated time,\n"
           "      J players at a time (default: the machine's cores), each in its own data folder under\n"
           "      DIR/players; writes DIR/players.csv, DIR/summary.csv and DIR/summary.png\n"
           "  zentrik simulate --compare DIR_A DIR_B [--out DIR]\n"
           "      writes the difference of two runs' summaries (compare.csv) and a chart of both\n"
           "      (compare.png) into DIR (default DIR_B)\n"
           "options:\n"
           "  --players N          players to simulate (1 to 100000)\n"
           "  --days D             days each player plays (1 to 3650)\n"
           "  --seed S             seed of every draw of the run (default 1): the same seed, the same tables\n"
           "  --profile FILE       the players' habits (JSON); fields left out keep the default profile\n"
           "  --remote-config FILE JSON object of remote values served to every player\n"
           "  --out DIR            output folder (default ./simulation)\n"
           "  --jobs J             players played at the same time\n";
}

}  // namespace app
