/*
 * Tests the boot sequence of ServiceProvider, its first-open record and its consent rules. Boot
 * builds the services on one object and adds the provider last, which starts the sequence. With
 * the preloader scene in use, the test then runs frames while the boot waits for the back end;
 * without it the steps finish inside the call. Some tests act out a new process by shutting the
 * frame loop down, making a new scene and initialising storage again before a second Boot.
 */
#include "game/services/ServiceProvider.h"

#include "engine/runtime/Application.h"

#include "game/services/AdsProvider.h"
#include "game/services/AnalyticsProvider.h"
#include "game/services/BaseFirebaseInitializer.h"
#include "game/services/FirebaseInitializer.h"
#include "game/services/InternetChecker.h"
#include "game/services/Preloader.h"
#include "game/services/RemoteConfigProvider.h"
#include "sdk/AppBackend.h"
#include "tests/game/services/ServicesFixture.h"

#include <gtest/gtest.h>

namespace Orvex {
namespace {

// The first flag is passed to the provider's scene data and the second to the analytics settings,
// so the two reach the services by separate ways.
struct Consent {
    bool applicable;
    bool enabled;
};

class ServiceProviderTest : public test::ServicesFixture {
protected:
    void TearDown() override {
        // The device status is static and one test makes it unavailable; resetting it here keeps
        // that from reaching the next test.
        sdk::AppBackend::SetDeviceStatus(sdk::DependencyStatus::Available);
        ServicesFixture::TearDown();
    }
    // The boot scene's services on one object; the boot starts as the provider is added.
    ServiceProvider* Boot(Consent consent = {false, false}, bool preloaderScene = true) {
        // In the active scene: some tests start a new one, as a new process would.
        engine::GameObject* services = engine::GameObject::Create("ServiceProvider");
        services->AddComponent<InternetChecker>();
        _preloader = engine::GameObject::Create("Preloader")->AddComponent<Preloader>();
        ServiceProvider::SceneData data;
        data.preloader = _preloader;
        data.firebaseInitializer = services->AddComponent<FirebaseInitializer>();
        _analytics = services->AddComponent<AnalyticsProvider>();
        AnalyticsSettings settings;
        settings._gdprConsentEnabled = consent.enabled;
        // Set before the provider is added, because the boot starts at that point.
        _analytics->SetSettings(settings);
        data.analytics = _analytics;
        data.remoteConfig = services->AddComponent<RemoteConfigProvider>();
        data.ads = services->AddComponent<AdsProvider>();
        data.utilizePreloaderScene = preloaderScene;
        data.gdprApplicable = consent.applicable;
        // Boot can run more than once in a test, so values from the earlier start are dropped.
        _progress.clear();
        // Subscribed before the provider exists; otherwise the progress added during its creation
        // would be missed.
        _watch = _preloader->ProgressChanged.Scoped([this](float p) { _progress.push_back(p); });
        return services->AddComponent<ServiceProvider>(data);
    }

