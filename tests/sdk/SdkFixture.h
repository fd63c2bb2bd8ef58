/*
 * Ties the process-wide SDK and platform state to the lifetime of one test. SetUp makes a
 * temporary directory the current data folder, the event log writes there, and Lines() reads the
 * result back as parsed JSON. Because that state is static, TearDown has to put it back, or the
 * next test in the process would inherit it.
 */
#pragma once

#include "engine/runtime/MainThread.h"
#include "engine/runtime/testing/EngineFixture.h"
#include "platform/DataFolder.h"
#include "platform/Network.h"
#include "sdk/BackendRemoteConfig.h"
#include "sdk/EventLog.h"

#include <nlohmann/json.hpp>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace sdk::test {

// A fresh data folder for events.jsonl, of this process only (other build folders may run the same
// tests at the same time), the network forced online, the remote configuration reset.
class SdkFixture : public engine::test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        _folder = std::filesystem::temp_directory_path() /
                  (std::string("zentrik-sdk-") + std::to_string(::getpid()) + "-" + test->test_suite_name() +
                   "-" + test->name());
        // Process ids are reused, so a run that ended early may have left a folder of the same
        // name with old lines in it.
        std::filesystem::remove_all(_folder);
        std::filesystem::create_directories(_folder);
        platform::DataFolder::SetCurrent(platform::DataFolder(_folder));
        platform::Network::SetMode(platform::NetworkMode::Online);
        BackendRemoteConfig::Reset();
    }
    void TearDown() override {
        // Drained first, while the engine, the network mode and the data folder are still as the
        // test had them.
        engine::MainThread::Drain();
        EngineFixture::TearDown();
        BackendRemoteConfig::Reset();
        platform::Network::SetMode(platform::NetworkMode::Auto);
        platform::DataFolder::SetCurrent(std::nullopt);
        std::filesystem::remove_all(_folder);
    }

    std::vector<nlohmann::json> Lines() const {
        std::vector<nlohmann::json> lines;
        std::ifstream file(_folder / EventLog::kFileName);
        // A missing file gives an empty list, while a line that isn't valid JSON, even a blank
        // one, makes parse throw and fails the test.
        for (std::string line; std::getline(file, line);) lines.push_back(nlohmann::json::parse(line));
        return lines;
    }
    std::filesystem::path WriteFile(const std::string& name, const std::string& text) const {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the path is returned.
        std::ofstream(_folder / name) << text;
        return _folder / name;
    }

    std::filesystem::path _folder;
};

}  // namespace sdk::test
