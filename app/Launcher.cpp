/*
 * Turns a parsed command line into an exit status. Help, version and usage errors are answered
 * straight on stdout or stderr and return at once; only a Run result gets a console log sink and
 * goes on to print the stores or to play. That work runs inside one try block, so an exception
 * becomes a logged line and a failure status instead of ending the process.
 */
#include "app/Launcher.h"

#include "app/CommandLine.h"
#include "app/PlaySession.h"
#include "engine/runtime/CurrentException.h"
#include "engine/runtime/Log.h"
#include "platform/DataFolder.h"
#include "platform/PosixFileSystem.h"
#include "platform/StoreState.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string_view>

namespace app {
namespace {

using engine::Log;

// Colours are for a person at a terminal: not for files or pipes, nor where NO_COLOR or TERM=dumb asks.
bool ConsoleWantsColour() {
    const char* noColour = std::getenv("NO_COLOR");
    const char* term = std::getenv("TERM");
    return ::isatty(STDERR_FILENO) == 1 && (noColour == nullptr || noColour[0] == '\0') &&
           (term == nullptr || std::string_view(term) != "dumb");
}

int PrintState(const Options& options) {
    std::string dataDir = options.dataDir ? options.dataDir->string() : std::string();
    std::filesystem::path folder = platform::DataFolder::Resolve(dataDir);
    if (folder.empty()) {
        Log::Error("No data folder: neither XDG_DATA_HOME nor HOME is set; pass --data-dir DIR");
        return Launcher::kFailureStatus;
    }
    nlohmann::json state = platform::ReadStoreState(platform::PosixFileSystem::Instance(), folder);
    std::cout << state.dump() << '\n' << std::flush;
    // The flush above comes before this test, so a write that fails late, such as to a full disk,
    // already shows in the stream state and gives status 1.
    return std::cout ? 0 : Launcher::kFailureStatus;
}

int Perform(const Options& options) {
    try {
        if (options.subcommand == Subcommand::State) return PrintState(options);
        // EndProcess leaves through _Exit, so after a normal play neither this session's
        // destructor nor the rest of Main runs. The destructor runs when an exception unwinds to
        // the catch below.
        PlaySession session(options);
        session.EndProcess(session.Run());
    } catch (...) {
        Log::Exception(engine::DescribeCurrentException());
        return Launcher::kFailureStatus;
    }
}

}  // namespace

int Launcher::Main(int argc, const char* const* argv) {
    CommandLine::Result parsed = CommandLine::Parse(argc, argv);
    switch (parsed.action) {
        case CommandLine::Action::Help:
            std::fputs(CommandLine::Usage().c_str(), stdout);
            return 0;
        case CommandLine::Action::Version:
            std::puts(CommandLine::VersionText().c_str());
            return 0;
        case CommandLine::Action::Error:
            std::fprintf(stderr, "zentrik: %s\n", parsed.error.c_str());
            return CommandLine::kUsageErrorStatus;
        case CommandLine::Action::Run:
            break;
    }
    auto console = std::make_shared<engine::ConsoleLogSink>(ConsoleWantsColour());
    Log::AddSink(console);
    // Set before Perform so that debug lines from start-up already follow --verbose.
    Log::SetDebugEnabled(parsed.options.verbose);
    int status = Perform(parsed.options);
    Log::RemoveSink(console);
    return status;
}

}  // namespace app
