#pragma once

#include "engine/input/ScriptCommand.h"

#include <cstddef>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Timed input read from a script, one command a line: `<seconds> <command> [args]`, `#` to the end of a
// line is a comment. Times are unscaled seconds since start and never go back. Commands:
//   tap X Y | press X Y | move X Y | release | hold X Y S | drag X1 Y1 X2 Y2 S | click NAME | pause |
//   resume | focus on|off | network online|offline | screenshot FILE | dump FILE | quit
// NAME and FILE are the rest of the line, so they may hold spaces; NAME may be "Ancestor/Name".
// The player drives it with `TakeDue` once a frame.
class InputScript {
public:
    struct ParseResult;

    // Parses script text; the result holds the script or the first bad line.
    static ParseResult Parse(std::string_view text);
    // Reads and parses the script file at `path`; an unreadable file is an error naming it.
    static ParseResult Load(const std::filesystem::path& path);

    // An empty script: no commands, already finished.
    InputScript() = default;

    // Every command in script order, which is time order.
    const std::vector<ScriptCommand>& Commands() const { return _commands; }
    // The commands due at `seconds` (unscaled seconds since start) that were not taken before, in script
    // order; empty when none is due. Valid until the script is destroyed.
    std::span<const ScriptCommand> TakeDue(double seconds);
    // True once every command has been taken.
    bool Finished() const { return _next == _commands.size(); }

private:
    explicit InputScript(std::vector<ScriptCommand> commands) : _commands(std::move(commands)) {}

    std::vector<ScriptCommand> _commands;
    std::size_t _next = 0;
};

struct InputScript::ParseResult {
    InputScript script;  // the parsed script; empty when there is an error
    std::string error;   // e.g. "script line 3: 'tap' needs X and Y"; empty on success
    int errorLine = 0;   // 1-based line of the error; 0 on success or when the file could not be read
    bool Ok() const { return error.empty(); }
};

}  // namespace engine
