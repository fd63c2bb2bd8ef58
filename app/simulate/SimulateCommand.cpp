/*
 * Carries `zentrik simulate` from its arguments to an exit status, in one of two modes. Simulate
 * settles the profile, plays the players, reduces their day records to a summary and writes
 * tables, profile and chart; Compare reads the summary.csv of two earlier runs and writes their
 * differences and a joint chart. The helpers hand back a message or fill `error`, and the modes
 * turn that into a status: UsageError for input the user named, Failure for trouble while working.
 */
#include "app/simulate/SimulateCommand.h"

#include "app/CommandLine.h"
#include "app/Launcher.h"
#include "app/simulate/Comparison.h"
#include "app/simulate/DayRecord.h"
#include "app/simulate/PlayerProfile.h"
#include "app/simulate/ProgressLine.h"
#include "app/simulate/SimulateCommandLine.h"
#include "app/simulate/SimulationSettings.h"
#include "app/simulate/Simulator.h"
#include "app/simulate/Summary.h"
#include "app/simulate/SummaryChart.h"
#include "app/simulate/Visit.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

namespace app {
namespace {

namespace fs = std::filesystem;

constexpr const char* kPlayersFile = "players.csv";
constexpr const char* kProfileFile = "profile.json";
constexpr const char* kSummaryFile = "summary.csv";
constexpr const char* kChartFile = "summary.png";
constexpr const char* kCompareFile = "compare.csv";
constexpr const char* kCompareChartFile = "compare.png";

int UsageError(const std::string& message) {
    fmt::print(stderr, "zentrik simulate: {}\n", message);
    return CommandLine::kUsageErrorStatus;
}

int Failure(const std::string& message) {
    fmt::print(stderr, "zentrik simulate: {}\n", message);
    return Launcher::kFailureStatus;
}

// The remote values as the game takes them: a JSON object of texts or numbers.
std::string CheckRemoteConfig(const fs::path& path) {
    std::ifstream in(path);
    // A file that did not open gives a null value here, and the test of the stream comes first so
    // that it is reported as unreadable and not as a wrong type.
    const nlohmann::json json = in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json();
    if (!in) return fmt::format("option '--remote-config': cannot read '{}'", path.string());
    if (json.is_discarded()) return fmt::format("option '--remote-config': '{}' is not JSON", path.string());
    if (!json.is_object()) {
        return fmt::format("option '--remote-config': '{}' is not a JSON object of remote values", path.string());
    }
    for (const auto& [key, value] : json.items()) {
        // Checks the type of each value, not whether the game knows the key. Lists, objects,
        // booleans and null are refused.
        if (!value.is_string() && !value.is_number()) {
            return fmt::format("option '--remote-config': {}: field '{}' expects a text or a number, got {}",
                               path.string(), key, value.dump());
        }
    }
    return {};
}

// A failed open needs no test of its own: writing to such a stream does nothing and the check at
// the end catches it.
bool WriteFile(const fs::path& path, const std::string& text, std::string& error) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    // Flushing before the check brings out errors, such as a full disk, that would otherwise
    // appear only when the stream closes.
    out.flush();
    if (!out) error = fmt::format("cannot write {}", path.string());
    return static_cast<bool>(out);
}

// One header line, then a line for each record in the order given, each ended by a newline.
std::string PlayersTable(const std::vector<DayRecord>& records) {
    std::string text = DayRecord::CsvHeader() + "\n";
    for (const DayRecord& record : records) text += record.ToCsv() + "\n";
    return text;
}

std::optional<Summary> ReadSummary(const fs::path& folder, std::string& error) {
    const fs::path path = folder / kSummaryFile;
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // Tests `in`, not `text`: an empty file puts only `text` in a failed state, and goes on to
    // FromCsv as an empty string.
    if (!in) {
        error = fmt::format("cannot read {}", path.string());
        return std::nullopt;
    }
    std::optional<Summary> summary = Summary::FromCsv(text.str(), error);
    if (!summary) error = fmt::format("{}: {}", path.string(), error);
    return summary;
}

// A run's name in the legend: its folder's own name.
std::string RunName(const fs::path& folder) {
    // A path that ends in a slash has an empty file name: "runs/a/" gives "a" through its parent
    // path, the same as "runs/a".
    const fs::path name = folder.lexically_normal().filename();
    return name.empty() ? folder.lexically_normal().parent_path().filename().string() : name.string();
}

// Both summaries are read before the output folder is made, so a wrong folder leaves nothing
// behind. Trouble with them counts as a bad option, since the user named the folders.
int Compare(const SimulateOptions& options, const SimulationSettings& settings) {
    std::string error;
    const std::optional<Summary> a = ReadSummary(*options.compareA, error);
    if (!a) return UsageError(fmt::format("option '--compare': {}", error));
    const std::optional<Summary> b = ReadSummary(*options.compareB, error);
    if (!b) return UsageError(fmt::format("option '--compare': {}", error));
    // Without --out the results go next to the second run's own files.
    const fs::path out = options.outGiven ? options.out : *options.compareB;
    std::error_code ec;
    fs::create_directories(out, ec);
    if (ec) return Failure(fmt::format("cannot make the folder {}: {}", out.string(), ec.message()));
    std::string nameA = RunName(*options.compareA);
    std::string nameB = RunName(*options.compareB);
    // Runs kept as x/out and y/out would both be "out" in the legend, so letters tell them apart,
    // in the order of the command line.
    if (nameA == nameB) {
        nameA = "A";
        nameB = "B";
    }
    // The chart is not tried when the table fails, so `error` still describes the first thing that
    // went wrong.
    if (!WriteFile(out / kCompareFile, Comparison::Csv(*a, *b), error) ||
        !SummaryChart::Write({{&*a, nameA}, {&*b, nameB}}, settings.chart, out / kCompareChartFile, error))
        return Failure(error);
    fmt::print("Compared {} with {}: {}, {}\n", options.compareA->string(), options.compareB->string(),
               (out / kCompareFile).string(), (out / kCompareChartFile).string());
    return 0;
}

int Simulate(const SimulateOptions& options, const SimulationSettings& settings) {
    std::string error;
    // Starts filled with the default profile, so it can be empty below only after a failed Load.
    std::optional<PlayerProfile> profile = settings.profile;
    if (options.profile) profile = PlayerProfile::Load(*options.profile, settings.profile, error);
    if (!profile) return UsageError(fmt::format("option '--profile': {}", error));
    if (options.remoteConfig) {
        // Options are checked before the folder is made and the players are run, so a wrong file
        // is reported at once and not after a long simulation.
        if (std::string problem = CheckRemoteConfig(*options.remoteConfig); !problem.empty())
            return UsageError(problem);
    }
    std::error_code ec;
    fs::create_directories(options.out, ec);
    if (ec) return Failure(fmt::format("cannot make the folder {}: {}", options.out.string(), ec.message()));
    SimulateOptions run = options;
    // An absolute path keeps naming the same file whatever the current folder is when it is
    // opened.
    if (run.remoteConfig) run.remoteConfig = fs::absolute(*run.remoteConfig, ec);
    Visit::IsolateDevices();

    const auto start = std::chrono::steady_clock::now();
    ProgressLine progress(stdout, ::isatty(STDOUT_FILENO) == 1, run.players, run.days);
    std::optional<std::vector<DayRecord>> records = Simulator::Play(run, *profile, settings, progress, error);
    if (!records) return Failure(error);
    // The summary is computed from the records in memory; players.csv is output and is not read
    // back here.
    const Summary summary = Summary::Of(*records, run.days, settings.depthMilestones);
    // Stops at the first output that fails; files written before it stay. profile.json gets the
    // merged profile, so it also records the defaults that a profile file left alone.
    if (!WriteFile(run.out / kPlayersFile, PlayersTable(*records), error) ||
        !WriteFile(run.out / kSummaryFile, summary.ToCsv(), error) ||
        !WriteFile(run.out / kProfileFile, profile->ToJson().dump(2) + "\n", error) ||
        !SummaryChart::Write({{&summary, RunName(run.out)}}, settings.chart, run.out / kChartFile, error))
        return Failure(error);
    // Covers playing, summarising and writing the outputs, but not the checks before them.
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    fmt::print("Simulated {} players for {} days in {:.1f} s: {}, {}, {}\n", run.players, run.days, seconds,
               (run.out / kPlayersFile).string(), (run.out / kSummaryFile).string(),
               (run.out / kChartFile).string());
    return 0;
}

int DefaultJobs() {
    // hardware_concurrency may return 0 when the number of cores is unknown; the run needs at
    // least one job.
    return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

}  // namespace

int SimulateCommand::Main(std::span<const std::string> args) {
    SimulateCommandLine::Result parsed = SimulateCommandLine::Parse(args, DefaultJobs());
    if (parsed.action == SimulateCommandLine::Action::Help) {
        std::fputs(SimulateCommandLine::Usage().c_str(), stdout);
        return 0;
    }
    if (parsed.action == SimulateCommandLine::Action::Error) return UsageError(parsed.error);
    std::string error;
    // Loaded after the arguments are settled, so help and option errors work even when the
    // settings cannot be read.
    std::optional<SimulationSettings> settings = SimulationSettings::Load(error);
    if (!settings) return Failure(error);
    // The parser sets compareA and compareB together or returns an error, so testing one is enough
    // for Compare to use both.
    if (parsed.options.compareA) return Compare(parsed.options, *settings);
    return Simulate(parsed.options, *settings);
}

}  // namespace app
