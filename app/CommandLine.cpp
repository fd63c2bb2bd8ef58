/*
 * Turns the command line into Options, a request for help or version, or one error message.
 * ArgumentReader walks the words in order, looks each option up in `kOptions` and hands its value
 * to the row's `apply` function, which checks it and stores it. A Problem travels back as text,
 * gets the option's name put in front, and ends the reading at once; the result then carries
 * default options. Whether the options suit `state` is checked after the last word, since `state`
 * may follow them. Usage prints the same table, so a new row appears in the help as well.
 */
#include "app/CommandLine.h"

#include "platform/CurlLibrary.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string_view>
#include <system_error>
#include <vector>

#ifndef ZENTRIK_VERSION
#error "ZENTRIK_VERSION must be defined by the build"
#endif

namespace app {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::system_clock;

// What is wrong with an option's value, without the option's name; empty when the value is fine.
using Problem = std::string;

constexpr int kMinWindowSide = 100;
constexpr int kMaxWindowSide = 8192;
// The clock's epoch year, so an accepted time is never negative.
constexpr int kMinYear = 1970;
constexpr int kMaxYear = 2199;  // keeps nanosecond clock readings far from overflow

// Accepts the text only if the number fills all of it: "12" passes, while "12a", " 12", "+12" and
// an empty text give invalid_argument. A number too big for the type gives result_out_of_range,
// which callers use for a clearer message. `value` is set only when from_chars succeeds, so check
// the result before using it.
template <class Integer>
std::errc ParseInteger(std::string_view text, Integer& value) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec == std::errc() && ptr != end) return std::errc::invalid_argument;
    return ec;
}

Problem ApplySeed(std::string_view value, Options& options) {
    std::uint64_t seed = 0;
    std::errc ec = ParseInteger(value, seed);
    // 18446744073709551616, one above the maximum, lands here; "-1" does not, as from_chars takes
    // no minus sign for an unsigned type.
    if (ec == std::errc::result_out_of_range) {
        return fmt::format("{} is too large (at most {})", value, std::numeric_limits<std::uint64_t>::max());
    }
    if (ec != std::errc()) return fmt::format("expects a non-negative integer, got '{}'", value);
    options.seed = seed;
    return {};
}

