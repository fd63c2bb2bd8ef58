/*
 * Turns script text into a time-ordered list of commands and hands them out as they fall due. Load
 * screens a path, reads the file and passes its text to Parse, which sends each non-blank line
 * through ReadCommand: the time first, then the command word looked up in kSyntax, then the
 * arguments in the shape that row gives. The readers return an empty string on success and a
 * message otherwise, and the first message ends the parse with an empty script. TakeDue relies on
 * the non-decreasing times that ReadTime enforces.
 */
#include "engine/input/InputScript.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace engine {
namespace {

// How a command's arguments are written after its name.
enum class ArgumentShape { None, Numbers, Switch, Text };

// Numbers: the argument names in order. Switch: the word for true, then for false. Text: one name.
struct Syntax {
    ScriptCommandKind kind;
    ArgumentShape shape;
    std::array<std::string_view, 5> names;
    std::size_t count;
};

// A row drives both the parsing and the error texts of its command. In a Numbers row the last name
// "S" marks a duration and the other names are coordinates, so renaming one can change how its
// value is checked and stored. The count must equal the names filled in.
constexpr Syntax kSyntax[] = {
    {ScriptCommandKind::Tap, ArgumentShape::Numbers, {"X", "Y"}, 2},
    {ScriptCommandKind::Press, ArgumentShape::Numbers, {"X", "Y"}, 2},
    {ScriptCommandKind::Move, ArgumentShape::Numbers, {"X", "Y"}, 2},
    {ScriptCommandKind::Release, ArgumentShape::None, {}, 0},
    {ScriptCommandKind::Hold, ArgumentShape::Numbers, {"X", "Y", "S"}, 3},
    {ScriptCommandKind::Drag, ArgumentShape::Numbers, {"X1", "Y1", "X2", "Y2", "S"}, 5},
    {ScriptCommandKind::Click, ArgumentShape::Text, {"NAME"}, 1},
    {ScriptCommandKind::Pause, ArgumentShape::None, {}, 0},
    {ScriptCommandKind::Resume, ArgumentShape::None, {}, 0},
    {ScriptCommandKind::Focus, ArgumentShape::Switch, {"on", "off"}, 2},
    {ScriptCommandKind::Network, ArgumentShape::Switch, {"online", "offline"}, 2},
    {ScriptCommandKind::Screenshot, ArgumentShape::Text, {"FILE"}, 1},
    {ScriptCommandKind::Dump, ArgumentShape::Text, {"FILE"}, 1},
    {ScriptCommandKind::Quit, ArgumentShape::None, {}, 0},
};

// A clock summed from 1/60 s steps falls a hair short of times such as 2.0; without this slack the
// command due then would slip to the next frame.
constexpr double kDueTolerance = 1e-9;

// Keeps positions well inside float range; anything this far off screen is a typo.
constexpr double kMaxCoordinate = 100000.0;

// The match is exact and case-sensitive, so "Tap" is unknown. The spelling comes from
// ScriptCommandName, and a kind without a row in kSyntax can't be scripted. The returned pointer
// refers to the static table; null means no such command.
const Syntax* FindSyntax(std::string_view word) {
    for (const Syntax& syntax : kSyntax) {
        if (ScriptCommandName(syntax.kind) == word) return &syntax;
    }
    return nullptr;
}

// Counting '\r' as space lets files with CRLF line ends parse like LF ones. '\n' is absent because
// Parse has already split the text on it.
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    return text;
}

// Words are views into `text`, so the rest of a line after any word can be found from it.
std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && IsSpace(text[i])) ++i;
        std::size_t start = i;
        while (i < text.size() && !IsSpace(text[i])) ++i;
        // Trailing spaces leave `start` at the end of the text, and this test keeps them from
        // adding an empty word.
        if (i > start) words.push_back(text.substr(start, i - start));
    }
    return words;
}

// `word` must be a view into `text`, since its offset comes from subtracting their data pointers.
// Spaces inside the rest survive: for "2 click Main Menu/Play" and the word "click" the result is
// "Main Menu/Play".
std::string_view After(std::string_view text, std::string_view word) {
    return Trim(text.substr(static_cast<std::size_t>(word.data() + word.size() - text.data())));
}

bool ParseNumber(std::string_view text, double& value) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The whole word has to be consumed, so "12px" and "1,5" fail although they begin with a
    // number. from_chars also accepts "inf" and "nan", which the range checks of the callers
    // aren't written for, hence isfinite.
    return ec == std::errc() && ptr == end && std::isfinite(value);
}

