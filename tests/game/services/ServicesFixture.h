#pragma once

#include "engine/runtime/MainThread.h"
#include "engine/runtime/testing/EngineFixture.h"
#include "game/services/InternetChecker.h"
#include "game/services/StorageModule.h"
#include "platform/DataFolder.h"
#include "platform/Network.h"
#include "sdk/BackendRemoteConfig.h"
#include "sdk/EventLog.h"

#include <nlohmann/json.hpp>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace Orvex::test {

// One line of events.jsonl.
struct RecordedEvent {
    std::string sink;
    std::string name;
    nlohmann::json params;
};

// A fresh data folder of this process only (other build folders may run the same tests at the same
// time), an initialised storage module, the network forced online and the services' static state as
// at process start.
class ServicesFixture : public engine::test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        _folder = std::filesystem::temp_directory_path() /
                  (std::string("zentrik-services-") + std::to_string(::getpid()) + "-" +
                   test->test_suite_name() + "-" + test->name());
        std::filesystem::remove_all(_folder);
        std::filesystem::create_directories(_folder);
        platform::DataFolder::SetCurrent(platform::DataFolder(_folder));
        platform::Network::SetMode(platform::NetworkMode::Online);
        InternetChecker::Reset();
        sdk::BackendRemoteConfig::Reset();
        StorageModule::Initialize();
    }
    void TearDown() override {
        engine::MainThread::Drain();
        EngineFixture::TearDown();
        platform::Network::SetMode(platform::NetworkMode::Auto);
        InternetChecker::Reset();
        sdk::BackendRemoteConfig::Reset();
        platform::DataFolder::SetCurrent(std::nullopt);
        std::filesystem::remove_all(_folder);
    }

    // Every line recorded so far, optionally only those of `sink`, in file order.
    std::vector<RecordedEvent> Recorded(const std::string& sink = {}) const {
        std::vector<RecordedEvent> events;
        std::ifstream file(_folder / sdk::EventLog::kFileName);
        for (std::string line; std::getline(file, line);) {
            const nlohmann::json entry = nlohmann::json::parse(line);
            if (!sink.empty() && entry["sink"] != sink) continue;
            events.push_back({entry["sink"], entry["name"], entry["params"]});
        }
        return events;
    }
    // Lines of `sink` that carry game events, leaving out the stand-ins' own bookkeeping.
    std::vector<RecordedEvent> GameEvents(const std::string& sink) const {
        static const std::vector<std::string> bookkeeping = {"settings", "initialized", "set_user_property",
                                                             "dependency_check", "remote_config_fetch"};
        std::vector<RecordedEvent> events = Recorded(sink);
        std::erase_if(events, [](const RecordedEvent& event) {
            return std::find(bookkeeping.begin(), bookkeeping.end(), event.name) != bookkeeping.end();
        });
        return events;
    }
    std::vector<std::string> GameEventNames(const std::string& sink) const {
        std::vector<std::string> names;
        for (const RecordedEvent& event : GameEvents(sink)) names.push_back(event.name);
        return names;
    }

    std::filesystem::path _folder;
};

}  // namespace Orvex::test
