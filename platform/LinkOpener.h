#pragma once

#include "platform/LinkPolicy.h"

#include <functional>
#include <string>
#include <string_view>

namespace platform {

// Opens external addresses (social pages, the store) in the desktop's browser. Every address is
// checked against the policy first (see ResolveLink); a refused one is logged as an error and never
// reaches a program. In Launch mode an allowed address goes to the opener program ("xdg-open") as
// its one argument, started with posix_spawn and no shell; in Record mode (headless runs, tests)
// nothing is started and the request is only logged and handed to the recorder. Main thread only.
class LinkOpener {
public:
    enum class Mode { Record, Launch };
    enum class Result { Opened, Recorded, Refused, Failed };

    // Receives each address handed over (after mapping), in both modes.
    using Recorder = std::function<void(std::string_view address)>;

    static void SetPolicy(LinkPolicy policy);
    static const LinkPolicy& Policy();
    // Record unless set; the window driver switches to Launch.
    static void SetMode(Mode mode);
    static Mode CurrentMode();
    static void SetRecorder(Recorder recorder);
    // The program Launch mode starts, found on PATH when it has no slash.
    static void SetOpenerProgram(std::string program);

    // Checks and opens `address`. Opened: the opener was started (its own failure is logged when it
    // exits); Recorded: allowed and recorded; Refused: not allowed; Failed: the opener did not start.
    static Result Open(std::string_view address);

    // Back to Record mode, no recorder, an empty policy and "xdg-open" (tests, restart).
    static void Reset();
};

}  // namespace platform
