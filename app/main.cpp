/*
 * Passes the arguments after the command's name to SimulateCommand when the first one matches it,
 * and otherwise everything to Launcher.
 */
#include "app/Launcher.h"
#include "app/simulate/SimulateCommand.h"

#include <string>
#include <string_view>
#include <vector>

int main(int argc, char** argv) {
    if (argc > 1 && std::string_view(argv[1]) == app::SimulateCommand::kName) {
        const std::vector<std::string> args(argv + 2, argv + argc);
        return app::SimulateCommand::Main(args);
    }
    return app::Launcher::Main(argc, argv);
}