// Reads exactly `count` digits at `pos`, moving past them.
bool ReadDigits(std::string_view text, std::size_t& pos, std::size_t count, int& value) {
    // Tested before any character is read, so a short text fails without reading past its end.
    // `pos` moves only on success.
    if (pos + count > text.size()) return false;
    value = 0;
    for (std::size_t i = 0; i < count; ++i) {
        char c = text[pos + i];
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    pos += count;
    return true;
}

// `accepted` is a set of characters, any one of which will do, not a word to match.
bool ReadChar(std::string_view text, std::size_t& pos, std::string_view accepted) {
    if (pos >= text.size() || accepted.find(text[pos]) == std::string_view::npos) return false;
    ++pos;
    return true;
}

// Optional ".ddd": digits past nanoseconds are dropped.
bool ReadFraction(std::string_view text, std::size_t& pos, std::chrono::nanoseconds& fraction) {
    if (!ReadChar(text, pos, ".")) return true;
    std::int64_t nanos = 0;
    int digits = 0;
    for (; pos < text.size() && text[pos] >= '0' && text[pos] <= '9'; ++pos, ++digits) {
        // Only the first nine digits count, which also keeps `nanos` from overflowing on a long
        // fraction; the loop still moves `pos` past the rest, so that the zone is found after
        // them.
        if (digits < 9) nanos = nanos * 10 + (text[pos] - '0');
    }
    // Scales short fractions up to nanoseconds: ".5" has one digit, so 5 is multiplied by ten
    // eight times and gives 500000000.
    for (int i = digits; i < 9; ++i) nanos *= 10;
    fraction = std::chrono::nanoseconds(nanos);
    // A dot without digits is refused.
    return digits > 0;
}

// Holds the fields as written, unchecked: month 13 or hour 99 can stand here until CheckRanges has
// looked at them.
struct DateTime {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    std::chrono::nanoseconds fraction{0};
};

// "YYYY-MM-DDTHH:MM:SS[.fff]"; `pos` ends where the zone begins.
bool ReadDateTime(std::string_view text, std::size_t& pos, DateTime& out) {
    return ReadDigits(text, pos, 4, out.year) && ReadChar(text, pos, "-") &&
           ReadDigits(text, pos, 2, out.month) && ReadChar(text, pos, "-") &&
           ReadDigits(text, pos, 2, out.day) && ReadChar(text, pos, "Tt") &&
           ReadDigits(text, pos, 2, out.hour) && ReadChar(text, pos, ":") &&
           ReadDigits(text, pos, 2, out.minute) && ReadChar(text, pos, ":") &&
           ReadDigits(text, pos, 2, out.second) && ReadFraction(text, pos, out.fraction);
}

// Checks the form only, not the hours and minutes. It serves the error message: "+02:00" is a
// zone, but not UTC, while "+0200" counts as no zone at all.
bool IsOffset(std::string_view zone) {
    std::size_t pos = 0;
    int hours = 0, minutes = 0;
    return ReadChar(zone, pos, "+-") && ReadDigits(zone, pos, 2, hours) && ReadChar(zone, pos, ":") &&
           ReadDigits(zone, pos, 2, minutes) && pos == zone.size();
}

// The year is checked first, then the calendar date, which knows leap years: 2026-02-29 is
// refused. Second 60 is refused too, so a leap second cannot be given.
Problem CheckRanges(const DateTime& t, const std::chrono::year_month_day& date) {
    if (t.year < kMinYear || t.year > kMaxYear) {
        return fmt::format("year {} is out of range ({} to {})", t.year, kMinYear, kMaxYear);
    }
    if (!date.ok()) return fmt::format("{:04}-{:02}-{:02} is not a date", t.year, t.month, t.day);
    if (t.hour > 23 || t.minute > 59 || t.second > 59) {
        return fmt::format("{:02}:{:02}:{:02} is not a time of day", t.hour, t.minute, t.second);
    }
    return {};
}

// Parses, then insists on a UTC zone, then checks the ranges, so each kind of mistake gets its own
// message. Nothing is stored unless all three pass.
Problem ApplyNow(std::string_view value, Options& options) {
    DateTime t;
    std::size_t pos = 0;
    if (!ReadDateTime(value, pos, t)) {
        return fmt::format("expects a UTC date-time such as 2026-12-22T10:00:00Z, got '{}'", value);
    }
    std::string_view zone = value.substr(pos);
    bool utc = zone == "Z" || zone == "z" || zone == "+00:00" || zone == "-00:00";
    if (!utc && IsOffset(zone)) return fmt::format("must be in UTC: end it with Z or +00:00, not {}", zone);
    if (!utc) return fmt::format("'{}' needs a time zone at its end: Z or +00:00", value);
    std::chrono::year_month_day date{std::chrono::year(t.year),
                                     std::chrono::month(static_cast<unsigned>(t.month)),
                                     std::chrono::day(static_cast<unsigned>(t.day))};
    // Has to come before the conversion below: `sys_days` gives no dependable result for a month
    // or day that does not exist.
    if (Problem problem = CheckRanges(t, date); !problem.empty()) return problem;
    auto sinceEpoch = std::chrono::sys_days(date).time_since_epoch() + std::chrono::hours(t.hour) +
                      std::chrono::minutes(t.minute) + std::chrono::seconds(t.second) + t.fraction;
    // The sum is in nanoseconds and is cut to the system clock's own tick, which may be coarser.
    // 1970-01-02T00:00:01.5Z becomes 86401.5 seconds after the epoch.
    options.now = Clock::time_point(std::chrono::duration_cast<Clock::duration>(sinceEpoch));
    return {};
}

Problem ApplyNetwork(std::string_view value, Options& options) {
    if (value == "auto") {
        options.network = NetworkMode::Auto;
    } else if (value == "online") {
        options.network = NetworkMode::Online;
    } else if (value == "offline") {
        options.network = NetworkMode::Offline;
    } else {
        return fmt::format("expects auto, online or offline, got '{}'", value);
    }
    return {};
}

Problem ApplyRegion(std::string_view value, Options& options) {
    // Taken as unsigned char because `std::isalpha` is undefined for negative values, which bytes
    // outside ASCII can be. The code is stored in the case it was typed in.
    const bool letters = value.size() == 2 && std::ranges::all_of(value, [](unsigned char c) { return std::isalpha(c); });
    if (!letters) return fmt::format("expects a two-letter region code such as DE or US, got '{}'", value);
    options.region = std::string(value);
    return {};
}

Problem ApplySeconds(std::string_view value, Options& options) {
    double seconds = 0.0;
    const char* end = value.data() + value.size();
    auto [ptr, ec] = std::from_chars(value.data(), end, seconds);
    // from_chars also reads "inf" and "nan", hence the finiteness test; NaN would slip past `<=
    // 0.0`, since comparisons with it are false.
    if (ec != std::errc() || ptr != end || !std::isfinite(seconds) || seconds <= 0.0) {
        return fmt::format("expects a positive number of seconds, got '{}'", value);
    }
    options.seconds = seconds;
    return {};
}

Problem ApplyAutoplay(std::string_view value, Options& options) {
    int sessions = 0;
    std::errc ec = ParseInteger(value, sessions);
    // A huge negative number is out of range as well, but "too large" would mislead, so it falls
    // through to the message about a positive number.
    if (ec == std::errc::result_out_of_range && !value.starts_with('-')) {
        return fmt::format("{} is too large (at most {})", value, std::numeric_limits<int>::max());
    }
    if (ec != std::errc() || sessions <= 0) {
        return fmt::format("expects a positive number of sessions, got '{}'", value);
    }
    options.autoplay = sessions;
    return {};
}

// Writes `side` even when the number is outside the limits, so the caller must not use it if a
// problem comes back. A number too long for an int is reported as out of range too.
Problem CheckWindowSide(std::string_view name, std::string_view text, int& side) {
    if (ParseInteger(text, side) != std::errc() || side < kMinWindowSide || side > kMaxWindowSide) {
        return fmt::format("{} '{}' is out of range ({} to {} pixels)", name, text, kMinWindowSide,
                           kMaxWindowSide);
    }
    return {};
}

// Splits at the single x, in either case. For "540x960" the x is at 3, giving 540 and 960; "x960",
// "540x" and "5x4x0" are refused. The digits-only test keeps out signs and spaces, and the window
// is stored only when both sides are fine.
Problem ApplyWindow(std::string_view value, Options& options) {
    std::size_t x = value.find_first_of("xX");
    bool digitsOnly = value.find_first_not_of("0123456789xX") == std::string_view::npos;
    bool oneX = x != std::string_view::npos && value.find_first_of("xX", x + 1) == std::string_view::npos;
    if (!oneX || x == 0 || x + 1 == value.size() || !digitsOnly) {
        return fmt::format("expects WIDTHxHEIGHT such as 540x960, got '{}'", value);
    }
    WindowSize size;
    if (Problem problem = CheckWindowSide("width", value.substr(0, x), size.width); !problem.empty())
        return problem;
    if (Problem problem = CheckWindowSide("height", value.substr(x + 1), size.height); !problem.empty()) {
        return problem;
    }
    options.window = size;
    return {};
}

// A folder that does not exist yet is accepted; only something else in its place is refused. The
// error_code overloads keep a failed file system query from throwing.
Problem ApplyDataDir(std::string_view value, Options& options) {
    fs::path path(value);
    std::error_code ec;
    if (fs::exists(path, ec) && !fs::is_directory(path, ec)) {
        return fmt::format("'{}' exists and is not a folder", value);
    }
    options.dataDir = path;
    return {};
}

Problem CheckInputFile(std::string_view value) {
    std::error_code ec;
    // If the path cannot be queried, the status is unknown and `exists` is false, so such a file
    // is reported as not existing.
    fs::file_status status = fs::status(fs::path(value), ec);
    if (!fs::exists(status)) return fmt::format("file '{}' does not exist", value);
    if (fs::is_directory(status)) return fmt::format("'{}' is a folder, not a file", value);
    return {};
}

// The file may exist or not; only a folder is refused here, before the run, rather than when the
// output is written.
Problem CheckOutputFile(std::string_view value) {
    std::error_code ec;
    if (fs::is_directory(fs::path(value), ec)) return fmt::format("'{}' is a folder, not a file", value);
    return {};
}

// The lower-case scheme of a value written as "scheme://..."; empty when it is not written so.
std::string SchemeOf(std::string_view value) {
    const std::size_t end = value.find("://");
    if (end == std::string_view::npos || end == 0 || !std::isalpha(static_cast<unsigned char>(value[0])))
        return {};
    std::string scheme(value.substr(0, end));
    for (char& c : scheme) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return {};
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return scheme;
}

// Parsed by curl, as the request will be, so an address it would refuse is refused here already.
Problem CheckAddress(std::string_view value) {
    const platform::CurlLibrary* curl = platform::CurlLibrary::Get();
    if (curl == nullptr)
        return fmt::format("'{}' cannot be checked: {}", value, platform::CurlLibrary::Problem());
    CURLU* url = curl->curl_url();
    if (url == nullptr) return "cannot be read as an address (out of memory)";
    // Curl needs a terminated string, which a string_view does not promise, so the value is
    // copied; the copy lives until the call returns.
    const CURLUcode code = curl->curl_url_set(url, CURLUPART_URL, std::string(value).c_str(), 0);
    // Freed before the result is looked at, so both ways out release the handle; the error text
    // depends only on `code`.
    curl->curl_url_cleanup(url);
    if (code != CURLUE_OK)
        return fmt::format("'{}' is not a valid address: {}", value, curl->curl_url_strerror(code));
    return {};
}

Problem ApplyRemoteConfig(std::string_view value, Options& options) {
    const std::string scheme = SchemeOf(value);
    if (scheme == "http" || scheme == "https") {
        if (Problem problem = CheckAddress(value); !problem.empty()) return problem;
        options.remoteConfig = sdk::BackendRemoteConfig::FetchUrl{std::string(value)};
        return {};
    }
    if (!scheme.empty()) {
        return fmt::format("'{}' uses {}://; only http:// and https:// addresses are fetched", value, scheme);
    }
    if (Problem problem = CheckInputFile(value); !problem.empty()) return problem;
    options.remoteConfig = fs::path(value);
    return {};
}

Problem ApplyAds(std::string_view value, Options& options) {
    if (Problem problem = CheckInputFile(value); !problem.empty()) return problem;
    std::string error;
    options.ads = sdk::AdScenario::Load(fs::path(value), &error);
    // A scenario that fails to load leaves `options.ads` empty, and the loader's own message
    // becomes the problem.
    return options.ads ? Problem{} : error;
}

Problem ApplyScript(std::string_view value, Options& options) {
    fs::path path(value);
    engine::InputScript::ParseResult parsed = engine::InputScript::Load(path);
    // A positive line number means that the script was read but a line in it is wrong, so the
    // file's name is put in front; other errors are passed on as they are.
    if (!parsed.Ok() && parsed.errorLine > 0) return fmt::format("{}: {}", value, parsed.error);
    if (!parsed.Ok()) return parsed.error;
    options.scriptPath = path;
    options.script = std::move(parsed.script);
    return {};
}

Problem ApplyScreenshot(std::string_view value, Options& options) {
    if (Problem problem = CheckOutputFile(value); !problem.empty()) return problem;
    options.screenshot = fs::path(value);
    return {};
}

Problem ApplyDump(std::string_view value, Options& options) {
    if (Problem problem = CheckOutputFile(value); !problem.empty()) return problem;
    options.dump = fs::path(value);
    return {};
}

Problem ApplyHeadless(std::string_view, Options& options) {
    options.headless = true;
    return {};
}

Problem ApplyVerbose(std::string_view, Options& options) {
    options.verbose = true;
    return {};
}

// One row for each option. An empty `value` makes it a flag, and a null `apply` makes it a request
// that ends the reading with `action`, so such a row needs an action other than Run.
struct OptionSpec {
    std::string_view name;
    std::string_view value;  // the value's placeholder in the usage; empty for a flag
    std::string_view help;
    bool withState;  // also allowed with the `state` sub-command
    // Checks and stores the value; null for --help and --version, which are requests, not settings.
    Problem (*apply)(std::string_view value, Options& options);
    CommandLine::Action action = CommandLine::Action::Run;
};

// The order here is the order in the help. Rows are told apart by their address, as FindOption
// returns pointers into this table and `_given` keeps them.
constexpr OptionSpec kOptions[] = {
    {"--headless", "", "play without a window, on simulated time", false, ApplyHeadless},
    {"--data-dir", "DIR", "saves, logs, caches and events.jsonl", true, ApplyDataDir},
    {"--seed", "N", "seed of the shared random generator (0 to 2^64-1)", false, ApplySeed},
    {"--now", "ISO-8601", "UTC time the device clock shows at start, e.g. 2026-12-22T10:00:00Z", false,
     ApplyNow},
    {"--network", "auto|online|offline", "real pings and reachability (auto), or a forced verdict", false,
     ApplyNetwork},
    {"--region", "CC", "the device's region (two letters) instead of the one of the system's locale", false,
     ApplyRegion},
    {"--remote-config", "FILE|URL",
     "JSON object of remote values served as the fetched set: a file, or an http(s) address", false,
     ApplyRemoteConfig},
    {"--ads", "FILE", "ad stand-in scenario (JSON): fill rate, latency, revenue, ad length, failures", false,
     ApplyAds},
    {"--script", "FILE", "timed input, one command a line (below)", false, ApplyScript},
    {"--seconds", "S", "stop after S seconds of unscaled time, quitting as the application does", false,
     ApplySeconds},
    {"--autoplay", "N", "a built-in player plays N sessions, then quits", false, ApplyAutoplay},
    {"--screenshot", "FILE", "PNG of the last frame", false, ApplyScreenshot},
    {"--dump", "FILE", "JSON of the scene at exit", false, ApplyDump},
    {"--window", "WxH", "window size in pixels (default 540x960)", false, ApplyWindow},
    {"--verbose", "", "debug log lines", true, ApplyVerbose},
    {"--help", "", "print this help and exit", true, nullptr, CommandLine::Action::Help},
    {"--version", "", "print the version and exit", true, nullptr, CommandLine::Action::Version},
};

// Names have to match in full; `-h` is the one short form.
const OptionSpec* FindOption(std::string_view name) {
    if (name == "-h") name = "--help";
    for (const OptionSpec& spec : kOptions) {
        if (spec.name == name) return &spec;
    }
    return nullptr;
}

CommandLine::Result Failure(std::string message) {
    return {CommandLine::Action::Error, {}, std::move(message)};
}

// Walks the arguments in order; remembers which options were given so `state` can refuse the others.
class ArgumentReader {
public:
    // Keeps only a view, so the strings have to outlive the reader.
    explicit ArgumentReader(std::span<const std::string> args) : _args(args) {}

    // Help and version end the reading where they stand: "--help --seed x" prints the help, while
    // "--seed x --help" reports the bad seed. For the same reason they are never weighed against
    // `state`.
    CommandLine::Result Read() {
        for (_index = 0; _index < _args.size(); ++_index) {
            std::string_view arg = _args[_index];
            if (!arg.starts_with('-')) {
                if (std::string error = ReadSubcommand(arg); !error.empty()) return Failure(error);
                continue;
            }
            std::optional<CommandLine::Action> done;
            if (std::string error = ReadOption(arg, done); !error.empty()) return Failure(error);
            if (done) return {*done, {}, {}};
        }
        if (std::string error = CheckSubcommand(); !error.empty()) return Failure(error);
        return {CommandLine::Action::Run, std::move(_options), {}};
    }

private:
    // The word may stand anywhere among the options, but only once; any other bare word is an
    // error.
    std::string ReadSubcommand(std::string_view arg) {
        if (arg != "state" || _options.subcommand == Subcommand::State) {
            return fmt::format("unexpected argument '{}' (see --help)", arg);
        }
        _options.subcommand = Subcommand::State;
        return {};
    }

    // Takes the value from "--name=value" or from the next argument. That argument is refused only
    // if it starts with two dashes, so "--seconds -5" reaches ApplySeconds and gets its message
    // about a positive number. A value that does start with two dashes has to be written with '='.
    std::string ReadOption(std::string_view arg, std::optional<CommandLine::Action>& done) {
        std::size_t equals = arg.starts_with("--") ? arg.find('=') : std::string_view::npos;
        std::string_view name = arg.substr(0, equals);
        const OptionSpec* spec = FindOption(name);
        if (spec == nullptr) return fmt::format("unknown option '{}' (see --help)", name);
        if (spec->value.empty() && equals != std::string_view::npos) {
            return fmt::format("option '{}' takes no value", spec->name);
        }
        if (spec->apply == nullptr) {
            done = spec->action;
            return {};
        }
        std::optional<std::string_view> value;
        if (equals != std::string_view::npos) {
            value = arg.substr(equals + 1);
        } else if (!spec->value.empty() && _index + 1 < _args.size() &&
                   !_args[_index + 1].starts_with("--")) {
            // Moves the index of Read's loop as well, so the value is not read again as an
            // argument of its own.
            value = _args[++_index];
        }
        return Apply(*spec, value);
    }

    // Tells a missing value ("--seed" at the end) from an empty one ("--seed="). Only options with
    // a value are refused when repeated; giving a flag twice changes nothing.
    std::string Apply(const OptionSpec& spec, std::optional<std::string_view> value) {
        if (!spec.value.empty()) {
            if (!value) return fmt::format("option '{}' needs a value: {}", spec.name, spec.value);
            if (value->empty()) return fmt::format("option '{}' has an empty value", spec.name);
            if (Given(spec)) return fmt::format("option '{}' is given more than once", spec.name);
        }
        if (Problem problem = spec.apply(value.value_or(""), _options); !problem.empty()) {
            return fmt::format("option '{}': {}", spec.name, problem);
        }
        _given.push_back(&spec);
        return {};
    }

    bool Given(const OptionSpec& spec) const {
        for (const OptionSpec* given : _given) {
            if (given == &spec) return true;
        }
        return false;
    }

    // Reports the first unsuitable option in the order they were given: "--seed 1 state" fails on
    // `--seed`, while `--data-dir` and `--verbose` pass.
    std::string CheckSubcommand() const {
        if (_options.subcommand != Subcommand::State) return {};
        for (const OptionSpec* spec : _given) {
            if (!spec->withState) return fmt::format("option '{}' does not apply to 'state'", spec->name);
        }
        return {};
    }

    std::span<const std::string> _args;
    std::size_t _index = 0;
    Options _options;
    std::vector<const OptionSpec*> _given;
};

}  // namespace

