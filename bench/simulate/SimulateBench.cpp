// The economy simulator's pace. BM_SimulatedDay plays one player's day of four visits of four minutes
// (early in the game, and on a save at depth level 100, where drops are long); `times_real_time` is
// the day's 86,400 s over the wall time it took. BM_SimulateJobs plays eight short days per job, J jobs
// at once; `player_days_per_s` is its throughput and `efficiency` that throughput over J times the
// one-job figure measured before it. Read the medians.
#include "app/simulate/PlayerSimulation.h"
#include "app/simulate/Simulator.h"
#include "app/simulate/Visit.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr double kSecondsPerDay = 86400.0;
// Each repetition is a single iteration, so the median is taken over three runs.
constexpr int kRepetitions = 3;
// Enough players a job that the last one finishing alone does not decide the figure.
constexpr int kPlayersPerJob = 8;

// Loads the settings on the first call and returns the same object afterwards, so pointers to it
// stay valid while benchmarks run. The device isolation shares that initialiser and therefore
// happens once, before the first simulation starts. A failed load prints its error and ends the
// process with status 1, as there is nothing to return.
const app::SimulationSettings& Settings() {
    static const app::SimulationSettings settings = [] {
        std::string error;
        std::optional<app::SimulationSettings> loaded = app::SimulationSettings::Load(error);
        if (!loaded) {
            fmt::print(stderr, "{}\n", error);
            std::exit(1);
        }
        app::Visit::IsolateDevices();  // as `zentrik simulate` does
        return *loaded;
    }();
    return settings;
}

// Builds the path only; callers create and remove the folder. With process id 1234, "day" gives
// zentrik-simulate-bench-1234-day.
fs::path Folder(const std::string& name) {
    return fs::temp_directory_path() / fmt::format("zentrik-simulate-bench-{}-{}", getpid(), name);
}

// Works on a copy of the loaded profile, leaving the shared settings alone. Both spreads are zero
// to fix the length of play: 4.0 asks for 16 minutes a day, 1.0 for 4.
app::PlayerProfile FourVisits(double minutes) {
    app::PlayerProfile profile = Settings().profile;
    profile.sessionsPerDay = 4;
    profile.sessionsSpread = 0;
    profile.minutesPerSession = minutes;
    profile.minutesSpread = 0;
    return profile;
}

// Plays one day per iteration and reports the time itself, so preparing the folder is not counted.
// `prefs` is the text of a save to start from, or null for none.
void SimulatedDay(benchmark::State& state, const char* prefs) {
    const fs::path folder = Folder("day");
    double total = 0.0;
    for (auto _ : state) {
        // Emptied before each iteration, or the day would start from the data the last one left.
        fs::remove_all(folder);
        fs::create_directories(folder);
        if (prefs != nullptr) std::ofstream(folder / "prefs.json") << prefs;
        // Player, seed and day count are constants, so every repetition is given the same setup.
        const app::PlayerSimulation::Setup setup{.player = 0,
                                                 .days = 1,
                                                 .seed = 1,
                                                 .profile = FourVisits(4.0),
                                                 .settings = &Settings(),
                                                 .dataDir = folder,
                                                 .remoteConfig = std::nullopt,
                                                 .keepData = true};
        std::string error;
        const auto start = Clock::now();
        const bool played = app::PlayerSimulation::Run(setup, [](const app::DayRecord&) {}, error);
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        if (!played) {
            state.SkipWithError(error.c_str());
            break;
        }
        state.SetIterationTime(seconds);
        total += seconds;
    }
    fs::remove_all(folder);
    // A day played in 2 s of wall time gives 86,400 * 1 / 2 = 43,200.
    state.counters["times_real_time"] = kSecondsPerDay * static_cast<double>(state.iterations()) / total;
}

void BM_SimulatedDay_Early(benchmark::State& state) {
    SimulatedDay(state, nullptr);
}
BENCHMARK(BM_SimulatedDay_Early)->UseManualTime()->Iterations(1)->Repetitions(kRepetitions)->Unit(benchmark::kSecond);

void BM_SimulatedDay_AtDepth100(benchmark::State& state) {
    SimulatedDay(state, R"({"DepthUpgrade": 100, "FishCountUpgrade": 100, "OfflineEarningUpgrade": 100})");
}
BENCHMARK(BM_SimulatedDay_AtDepth100)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(kRepetitions)
    ->Unit(benchmark::kSecond);

// Set by the one-job run and read by the runs after it, so that run has to come first. If a filter
// leaves it out, this stays 0 and no efficiency is reported.
double oneJobRate = 0.0;

// The number of players grows with the jobs, 8 for one and 32 for four, so the work per job stays
// the same and perfect scaling would keep the wall time level.
void BM_SimulateJobs(benchmark::State& state) {
    const int jobs = static_cast<int>(state.range(0));
    app::SimulateOptions options;
    options.players = kPlayersPerJob * jobs;
    options.days = 1;
    options.jobs = jobs;
    options.out = Folder("jobs");
    app::ProgressLine progress(stdout, false, options.players, options.days);
    double total = 0.0;
    for (auto _ : state) {
        std::string error;
        const auto start = Clock::now();
        const auto records = app::Simulator::Play(options, FourVisits(1.0), Settings(), progress, error);
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        if (!records) {
            state.SkipWithError(error.c_str());
            break;
        }
        state.SetIterationTime(seconds);
        total += seconds;
    }
    // Reached after a failed run too, since the loop is left with break and not return.
    fs::remove_all(options.out);
    // With days fixed at 1, players equal player days. If one job plays 8 in 1.6 s the rate is 5;
    // four jobs playing 32 in 2 s reach 16, an efficiency of 16 / (4 * 5) = 0.8.
    const double rate = options.players * static_cast<double>(state.iterations()) / total;
    if (jobs == 1) oneJobRate = rate;
    state.counters["player_days_per_s"] = rate;
    if (oneJobRate > 0.0) state.counters["efficiency"] = rate / (jobs * oneJobRate);
}
// The one-job case is registered first because the others divide by its rate. The last argument is
// the machine's thread count, held to at least 1 because hardware_concurrency may return 0; it can
// repeat an earlier argument, as on a machine with 8 threads.
BENCHMARK(BM_SimulateJobs)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Arg(8)
    ->Arg(static_cast<int>(std::max(1u, std::thread::hardware_concurrency())))
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(kRepetitions)
    ->Unit(benchmark::kSecond);

}  // namespace
