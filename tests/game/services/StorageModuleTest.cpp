/*
 * Checks a key-value store that keeps its values in memory and writes them to a file at certain
 * application moments. The fixture points the current data folder at a fresh temporary folder
 * before the test body runs, so Initialize reads from there. Persistence is observed from outside:
 * a test sets a value, triggers or omits a moment, calls Restart and looks at what came back.
 * Errors are checked through the captured log, since reads and writes report them there rather
 * than by throwing. The JSON array helper is tested at the end without any fixture.
 */
#include "game/services/StorageModule.h"

#include "engine/runtime/Application.h"
#include "engine/runtime/testing/EngineFixture.h"
#include "game/services/JsonHelper.h"
#include "platform/DataFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace Orvex {
namespace {

class StorageModuleTest : public engine::test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The name joins the run's seed and the test's name, so two tests of this suite do not
        // share a folder.
        _folder = std::filesystem::temp_directory_path() /
                  ("zentrik-storage-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was aborted may have left a folder of the same name, and its stored values
        // would spoil the tests that expect a first run.
        std::filesystem::remove_all(_folder);
        std::filesystem::create_directories(_folder);
        platform::DataFolder::SetCurrent(platform::DataFolder(_folder));
    }
    void TearDown() override {
        // The engine goes down while the temporary folder is still current and present, so
        // whatever it writes on the way out lands there and is deleted with it.
        EngineFixture::TearDown();
        platform::DataFolder::SetCurrent(std::nullopt);
        std::filesystem::remove_all(_folder);
    }
    // A new process: everything in memory is gone, only the file remains.
    void Restart() {
        engine::FrameLoop::Shutdown();
        // The module sits on a game object, so there is a scene again before Initialize is called.
        engine::SceneManager::CreateScene("Test");
        StorageModule::Initialize();
    }

    std::filesystem::path _folder;
};

TEST_F(StorageModuleTest, BeforeInitializeReadsGiveDefaultsAndWritesAreDropped) {
    EXPECT_EQ(StorageModule::GetValue<int>("gameCount", 7), 7);
    StorageModule::SetValue<int>("gameCount", 3);
    EXPECT_FALSE(StorageModule::HasKey("gameCount"));
    EXPECT_EQ(Logged().Count(engine::LogLevel::Error,
                             "StorageModule->GetValue<T>: StorageModule is not initialized, make sure you initialize it "
                             "before calling to it's functions!"),
              1);
    EXPECT_EQ(Logged().Count(engine::LogLevel::Error, "StorageModule->SetValue: StorageModule is not initialized"), 1);
    EXPECT_EQ(Logged().Count(engine::LogLevel::Error, "StorageModule->HasKey: StorageModule is not initialized"), 1);

    StorageModule::Initialize();
    // Shows that the early write of 3 was dropped and not queued until initialisation.
    EXPECT_FALSE(StorageModule::HasKey("gameCount"));
}

TEST_F(StorageModuleTest, FirstRunMarksSyncedAndLaterRunsKeepTheStoredFlag) {
    StorageModule::Initialize();
    EXPECT_TRUE(StorageModule::HasKey("SyncedToCloud"));
    EXPECT_TRUE(StorageModule::SyncedToCloud());
    StorageModule::SetSyncedToCloud(false);
    StorageModule::Initialize();  // a second call neither reloads nor resets
    EXPECT_FALSE(StorageModule::SyncedToCloud());
    // Pausing puts the false flag into the file; Restart then has a stored value to find instead
    // of marking a first run as synced again.
    engine::Application::SetPaused(true);

    Restart();
    EXPECT_FALSE(StorageModule::SyncedToCloud());
    EXPECT_EQ(StorageModule::Instance()->GetGameObject()->Name(), "StorageModule");
}

TEST_F(StorageModuleTest, WrongTypeReadsAsZeroWithTheTypeMessage) {
    StorageModule::Initialize();
    EXPECT_EQ(StorageModule::GetValue<int>("absent", 5), 5);
    StorageModule::SetValue<std::string>("text", "hello");
    // The default 5 stands in for an absent key only. A key that holds another type gives the zero
    // value of the requested type and logs an error.
    EXPECT_EQ(StorageModule::GetValue<int>("text", 5), 0);
    EXPECT_EQ(Logged().Count(engine::LogLevel::Error, "Storage value text is not a int type"), 1);
    // Writing replaces the stored type along with the value, so the same key now reads as an int.
    StorageModule::SetValue<int>("text", 9);
    EXPECT_EQ(StorageModule::GetValue<int>("text", 5), 9);
}

