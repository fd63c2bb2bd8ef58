#pragma once

#include <filesystem>
#include <string>

namespace bench {

// What one run of the real binary took, by wall clock, as seen from outside the process.
struct ProcessFigures {
    double bootSeconds = 0.0;  // start of the process to its first interactive frame
    double exitSeconds = 0.0;  // its account of the last frame to the end of the process
    double maxResidentMegabytes = 0.0;
    std::string problem;  // empty when every mark was seen and the process ended well
};

// Starts `zentrik --headless` (offline, fixed seed and clock, debug lines on) on a data folder,
// waits for its first interactive frame, asks it to quit as Ctrl-C does, and times its exit.
class ZentrikProcess {
public:
    static ProcessFigures Run(const std::filesystem::path& dataDir);
};

}  // namespace bench
