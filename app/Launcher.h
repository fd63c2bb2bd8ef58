#pragma once

namespace app {

// What `zentrik` does with its command line: prints help, the version or the stores, or plays.
class Launcher {
public:
    // Exit status after a runtime failure (no data folder, a store or output file not written).
    static constexpr int kFailureStatus = 1;

    // Runs the whole program for main's arguments; returns the exit status (0, 1, or 2 for a bad
    // command line). After playing, the process ends here with that status (PlaySession::EndProcess).
    static int Main(int argc, const char* const* argv);
};

}  // namespace app
