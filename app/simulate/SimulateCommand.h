#pragma once

#include <span>
#include <string>

namespace app {

// `zentrik simulate`: the economy simulator. Plays simulated players through the real game and writes
// what they did as tables and charts, or compares the summaries of two runs.
class SimulateCommand {
public:
    // The sub-command's name, the first argument that selects it.
    static constexpr const char* kName = "simulate";

    // Runs it for the arguments after "simulate"; returns the exit status: 0, 1 when the run failed (a
    // visit that went wrong, an output not written) or 2 for a bad option, profile or remote values
    // (the message names the field).
    static int Main(std::span<const std::string> args);
};

}  // namespace app
