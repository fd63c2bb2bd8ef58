/*
 * Gives each command kind its word in a script. The parser finds commands by comparing against
 * these words and quotes them in its errors, and ScriptPlayer logs them, so changing one changes
 * which scripts are accepted.
 */
#include "engine/input/ScriptCommand.h"

namespace engine {

std::string_view ScriptCommandName(ScriptCommandKind kind) {
    switch (kind) {
        case ScriptCommandKind::Tap:
            return "tap";
        case ScriptCommandKind::Press:
            return "press";
        case ScriptCommandKind::Move:
            return "move";
        case ScriptCommandKind::Release:
            return "release";
        case ScriptCommandKind::Hold:
            return "hold";
        case ScriptCommandKind::Drag:
            return "drag";
        case ScriptCommandKind::Click:
            return "click";
        case ScriptCommandKind::Pause:
            return "pause";
        case ScriptCommandKind::Resume:
            return "resume";
        case ScriptCommandKind::Focus:
            return "focus";
        case ScriptCommandKind::Network:
            return "network";
        case ScriptCommandKind::Screenshot:
            return "screenshot";
        case ScriptCommandKind::Dump:
            return "dump";
        case ScriptCommandKind::Quit:
            return "quit";
    }
    // Reached only for a value outside the enumerators; leaving out a `default` lets compilers
    // warn when a new kind has no case.
    return "?";
}

}  // namespace engine
