#pragma once

#include "tests/app/ZentrikProcess.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

namespace app::test {

// A fresh scratch folder per test under the temp directory, named after this process and the test so
// that two builds running the tests at once never share one; removed when the test ends. The binary runs
// inside it.
class RunFolderTest : public ::testing::Test {
protected:
    // One headless run on the data folder "data".
    struct HeadlessRun {
        std::string script = {};         // written to script.txt and played when not empty
        std::string seconds = {};        // longest run in seconds of simulated time; required
        std::string network = "online";  // auto, online or offline
        int seed = 7;
        std::string now = {};                 // the game's clock at start, an ISO-8601 UTC time; required
        std::vector<std::string> extra = {};  // further arguments, as they are
    };

    void SetUp() override;
    void TearDown() override;

    std::filesystem::path Path(const std::string& name) const;  // `name` inside the folder
    std::string Arg(const std::string& name) const;             // Path(name) as an argument
    std::string Read(const std::string& name) const;            // the file's whole text; empty when missing

    ZentrikProcess::Result Run(const std::vector<std::string>& args) const;  // zentrik `args` in the folder
    ZentrikProcess::Result RunHeadless(const HeadlessRun& run) const;
    // RunHeadless, failing the test unless the run exits 0 at the script's quit.
    void PlayToQuit(const HeadlessRun& run) const;

    // `zentrik state` of `dataDir` in the folder, parsed; fails the test unless it exits 0.
    nlohmann::json State(const std::string& dataDir = "data") const;
    // --ads with a scenario whose every rewarded video pays enough for the finish screen's special claim
    // (its plain claim is then the late "FinishUI/NoThanks"), written into the folder.
    std::vector<std::string> SpecialOfferAds() const;
    // Every line of data/events.jsonl, parsed, in the order the game wrote them.
    std::vector<nlohmann::json> RecordedEvents() const;

    std::filesystem::path _dir;
};

}  // namespace app::test