CommandLine::Result CommandLine::Parse(int argc, const char* const* argv) {
    std::vector<std::string> args;
    // Starts at 1 to skip the program's name. The copies live until the other Parse has returned,
    // as the reader only views them.
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return Parse(args);
}

CommandLine::Result CommandLine::Parse(std::span<const std::string> args) {
    return ArgumentReader(args).Read();
}

std::string CommandLine::Usage() {
    std::string text =
        "usage:\n"
        "  zentrik [options]              play in a window\n"
        "  zentrik --headless [options]   play without a window, on simulated time\n"
        "  zentrik state [--data-dir D]   print both stores as one JSON object: "
        "{\"prefs\":{...},\"save\":{...}}\n"
        "  zentrik simulate --help        the economy simulator: players on simulated time, tables and charts\n"
        "options:\n";
    for (const OptionSpec& spec : kOptions) {
        // The column is 31 characters wide. The longest entry, "--network auto|online|offline",
        // takes 29; one of 31 or more would run straight into its help text.
        std::string left =
            spec.value.empty() ? std::string(spec.name) : fmt::format("{} {}", spec.name, spec.value);
        text += fmt::format("  {:<31}{}\n", left, spec.help);
    }
    text +=
        "script lines: <seconds> <command> [args], seconds of unscaled time since start, never going back;\n"
        "  positions in reference pixels (1080x1920) from the top left; '#' starts a comment.\n"
        "  tap X Y | press X Y | move X Y | release | hold X Y S | drag X1 Y1 X2 Y2 S | click NAME (or A/B)\n"
        "  pause | resume | focus on|off | network online|offline | screenshot FILE | dump FILE | quit\n";
    return text;
}

std::string CommandLine::VersionText() {
    return fmt::format("zentrik {}", ZENTRIK_VERSION);
}

}  // namespace app
