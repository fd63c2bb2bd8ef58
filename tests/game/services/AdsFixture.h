#pragma once

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Random.h"
#include "game/services/AdsProviderMax.h"
#include "game/services/AnalyticsProvider.h"
#include "game/services/BaseFirebaseInitializer.h"
#include "game/services/BaseRemoteConfigProvider.h"
#include "game/services/MaxManager.h"
#include "game/services/ServiceProvider.h"
#include "sdk/ads/AdMediation.h"
#include "tests/game/services/ServicesFixture.h"

#include <map>
#include <string>

namespace Orvex::test {

// Built-in remote values, some replaced by the test.
class TestRemoteConfig final : public BaseRemoteConfigProvider {
public:
    std::map<std::string, std::string> overrides;

    // Looks the key up on each call, so a test may change an override after Boot; keys without one
    // get the built-in value.
    std::string GetParameter(const std::string& key) override {
        auto found = overrides.find(key);
        return found != overrides.end() ? found->second : BaseRemoteConfigProvider::GetParameter(key);
    }
};

// The ads provider and its unit manager on the ad mediation stand-in, booted by the service
// provider as the game boots them.
class AdsFixture : public ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        sdk::AdMediation::Reset();
        // A fixed seed keeps whatever draws on the engine's random numbers the same from run to
        // run.
        engine::Random::SetSeed(11);
        engine::GameObject* services = Spawn("Services");
        firebase = services->AddComponent<BaseFirebaseInitializer>();
        analytics = services->AddComponent<AnalyticsProvider>();
        analytics->Init();
        remote = services->AddComponent<TestRemoteConfig>();
        maxManager = services->AddComponent<MaxManager>();
        ads = services->AddComponent<AdsProviderMax>();
        ads->maxManager = maxManager;
    }

    void TearDown() override {
        sdk::AdMediation::Reset();
        ServicesFixture::TearDown();
    }

    // Units from remote configuration and the SDK started, then the frame on which it reports back.
    void Boot() {
        ServiceProvider::SceneData data;
        data.firebaseInitializer = firebase;
        data.analytics = analytics;
        data.remoteConfig = remote;
        data.ads = ads;
        data.utilizePreloaderScene = false;
        Spawn("ServiceProvider")->AddComponent<ServiceProvider>(data);
        RunFrames(1);
    }

    void UseScenario(const char* json) {
        std::string error;
        // Malformed JSON makes parse throw; well-formed JSON that gives no scenario leaves the
        // optional empty and fails below with its error. That failure ends only this helper, not
        // the calling test.
        std::optional<sdk::AdScenario> scenario =
            sdk::AdScenario::FromJson(nlohmann::json::parse(json), &error);
        ASSERT_TRUE(scenario) << error;
        sdk::AdMediation::SetScenario(*scenario);
    }

    BaseFirebaseInitializer* firebase = nullptr;
    AnalyticsProvider* analytics = nullptr;
    TestRemoteConfig* remote = nullptr;
    MaxManager* maxManager = nullptr;
    AdsProviderMax* ads = nullptr;
};

}  // namespace Orvex::test