    Preloader* _preloader = nullptr;
    AnalyticsProvider* _analytics = nullptr;
    std::vector<float> _progress;
    engine::Subscription _watch;
};

TEST_F(ServiceProviderTest, BootRunsToItsEndAndTheBarStopsAtHalfAfterTheFetch) {
    ServiceProvider* provider = Boot();
    EXPECT_FALSE(provider->BootFinished());  // waiting for the back end
    RunFrames(2);
    EXPECT_TRUE(ServiceProvider::FirebaseInitializer()->FirebaseIsReady());
    EXPECT_TRUE(provider->BootFinished());
    EXPECT_FALSE(_preloader->SceneActivationUnlocked());
    // The finished services are worth 0.45 of the bar. The completed fetch then unlocks scene
    // activation for another 0.05, which gives 0.5.
    EXPECT_NEAR(_preloader->Progress(), 0.45f, 1e-5f);
    RunSeconds(1.0);  // the fetch completes well before the 5 s time-out
    EXPECT_TRUE(_preloader->SceneActivationUnlocked());
    EXPECT_NEAR(_preloader->Progress(), 0.5f, 1e-5f);
    // Carries the run past the 5 s time-out. If the time-out unlocked activation a second time,
    // the bar would go above 0.5.
    RunSeconds(5.0);
    for (float p : _progress) EXPECT_LE(p, 0.5f + 1e-5f);
}

TEST_F(ServiceProviderTest, BackendFailureStopsTheBootAtItsWait) {
    sdk::AppBackend::SetDeviceStatus(sdk::DependencyStatus::UnavailableMissing);
    ServiceProvider* provider = Boot();
    // Six seconds also outlast the 5 s time-out, so the boot is shown to stay at its wait and not
    // to carry on late.
    RunSeconds(6.0);
    EXPECT_FALSE(provider->BootFinished());
    EXPECT_FALSE(ServiceProvider::Ads()->IsInitialized());
    EXPECT_TRUE(Logged().Contains("Firebase Failed to initialize!"));
    EXPECT_TRUE(Logged().Contains("Could not resolve all Firebase dependencies: UnavailableMissing"));
    // This is the services' own progress, where 1 is complete, and not the position of the whole
    // bar.
    EXPECT_NEAR(_preloader->ServicesLoadingProgress(), 0.6f, 1e-5f);
}

TEST_F(ServiceProviderTest, WithoutTheBootSceneStepsRunWithinTheCreatingFrame) {
    ServiceProvider* provider = Boot({}, false);
    // No frame has run since Boot, so the steps must have finished before it returned.
    EXPECT_TRUE(ServiceProvider::Ads()->IsInitialized());
    EXPECT_TRUE(provider->BootFinished());
}

TEST_F(ServiceProviderTest, FirstOpenTimeIsWrittenOnceOnly) {
    Boot();
    RunFrames(2);
    const int64_t first = StorageModule::GetValue<int64_t>(ServiceProvider::FirstOpenTimeKey, 0);
    EXPECT_GT(first, 0);
    std::vector<test::RecordedEvent> properties = Recorded("backend");
    // Keeps just the user property lines, since the back end log also holds the other events of
    // the boot.
    std::erase_if(properties, [](const test::RecordedEvent& e) { return e.name != "set_user_property"; });
    ASSERT_EQ(properties.size(), 1u);
    EXPECT_EQ(properties[0].params,
              nlohmann::json({{"name", "custom_first_open_time"}, {"value", std::to_string(first)}}));
    RunSeconds(10.0);
    // Has to come before Shutdown and the new Initialize, as the second start can know the
    // first-open time only from the saved store.
    engine::Application::RunQuit();  // the store is written at quit
    engine::FrameLoop::Shutdown();
    engine::SceneManager::CreateScene("Test");
    StorageModule::Initialize();
    Boot();
    RunFrames(2);
    EXPECT_EQ(StorageModule::GetValue<int64_t>(ServiceProvider::FirstOpenTimeKey, 0), first);
    properties = Recorded("backend");
    std::erase_if(properties, [](const test::RecordedEvent& e) { return e.name != "set_user_property"; });
    // The event file is still the one from the first start, so a count of one over both starts
    // means the second did not send the property again.
    EXPECT_EQ(properties.size(), 1u);
}

TEST_F(ServiceProviderTest, ConsentAnswersFollowTheRules) {
    struct Case {
        Consent consent;
        bool analytics, tenjin, ads;  // getters before anything is stored
    };
    // Analytics consent starts as refused only when both flags are set, and personalised ads
    // whenever consent is applicable. The Tenjin answer is granted in all four cases.
    const Case cases[] = {
        {{false, true}, true, true, true},
        {{false, false}, true, true, true},
        {{true, false}, true, true, false},
        {{true, true}, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "applicable " << c.consent.applicable << ", enabled " << c.consent.enabled);
        engine::FrameLoop::Shutdown();
        engine::SceneManager::CreateScene("Test");
        // Deleted before storage is initialised again; otherwise the answers stored by the
        // previous case would be loaded and hide the starting values.
        std::filesystem::remove(_folder / "LocalSave.json");
        StorageModule::Initialize();
        ServiceProvider* provider = Boot(c.consent, false);
        EXPECT_EQ(provider->GdprAnalyticsConsentGranted(), c.analytics);
        EXPECT_EQ(provider->GdprTenjinConsentGranted(), c.tenjin);
        EXPECT_EQ(provider->GdprPersonalizedAdsConsentGranted(), c.ads);
        // Sets the opposite of the current answer, so an ignored call can be told from an accepted
        // one. With {true, false}, ads stay refused although true was passed; with {true, true}
        // both answers flip to granted.
        provider->SetGdprAnalyticsConsentGranted(!c.analytics);
        provider->SetGdprPersonalizedAdsConsentGranted(!c.ads);
        const bool changes = c.consent.applicable && c.consent.enabled;
        EXPECT_EQ(provider->GdprAnalyticsConsentGranted(), changes ? !c.analytics : c.analytics);
        EXPECT_EQ(provider->GdprPersonalizedAdsConsentGranted(), changes ? !c.ads : c.ads);
    }
}

TEST_F(ServiceProviderTest, ConsentCheckCompletesOneFrameAfterBootAndTheDialogWaitsForItsMark) {
    ServiceProvider* provider = Boot({true, true}, false);
    int fired = 0;
    // Subscribing after Boot is early enough even though the boot has finished, because the
    // consent check completes one frame later.
    auto watched = provider->GdprRequestCompletedEvent.Scoped([&] { ++fired; });
    EXPECT_TRUE(provider->NeedShowGdprConsentDialogOnStartup());
    EXPECT_FALSE(provider->GdprRequestCompleted());
    RunFrames(1);
    EXPECT_TRUE(provider->GdprRequestCompleted());
    EXPECT_EQ(fired, 1);
    // The dialog depends on this stored mark and not on the completed check, so it stops being
    // needed as soon as the mark is set, with no frame in between.
    StorageModule::SetValue<bool>(ServiceProvider::GdprConsentDialogWasShownOnStartupKey, true);
    EXPECT_FALSE(provider->NeedShowGdprConsentDialogOnStartup());
}

}  // namespace
}  // namespace Orvex
