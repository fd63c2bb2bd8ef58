#pragma once

#include <string>
#include <string_view>

namespace engine {

enum class ScriptCommandKind {
    Tap,
    Press,
    Move,
    Release,
    Hold,
    Drag,
    Click,
    Pause,
    Resume,
    Focus,
    Network,
    Screenshot,
    Dump,
    Quit
};

// The word that names `kind` in a script ("tap", "screenshot").
std::string_view ScriptCommandName(ScriptCommandKind kind);

// One timed line of an input script. Only the fields `kind` uses are set; the others keep their defaults.
// Positions are reference pixels (1080 x 1920) from the top left.
struct ScriptCommand {
    ScriptCommandKind kind = ScriptCommandKind::Quit;
    double time = 0.0;  // unscaled seconds since start at which the command is due
    int line = 0;       // 1-based line of the script it came from, for messages
    float x = 0.0f;     // tap, press, move, hold: the position; drag: where it starts
    float y = 0.0f;
    float toX = 0.0f;  // drag: where it ends
    float toY = 0.0f;
    double duration = 0.0;  // hold, drag: seconds the pointer stays down; 0 means at once
    bool on = false;        // focus: on (true) or off; network: online (true) or offline
    std::string text;       // click: "Name" or "Ancestor/Name"; screenshot, dump: the file path
};

}  // namespace engine
