#pragma once

namespace app {

// Ctrl-C (SIGINT) and SIGTERM ask the game to quit as the application does, so the stores are written.
// A second signal ends the process at once, for a game that does not get to its next frame.
class QuitSignal {
public:
    // Installs the handlers; a signal is only recorded, and acted on by `Received` from the frame loop.
    static void Install();
    // Restores the default handlers and forgets a received signal.
    static void Uninstall();
    // True once a signal arrived since Install.
    static bool Received();
};

}  // namespace app
