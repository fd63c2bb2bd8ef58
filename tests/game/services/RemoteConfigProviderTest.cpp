/*
 * Tests how configuration values are chosen and how a fetch is reported. Built-in defaults answer
 * until a fetched file overrides them, and lookups return plain text. A test writes the served
 * file or sets the network and latency first, then calls Fetch, which starts the provider and runs
 * frames until completion. The values, the recorded events and the stored first-open flag are
 * checked afterwards.
 */
#include "game/services/RemoteConfigProvider.h"

#include "game/services/AnalyticsProvider.h"
#include "game/services/BaseFirebaseInitializer.h"
#include "game/services/ServiceProvider.h"
#include "tests/game/services/ServicesFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

namespace Orvex {
namespace {

using ::testing::ElementsAre;

class RemoteConfigProviderTest : public test::ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        engine::GameObject* services = Spawn("ServiceProvider");
        auto* firebase = services->AddComponent<BaseFirebaseInitializer>();
        firebase->ForceSetInitialized();
        _analytics = services->AddComponent<AnalyticsProvider>();
        _remote = services->AddComponent<RemoteConfigProvider>();
        ServiceProvider::SceneData data;
        data.firebaseInitializer = firebase;
        data.analytics = _analytics;
        data.utilizePreloaderScene = false;
        services->AddComponent<ServiceProvider>(data);
        // Adding the provider above starts the boot, which records events. Removing the file now
        // lets tests compare exact event lists.
        std::filesystem::remove(_folder / sdk::EventLog::kFileName);  // the boot's own events
    }
    void ServeFile(const std::string& text) {
        // The unnamed stream is closed when this statement ends, so the file is complete before it
        // becomes the fetch source.
        std::ofstream(_folder / "remote.json") << text;
        sdk::BackendRemoteConfig::SetFetchSource(_folder / "remote.json");
    }
    // Starts the boot fetch and runs until it and its activation have finished.
    void Fetch() {
        // Declared before the subscription so that it outlives the handler holding a reference to
        // it. Completion must be reported exactly once per call, for failed fetches as well as
        // successful ones.
        int completions = 0;
        auto counted = _remote->FetchComplete.Scoped([&] { ++completions; });
        _remote->Init();
        RunSeconds(1.0);
        ASSERT_EQ(completions, 1);
        ASSERT_TRUE(_remote->FetchCompleted());
    }

    AnalyticsProvider* _analytics = nullptr;
    RemoteConfigProvider* _remote = nullptr;
};

TEST_F(RemoteConfigProviderTest, BuiltInDefaultsServeBeforeAnyFetch) {
    EXPECT_EQ(_remote->GetParameter("InterstitialPattern"), "2;2");
    // The comma is part of the stored text; the value comes back unparsed.
    EXPECT_EQ(_remote->GetParameter("special_rv_cost"), "0,01");
    EXPECT_EQ(_remote->GetParameter("odo_depth_above"), "250");
}

TEST_F(RemoteConfigProviderTest, FetchedFileOverridesDefaultsAndAnEmptyValueFallsBack) {
    // The empty text for BadToySpawnChance counts as no value, so the default of 30 is returned,
    // while the "1" for odo_allow_ad replaces its default.
    ServeFile(R"({"odo_allow_ad": "1", "BadToySpawnChance": ""})");
    Fetch();
    EXPECT_EQ(_remote->GetParameter("odo_allow_ad"), "1");
    EXPECT_EQ(_remote->GetParameter("BadToySpawnChance"), "30");
    EXPECT_THAT(
        GameEventNames("backend"),
        ElementsAre("remote_config_fetch_complete", "remote_config_successful_fetch", "first_open_for_ab"));
    const test::RecordedEvent complete = GameEvents("backend").front();
    EXPECT_EQ(complete.params["fetch_status"], "Success");
    EXPECT_TRUE(complete.params.contains("seconds"));
    EXPECT_TRUE(StorageModule::GetValue<bool>("first_open_for_ab", false));
}

TEST_F(RemoteConfigProviderTest, OfflineFirstFetchFailsYetCompletesAndNeverSendsFirstOpen) {
    platform::Network::SetMode(platform::NetworkMode::Offline);
    Fetch();
    const std::vector<test::RecordedEvent> events = GameEvents("engine");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].name, "remote_config_fetch_complete");
    EXPECT_EQ(events[0].params["fetch_status"], "Failure");
    EXPECT_EQ(events[0].params["failure_reason"], "Error");
    // The flag is stored even though the fetch failed, so it is already set when the second fetch
    // starts.
    EXPECT_TRUE(StorageModule::GetValue<bool>("first_open_for_ab", false));

    // A later successful fetch on this installation still sends no first-open event.
    platform::Network::SetMode(platform::NetworkMode::Online);
    Fetch();
    EXPECT_THAT(GameEventNames("engine"), ::testing::Not(::testing::Contains("first_open_for_ab")));
}

TEST_F(RemoteConfigProviderTest, SecondsCountFromTheFetchRequest) {
    // Time spent before the request must not be counted. Measured from creation, the result would
    // be at least 3 + 0.5 = 3.5 s, far above the upper bound of 1 s.
    RunSeconds(3.0);
    sdk::BackendRemoteConfig::SetFetchLatency(0.5f);
    Fetch();
    const float seconds = GameEvents("engine").front().params["seconds"].get<float>();
    EXPECT_GE(seconds, 0.5f);
    EXPECT_LT(seconds, 1.0f);
}

TEST_F(RemoteConfigProviderTest, UnknownKeyLogsAndGivesNothing) {
    // An unknown key is not fatal: the caller gets an empty string and the log names the key.
    EXPECT_EQ(_remote->GetParameter("no_such_key"), "");
    EXPECT_TRUE(Logged().Contains(
        "RemoteConfigProvider: You are trying to get not assigned parameter. Key = no_such_key"));
}

TEST_F(RemoteConfigProviderTest, AddingAnExistingDefaultKeepsTheOldValue) {
    // The first value registered for a key wins. PromoEnabled stays at "0" and the clash is
    // logged, whereas the new key is served at once without a fetch.
    _remote->AddDefaultParameter("PromoEnabled", "1");
    _remote->AddDefaultParameter("brand_new", "7");
    EXPECT_EQ(_remote->GetParameter("PromoEnabled"), "0");
    EXPECT_EQ(_remote->GetParameter("brand_new"), "7");
    EXPECT_TRUE(
        Logged().Contains("RemoteConfigSettings: You are trying to add parameter with \"PromoEnabled\" key, "
                          "but it already exists!"));
}

}  // namespace
}  // namespace Orvex
