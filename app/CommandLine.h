#pragma once

#include "app/Options.h"

#include <span>
#include <string>

namespace app {

// Reads zentrik's arguments into `Options`, checking every value (the script file is read and parsed
// here, so a bad line stops before the game starts). It never prints or exits: the caller acts on the
// result.
class CommandLine {
public:
    // Exit status after a bad command line.
    static constexpr int kUsageErrorStatus = 2;

    enum class Action {
        Run,      // `options` says what to do
        Help,     // print Usage() to standard output and exit 0
        Version,  // print VersionText() to standard output and exit 0
        Error,    // print `error` to standard error and exit with kUsageErrorStatus
    };

    struct Result {
        Action action = Action::Run;
        Options options;    // meaningful when `action` is Run
        std::string error;  // names the option or argument and what is wrong; set when `action` is Error
    };

    // Parses main's arguments; argv[0], the program, is skipped.
    static Result Parse(int argc, const char* const* argv);
    // Parses the arguments that follow the program name.
    static Result Parse(std::span<const std::string> args);

    // The --help text: how to run, every option with one line about it, and the script commands.
    static std::string Usage();
    // "zentrik <version>".
    static std::string VersionText();
};

}  // namespace app