// "X", "X and Y", "X, Y and S".
std::string JoinNames(const Syntax& syntax, std::string_view lastJoin) {
    std::string joined;
    for (std::size_t i = 0; i < syntax.count; ++i) {
        // `lastJoin` goes only before the final name: drag with " and " gives "X1, Y1, X2, Y2 and
        // S", and focus with " or " gives "on or off".
        if (i > 0) joined += i + 1 == syntax.count ? lastJoin : ", ";
        joined += syntax.names[i];
    }
    return joined;
}

// Checks the count, then each number, and writes to `command` only once all of them have passed.
// The syntax must have at least two names, because X and Y are stored unconditionally.
std::string ReadNumbers(const Syntax& syntax, std::span<const std::string_view> args,
                        ScriptCommand& command) {
    std::string_view name = ScriptCommandName(syntax.kind);
    if (args.size() < syntax.count) return fmt::format("'{}' needs {}", name, JoinNames(syntax, " and "));
    if (args.size() > syntax.count) {
        return fmt::format("'{}' takes only {}, got '{}'", name, JoinNames(syntax, " and "),
                           args[syntax.count]);
    }
    // Hold and drag end with a duration S; every number before it is a coordinate.
    bool hasDuration = syntax.names[syntax.count - 1] == "S";
    // Doubles as the index of the duration: hold has 2 coordinates and S at index 2, drag has 4
    // and S at index 4.
    std::size_t coordinates = hasDuration ? syntax.count - 1 : syntax.count;
    std::array<double, 5> values{};
    for (std::size_t i = 0; i < syntax.count; ++i) {
        if (!ParseNumber(args[i], values[i])) {
            return fmt::format("'{}' {} '{}' is not a number", name, syntax.names[i], args[i]);
        }
        // The limit is inclusive and applies to both signs, so -100000 passes. The duration is
        // exempt from it and only has to be non-negative.
        if (i < coordinates && std::abs(values[i]) > kMaxCoordinate) {
            return fmt::format("'{}' {} {} is out of range (at most {} pixels from the edge)", name,
                               syntax.names[i], args[i], kMaxCoordinate);
        }
    }
    if (hasDuration && values[coordinates] < 0.0) {
        return fmt::format("'{}' S {} is negative", name, args[coordinates]);
    }
    command.x = static_cast<float>(values[0]);
    command.y = static_cast<float>(values[1]);
    // Four coordinates occur only for drag, whose second pair is the end point.
    if (coordinates == 4) {
        command.toX = static_cast<float>(values[2]);
        command.toY = static_cast<float>(values[3]);
    }
    if (hasDuration) command.duration = values[coordinates];
    return {};
}

std::string ReadSwitch(const Syntax& syntax, std::span<const std::string_view> args, ScriptCommand& command) {
    std::string_view name = ScriptCommandName(syntax.kind);
    std::string choices = JoinNames(syntax, " or ");
    if (args.empty()) return fmt::format("'{}' needs {}", name, choices);
    if (args.size() > 1) return fmt::format("'{}' takes only {}, got '{}'", name, choices, args[1]);
    // From here on the word is one of the two names, so the comparison with the first alone
    // settles the value: "network offline" gives false.
    if (args[0] != syntax.names[0] && args[0] != syntax.names[1]) {
        return fmt::format("'{}' needs {}, got '{}'", name, choices, args[0]);
    }
    command.on = args[0] == syntax.names[0];
    return {};
}

// `rest` is the trimmed remainder of the line rather than split words, so a name or path with
// spaces arrives whole.
std::string ReadText(const Syntax& syntax, std::string_view rest, ScriptCommand& command) {
    std::string_view name = ScriptCommandName(syntax.kind);
    if (rest.empty()) return fmt::format("'{}' needs {}", name, syntax.names[0]);
    bool emptyPart = rest.front() == '/' || rest.back() == '/' || rest.find("//") != std::string_view::npos;
    // ScriptPlayer skips empty parts when it matches a name, so "A//B" would quietly act as "A/B";
    // rejecting it here reports the typo with its line. File arguments are exempt, as a path may
    // well start with a slash.
    if (syntax.kind == ScriptCommandKind::Click && emptyPart) {
        return fmt::format("'{}' NAME '{}' has an empty name between its slashes", name, rest);
    }
    command.text = std::string(rest);
    return {};
}

std::string ReadArguments(const Syntax& syntax, std::string_view line,
                          std::span<const std::string_view> words, ScriptCommand& command) {
    // Skips the time and the command word. ReadTime has already refused lines with fewer than two
    // words, which subspan needs.
    std::span<const std::string_view> args = words.subspan(2);
    switch (syntax.shape) {
        case ArgumentShape::None:
            if (!args.empty()) {
                return fmt::format("'{}' takes no arguments, got '{}'", ScriptCommandName(syntax.kind),
                                   args[0]);
            }
            return {};
        case ArgumentShape::Numbers:
            return ReadNumbers(syntax, args, command);
        case ArgumentShape::Switch:
            return ReadSwitch(syntax, args, command);
        case ArgumentShape::Text:
            return ReadText(syntax, After(line, words[1]), command);
    }
    return {};
}

