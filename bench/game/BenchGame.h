#pragma once

#include "engine/runtime/HeadlessDriver.h"
#include "platform/PreferenceStore.h"
#include "platform/SimulatedFileSystem.h"

#include <cstddef>
#include <memory>

namespace bench {

// The game scene on simulated time with a save at the given upgrade levels, in memory, with the
// shared random generator seeded, so two runs play the same frames.
class BenchGame {
public:
    // Simulated seconds a boot may take before the bench gives up on its first idle.
    static constexpr double kBootLimitSeconds = 10.0;

    explicit BenchGame(int depthLevel);
    ~BenchGame();
    BenchGame(const BenchGame&) = delete;
    BenchGame& operator=(const BenchGame&) = delete;

    // Builds the scene and runs frames up to the first idle; false when it never came.
    bool BootToFirstIdle();
    // Drops the claw, no bad toy on the way, and runs until the normal ascent has begun; false
    // when it never began.
    bool StartAscent();
    void RunFrames(int count) { _driver.RunFrames(count); }

    static std::size_t ObjectCount();
    // Resident memory of the process in megabytes.
    static double ResidentMegabytes();

private:
    platform::SimulatedFileSystem _fs;
    std::unique_ptr<platform::PreferenceStore> _prefs;
    engine::HeadlessDriver _driver;
};

}  // namespace bench