TEST_F(StorageModuleTest, SynchronizableKeysAreKeptOnceAndFlagTheCloudCopyOnce) {
    StorageModule::Initialize();
    // With no key added yet the result is nullopt, not an empty list.
    EXPECT_EQ(StorageModule::GetSynchronizableHashSet(), std::nullopt);
    EXPECT_FALSE(StorageModule::HasSynchronizableKey("a"));

    StorageModule::SetSynchronizableKey("a");
    EXPECT_FALSE(StorageModule::SyncedToCloud());
    // Set back to true so that the repeated add below could be seen clearing it. A new key clears
    // the flag, a known one leaves it alone.
    StorageModule::SetSyncedToCloud(true);
    StorageModule::SetSynchronizableKey("a");
    EXPECT_TRUE(StorageModule::SyncedToCloud());
    EXPECT_EQ(StorageModule::GetSynchronizableHashSet(), (std::vector<std::string>{"a"}));
    EXPECT_TRUE(StorageModule::HasSynchronizableKey("a"));
    EXPECT_FALSE(StorageModule::HasSynchronizableKey("A"));
}

TEST_F(StorageModuleTest, OnlyValuesWrittenAtALifeCycleMomentSurviveAKilledProcess) {
    struct Moment {
        const char* name;
        void (*write)();
    };
    const Moment moments[] = {
        {"pause", [] { engine::Application::SetPaused(true); }},
        {"focus regained",
         [] {
             // The loss alone saves nothing, as the next test shows; it is needed here so that
             // there is a focus to regain.
             engine::Application::SetFocused(false);
             engine::Application::SetFocused(true);
         }},
        {"quit", [] { engine::Application::RunQuit(); }},
    };
    for (const Moment& moment : moments) {
        Restart();
        StorageModule::SetValue<int>("kept", 1);
        moment.write();
        // Written after the save, so it exists in memory only and must be gone after the restart.
        // Quitting already removes the instance, hence the check.
        if (StorageModule::HasInstance()) StorageModule::SetValue<int>("lost", 2);
        Restart();
        EXPECT_EQ(StorageModule::GetValue<int>("kept", 0), 1) << moment.name;
        EXPECT_FALSE(StorageModule::HasKey("lost")) << moment.name;
        // Puts 0 into the file before the next round. Otherwise the 1 saved by "pause" would still
        // be there and "focus regained" would pass without having saved anything.
        StorageModule::SetValue<int>("kept", 0);
        engine::Application::RunQuit();
    }
}

TEST_F(StorageModuleTest, LosingFocusAndResumingWriteNothing) {
    StorageModule::Initialize();
    StorageModule::SetValue<int>("value", 1);
    engine::Application::SetFocused(false);
    engine::Application::SetPaused(false);
    Restart();
    EXPECT_FALSE(StorageModule::HasKey("value"));
}

struct Promo {
    std::string name;
    int weight = 0;
};
// The JSON library finds this pair by argument-dependent lookup, so both functions have to stay in
// the namespace of Promo.
void to_json(nlohmann::json& j, const Promo& p) { j = {{"name", p.name}, {"weight", p.weight}}; }
void from_json(const nlohmann::json& j, Promo& p) {
    p.name = j.at("name").get<std::string>();
    p.weight = j.at("weight").get<int>();
}

TEST_F(StorageModuleTest, ARecordStoredAsAnotherTypeNamesTheRecordType) {
    StorageModule::Initialize();
    StorageModule::SetValue<std::string>("promo", "x");
    // The stored string "x" cannot become a record, so a default Promo with weight 0 comes back.
    // The logged type name is the bare "Promo", without its namespaces.
    EXPECT_EQ(StorageModule::GetValue<Promo>("promo").weight, 0);
    EXPECT_EQ(Logged().Count(engine::LogLevel::Error, "Storage value promo is not a Promo type"), 1);
}

// A list is not written as a bare top-level array but as an object with one member, "Items", and
// the same shape is expected when reading.
TEST(JsonHelperTest, WrapsArraysInItems) {
    EXPECT_TRUE(JsonHelper::FromJson<Promo>(R"({"Items":[]})").empty());
    std::string json = JsonHelper::ToJson(std::vector<Promo>{{"a", 1}, {"b", 2}});
    EXPECT_EQ(json, R"({"Items":[{"name":"a","weight":1},{"name":"b","weight":2}]})");
    std::vector<Promo> back = JsonHelper::FromJson<Promo>(json);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[1].name, "b");
}

}  // namespace
}  // namespace Orvex