// The time of the last command read, as written, so messages quote it.
struct LastTime {
    double seconds = 0.0;
    // A view into the text being parsed; empty means that no command has been read yet.
    std::string_view text;
};

std::string ReadTime(std::span<const std::string_view> words, const LastTime& last, ScriptCommand& command) {
    std::string_view time = words[0];
    if (!ParseNumber(time, command.time)) return fmt::format("time '{}' is not a number", time);
    if (command.time < 0.0) return fmt::format("time {} is negative", time);
    // Equal times are allowed, and such commands keep their script order. The first command has
    // nothing to be compared with.
    if (!last.text.empty() && command.time < last.seconds) {
        return fmt::format("time {} is before the previous command's time {}; times must not go back", time,
                           last.text);
    }
    if (words.size() < 2) return fmt::format("time {} has no command after it", time);
    return {};
}

// Reads one non-blank line, comment already removed; `words` are the line's words.
std::string ReadCommand(std::string_view line, std::span<const std::string_view> words, const LastTime& last,
                        ScriptCommand& command) {
    // Has to come first: it guarantees that words[1] exists for the lookup below.
    if (std::string problem = ReadTime(words, last, command); !problem.empty()) return problem;
    const Syntax* syntax = FindSyntax(words[1]);
    if (syntax == nullptr) return fmt::format("unknown command '{}'", words[1]);
    command.kind = syntax->kind;
    return ReadArguments(*syntax, line, words, command);
}

}  // namespace

// `text` need only live for the duration of the call: the views into it stay local, while the
// commands and the error hold their own strings.
InputScript::ParseResult InputScript::Parse(std::string_view text) {
    std::vector<ScriptCommand> commands;
    LastTime last;
    int lineNumber = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        // Without a final newline find gives npos, which min turns into the text's end; `start`
        // then lands past it and the loop stops.
        std::size_t end = std::min(text.find('\n', start), text.size());
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        // Counted before blank and comment lines are skipped, so the number matches what an editor
        // shows.
        ++lineNumber;
        // The cut at '#' is made before the words are split, so a NAME or FILE can't contain that
        // character.
        line = Trim(line.substr(0, line.find('#')));
        if (line.empty()) continue;
        std::vector<std::string_view> words = Words(line);
        ScriptCommand command;
        command.line = lineNumber;
        if (std::string problem = ReadCommand(line, words, last, command); !problem.empty()) {
            return {InputScript(), fmt::format("script line {}: {}", lineNumber, problem), lineNumber};
        }
        last = {command.time, words[0]};
        commands.push_back(std::move(command));
    }
    return {InputScript(std::move(commands)), {}, 0};
}

namespace {

// 16 MiB, that is 16 * 1048576 = 16777216 bytes; a file of exactly this size is still read.
constexpr std::uintmax_t kMaxScriptBytes = std::uintmax_t{16} << 20;

}  // namespace

InputScript::ParseResult InputScript::Load(const std::filesystem::path& path) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        return {InputScript(), fmt::format("cannot read script '{}': it is a folder", path.string()), 0};
    }
    // A FIFO or a device would block the start or never end; only a regular file of script size is read.
    const std::filesystem::file_status status = std::filesystem::status(path, ec);
    // A path that doesn't exist passes both checks, so that opening it below fails and supplies
    // the system's own reason.
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        return {InputScript(), fmt::format("cannot read script '{}': not a regular file", path.string()), 0};
    }
    if (std::filesystem::exists(status) && std::filesystem::file_size(path, ec) > kMaxScriptBytes) {
        return {InputScript(),
                fmt::format("cannot read script '{}': longer than {} bytes", path.string(), kMaxScriptBytes),
                0};
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        ec.assign(errno, std::generic_category());
        return {InputScript(), fmt::format("cannot read script '{}': {}", path.string(), ec.message()), 0};
    }
    std::ostringstream text;
    text << file.rdbuf();
    // The temporary string lasts until Parse returns, which is as long as its views are needed. An
    // empty file yields an empty script without an error.
    return Parse(text.str());
}

std::span<const ScriptCommand> InputScript::TakeDue(double seconds) {
    std::size_t first = _next;
    while (_next < _commands.size() && _commands[_next].time <= seconds + kDueTolerance) ++_next;
    return std::span<const ScriptCommand>(_commands).subspan(first, _next - first);
}

}  // namespace engine
