/*
 * Gives each test its own scratch folder and plays the zentrik binary inside it. A run's options
 * become command-line arguments, the binary leaves its log and events under the data folder, and
 * the readers pick them up afterwards as text or JSON. The data folder stays until the test ends,
 * so a second run in the same test starts from what the first one saved.
 */
#include "tests/app/RunFolderTest.h"

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace app::test {

namespace fs = std::filesystem;
using nlohmann::json;

void RunFolderTest::SetUp() {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(test->test_suite_name()) + "_" + test->name();
    std::replace(name.begin(), name.end(), '/', '_');  // parameterised names hold slashes
    _dir = fs::temp_directory_path() / ("zentrik_" + std::to_string(::getpid()) + "_" + name);
    // Process ids are reused, so a folder left by a run that died before TearDown could carry the
    // same name.
    fs::remove_all(_dir);
    fs::create_directories(_dir);
}

void RunFolderTest::TearDown() {
    fs::remove_all(_dir);
}

fs::path RunFolderTest::Path(const std::string& name) const {
    return _dir / name;
}

std::string RunFolderTest::Arg(const std::string& name) const {
    return Path(name).string();
}

std::string RunFolderTest::Read(const std::string& name) const {
    // A missing file leaves the stream failed; nothing is then copied into the buffer and the
    // result is "".
    std::ifstream file(Path(name), std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

std::vector<std::string> RunFolderTest::SpecialOfferAds() const {
    std::ofstream(Path("special-offer-ads.json"), std::ios::trunc)
        << R"({"networks": [{"name": "Lumen Exchange", "rewarded": 0.024}]})";
    return {"--ads", Arg("special-offer-ads.json")};
}

ZentrikProcess::Result RunFolderTest::Run(const std::vector<std::string>& args) const {
    return ZentrikProcess::Run(args, _dir);
}

ZentrikProcess::Result RunFolderTest::RunHeadless(const HeadlessRun& run) const {
    std::vector<std::string> args = {"--headless", "--seed", std::to_string(run.seed), "--now", run.now};
    args.insert(args.end(), {"--network", run.network, "--data-dir", Arg("data"), "--seconds", run.seconds});
    if (!run.script.empty()) {
        // The temporary stream is closed at the end of this statement, so the script is complete
        // on disk before the binary starts.
        std::ofstream(Path("script.txt"), std::ios::trunc) << run.script;
        args.insert(args.end(), {"--script", Arg("script.txt")});
    }
    args.insert(args.end(), run.extra.begin(), run.extra.end());
    return Run(args);
}

void RunFolderTest::PlayToQuit(const HeadlessRun& run) const {
    const ZentrikProcess::Result result = RunHeadless(run);
    // A failed ASSERT returns from this method only; the calling test goes on with its next line.
    ASSERT_EQ(result.status, 0) << result.err;
    ASSERT_NE(Read("data/zentrik.log").find("stopped: the game or the player quit"), std::string::npos)
        << "the script should end the run: " << Read("data/zentrik.log");
}

json RunFolderTest::State(const std::string& dataDir) const {
    const ZentrikProcess::Result state = Run({"state", "--data-dir", Arg(dataDir)});
    EXPECT_EQ(state.status, 0) << state.err;
    return json::parse(state.out);
}

std::vector<json> RunFolderTest::RecordedEvents() const {
    std::vector<json> events;
    // With no events file the text is empty and so is the result; a line that is not JSON throws.
    std::istringstream lines(Read("data/events.jsonl"));
    for (std::string line; std::getline(lines, line);) events.push_back(json::parse(line));
    return events;
}

}  // namespace app::test
