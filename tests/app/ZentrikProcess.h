#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace app::test {

// Runs the real `zentrik` binary to its end and collects what it printed.
class ZentrikProcess {
public:
    struct Result {
        int status = -1;  // exit status; 128 + the signal when a signal ended it
        std::string out;  // standard output
        std::string err;  // standard error
    };

    // $ZENTRIK_BINARY_DIR/app/zentrik (set by CTest), else the binary this test was built with.
    static std::filesystem::path Binary();

    // Runs zentrik with `args` in `workDir`, which also receives the captured output files. XDG_DATA_HOME
    // is `workDir`/xdg-data, so a run without --data-dir never touches the real data folder, and there is
    // no display. `environment` ("NAME=value") replaces or adds variables after that, so a test may name
    // a display.
    static Result Run(const std::vector<std::string>& args, const std::filesystem::path& workDir,
                      const std::vector<std::string>& environment = {});
};

}  // namespace app::test
