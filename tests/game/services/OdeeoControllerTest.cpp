/*
 * Tests when the audio ad slot may show and what it reports. Permission depends on a remote
 * switch, on two upgrade levels kept in the player preferences and on the time since the last
 * show. A test that needs the switch on calls Configure before creating the slot, sets the levels,
 * then calls ShowAd and counts the events sent to the back end.
 */
#include "game/services/OdeeoController.h"

#include "game/services/AnalyticsProvider.h"
#include "game/services/BaseFirebaseInitializer.h"
#include "game/services/RemoteConfigProvider.h"
#include "game/services/ServiceProvider.h"
#include "platform/PlayerPrefs.h"
#include "platform/PosixFileSystem.h"
#include "platform/PreferenceStore.h"
#include "sdk/AudioAds.h"
#include "tests/game/services/ServicesFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

namespace Zentrik {
namespace {

class OdeeoControllerTest : public Orvex::test::ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        sdk::AudioAds::Reset();
        // Created after the base SetUp because the preference file lives in the folder made there.
        _prefs = std::make_unique<platform::PreferenceStore>(platform::PosixFileSystem::Instance(),
                                                             _folder / "prefs.json");
        platform::PlayerPrefs::Bind(_prefs.get());
        engine::GameObject* services = Spawn("ServiceProvider");
        auto* firebase = services->AddComponent<Orvex::BaseFirebaseInitializer>();
        firebase->ForceSetInitialized();
        auto* analytics = services->AddComponent<Orvex::AnalyticsProvider>();
        _remote = services->AddComponent<Orvex::RemoteConfigProvider>();
        Orvex::ServiceProvider::SceneData data;
        data.firebaseInitializer = firebase;
        data.analytics = analytics;
        data.remoteConfig = _remote;
        data.utilizePreloaderScene = false;
        // Added last, since its data points to the components created above.
        services->AddComponent<Orvex::ServiceProvider>(data);
    }
    void TearDown() override {
        // PlayerPrefs holds a raw pointer to a store this fixture owns, so it is unbound before
        // the fixture is destroyed.
        platform::PlayerPrefs::Bind(nullptr);
        sdk::AudioAds::Reset();
        ServicesFixture::TearDown();
    }
    // Serves `json` as the fetched configuration and runs the boot fetch to its activation.
    void Configure(const std::string& json) {
        // The temporary stream closes at the end of this statement, so the whole text is on disk
        // before the path is given to the fetch.
        std::ofstream(_folder / "remote.json") << json;
        sdk::BackendRemoteConfig::SetFetchSource(_folder / "remote.json");
        _remote->Init();
        RunSeconds(1.0);
    }
    OdeeoController* Slot() {
        auto* slot = SpawnWith<OdeeoController>("OdeeoController");
        RunFrames(1);  // the SDK reports it is ready and the ad unit is prepared
        return slot;
    }
    int Count(const std::string& name) const {
        const auto names = GameEventNames("backend");
        return static_cast<int>(std::count(names.begin(), names.end(), name));
    }

    std::unique_ptr<platform::PreferenceStore> _prefs;
    Orvex::RemoteConfigProvider* _remote = nullptr;
};

TEST_F(OdeeoControllerTest, DefaultSwitchNeverShows) {
    // Both levels are well above the 64 and 24 that the next test finds sufficient, and the ad
    // unit is checked to be ready. That leaves the switch as the reason nothing shows.
    platform::PlayerPrefs::SetInt("FishCountUpgrade", 100);
    platform::PlayerPrefs::SetInt("DepthUpgrade", 100);
    OdeeoController* slot = Slot();
    ASSERT_TRUE(slot->HasAdUnit());
    slot->ShowAd();
    EXPECT_FALSE(slot->IsValidated());
    EXPECT_EQ(Count("odo_ad_shown"), 0);
}

TEST_F(OdeeoControllerTest, LevelThresholds) {
    Configure(R"({"odo_allow_ad": "1"})");
    OdeeoController* slot = Slot();
    struct Case {
        int toys;
        int depth;
        bool allowed;
    };
    // Both limits are inclusive and both must be met: 64 toys at depth 24 pass, and lowering
    // either by one refuses the ad.
    for (const Case c : {Case{64, 24, true}, Case{64, 23, false}, Case{63, 24, false}}) {
        platform::PlayerPrefs::SetInt("FishCountUpgrade", c.toys);
        platform::PlayerPrefs::SetInt("DepthUpgrade", c.depth);
        EXPECT_EQ(slot->IsValidated(), c.allowed) << c.toys << " toys, depth " << c.depth;
    }
}

TEST_F(OdeeoControllerTest, ShowsOncePerDelayAndReportsTheFirstShowOnce) {
    Configure(R"({"odo_allow_ad": "1"})");
    platform::PlayerPrefs::SetInt("FishCountUpgrade", 64);
    platform::PlayerPrefs::SetInt("DepthUpgrade", 30);
    OdeeoController* slot = Slot();
    slot->ShowAd();
    RunSeconds(30.0);
    slot->ShowAd();  // within the 60 s delay
    EXPECT_EQ(Count("odo_ad_shown"), 1);
    // This puts the third call 91 s after the first show and 61 s after the refused call, so the
    // 60 s delay is over by either count.
    RunSeconds(61.0);
    slot->ShowAd();
    EXPECT_EQ(Count("odo_ad_shown"), 2);
    EXPECT_EQ(Count("odo_first_shown"), 1);
    const auto events = GameEvents("backend");
    const auto first =
        std::find_if(events.begin(), events.end(), [](const auto& e) { return e.name == "odo_first_shown"; });
    // The depth goes out as text, taken from the DepthUpgrade value of 30 set above.
    EXPECT_EQ(first->params, nlohmann::json({{"depth_id", "30"}}));
    // The first show is remembered in the preferences, apart from the event itself.
    EXPECT_EQ(platform::PlayerPrefs::GetInt(OdeeoController::FirstOdeoShownKey), 1);
}

}  // namespace
}  // namespace Zentrik
