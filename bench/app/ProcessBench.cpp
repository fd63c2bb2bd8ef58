// The real binary as a player meets it: from the start of the process to its first interactive
// frame, its peak resident memory, and from its last frame to the end of the process. Each
// repetition starts one process on a fresh copy of its data folder; read the medians.
#include "ZentrikProcess.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using bench::ProcessFigures;
using bench::ZentrikProcess;

constexpr int kRepetitions = 6;

fs::path FreshFolder(const std::string& name) {
    fs::path folder = fs::temp_directory_path() / fmt::format("zentrik-bench-{}-{}", getpid(), name);
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

// A long-time player's folder at the deepest depth level, saved once by the game itself.
const fs::path& DeepSaveTemplate() {
    static const fs::path folder = [] {
        fs::path made = FreshFolder("deep-save");
        std::ofstream(made / "prefs.json")
            << R"({"DepthUpgrade": 999, "FishCountUpgrade": 999, "OfflineEarningUpgrade": 1})";
        ZentrikProcess::Run(made);
        return made;
    }();
    return folder;
}

void Measure(benchmark::State& state, const fs::path& folder, const fs::path* copyFrom) {
    ProcessFigures figures;
    for (auto _ : state) {
        fs::remove_all(folder);
        if (copyFrom != nullptr) {
            fs::copy(*copyFrom, folder, fs::copy_options::recursive);
        } else {
            fs::create_directories(folder);
        }
        figures = ZentrikProcess::Run(folder);
        if (!figures.problem.empty()) {
            state.SkipWithError(figures.problem.c_str());
            break;
        }
        state.SetIterationTime(figures.bootSeconds);
    }
    fs::remove_all(folder);
    state.counters["exit_ms"] = figures.exitSeconds * 1000.0;
    state.counters["max_rss_mb"] = figures.maxResidentMegabytes;
}

void BM_ProcessStartAtDepth999(benchmark::State& state) {
    Measure(state, FreshFolder("deep"), &DeepSaveTemplate());
}
BENCHMARK(BM_ProcessStartAtDepth999)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(kRepetitions)
    ->DisplayAggregatesOnly()
    ->Unit(benchmark::kMillisecond);

void BM_ProcessStartFreshInstall(benchmark::State& state) {
    Measure(state, FreshFolder("fresh"), nullptr);
}
BENCHMARK(BM_ProcessStartFreshInstall)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(kRepetitions)
    ->DisplayAggregatesOnly()
    ->Unit(benchmark::kMillisecond);

}  // namespace
