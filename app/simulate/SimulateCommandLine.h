#pragma once

#include "app/simulate/SimulateOptions.h"

#include <span>
#include <string>

namespace app {

// Reads the arguments after `zentrik simulate` into SimulateOptions, checking every value (the profile
// and the remote values are read and checked by SimulateCommand). It never prints or exits.
class SimulateCommandLine {
public:
    enum class Action {
        Run,    // `options` says what to do
        Help,   // print Usage() and exit 0
        Error,  // print `error` and exit with CommandLine::kUsageErrorStatus
    };

    struct Result {
        Action action = Action::Run;
        SimulateOptions options;
        std::string error;  // names the option and what is wrong
    };

    // `defaultJobs`: players at a time when --jobs is not given (the machine's cores).
    static Result Parse(std::span<const std::string> args, int defaultJobs);
    static std::string Usage();
};

}  // namespace app
