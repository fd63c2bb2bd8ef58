#pragma once

#include "ClawParts.h"
#include "PrefsFixture.h"
#include "content/testing/BuiltScreens.h"
#include "game/core/BlockController.h"
#include "game/core/Claw.h"
#include "game/core/Core.h"
#include "game/core/SessionController.h"
#include "game/core/ToyController.h"
#include "game/core/UpgradeController.h"
#include "game/screens/UIController.h"
#include "game/services/DailyBonus.h"
#include "game/services/OdeeoController.h"
#include "game/services/StorageModule.h"
#include "platform/DataFolder.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace Zentrik::test {

// The game core's components on a bare scene: the root, the session, toys, blocks, the claw, the
// upgrades, the daily bonus and the seven screens, wired as the game scene wires them, with the storage
// module up on a fresh data folder of its own (where the SDK stand-ins write events.jsonl).
class GameCoreFixture : public PrefsFixture {
protected:
    void SetUp() override {
        PrefsFixture::SetUp();
        _dataFolder = std::filesystem::temp_directory_path() /
                      ("zentrik-core-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                       "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(_dataFolder);
        std::filesystem::create_directories(_dataFolder);
        platform::DataFolder::SetCurrent(platform::DataFolder(_dataFolder));
        Orvex::StorageModule::Initialize();
        claw = MakeClaw(nullptr);
        blocks = SpawnWith<BlockController>("BlockController");
        toys = SpawnWith<ToyController>("ToyController");
        upgrades = SpawnWith<UpgradeController>("UpgradeController");
        ui = content::test::BuildScreens(TestScene(), claw).ui;
        dailyBonus = SpawnWith<DailyBonus>("DailyBonus");
        session = SpawnWith<SessionController>("SessionController");
        session->SetSceneData({.odee = SpawnWith<OdeeoController>("OdeeoController")});
        core = SpawnWith<Core>("Core");
        wiring.claw = claw;
        wiring.blocks = blocks;
        wiring.toys = toys;
        wiring.upgrades = upgrades;
        wiring.ui = ui;
        wiring.dailyBonus = dailyBonus;
        core->SetSceneData(wiring);
    }

    void TearDown() override {
        PrefsFixture::TearDown();
        std::filesystem::remove_all(_dataFolder);
    }

    // Everything the SDK stand-ins recorded, one JSON object per line.
    std::string RecordedEvents() const {
        std::ifstream file(_dataFolder / "events.jsonl");
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    // The attribution tokens tracked so far, in order.
    std::vector<std::string> AttributionTokens() const {
        std::vector<std::string> tokens;
        std::istringstream lines(RecordedEvents());
        for (std::string line; std::getline(lines, line);) {
            const nlohmann::json event = nlohmann::json::parse(line);
            if (event["sink"] == "attribution") tokens.push_back(event["params"]["token"]);
        }
        return tokens;
    }

    Core::SceneData wiring;
    Claw* claw = nullptr;
    BlockController* blocks = nullptr;
    ToyController* toys = nullptr;
    UpgradeController* upgrades = nullptr;
    UIController* ui = nullptr;
    DailyBonus* dailyBonus = nullptr;
    SessionController* session = nullptr;
    Core* core = nullptr;

private:
    std::filesystem::path _dataFolder;
};

}  // namespace Zentrik::test
