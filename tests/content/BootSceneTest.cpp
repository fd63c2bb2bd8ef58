/*
 * Runs the application's start from the boot scene to the game scene and checks what each stage
 * leaves behind. The fixture puts memory stores in place, fixes the network mode, registers the
 * scenes and asks for the boot scene; each test then advances frames or seconds and inspects the
 * active scene, the persistent scene and the services reached through ServiceProvider. After one
 * frame the boot scene is still active, and after two seconds the game scene has replaced it. The
 * network mode, the internet checker and the remote configuration are static state, so they are
 * reset around each test.
 */
#include "content/BootScene.h"

#include "content/GameScene.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/MainThread.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/SceneManager.h"
#include "engine/runtime/testing/EngineFixture.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Slider.h"
#include "game/services/AdsProviderMax.h"
#include "game/services/AnalyticsProvider.h"
#include "game/services/BaseFirebaseInitializer.h"
#include "game/services/BaseGameServicesProvider.h"
#include "game/services/BaseRemoteConfigProvider.h"
#include "game/services/InternetChecker.h"
#include "game/services/InternetConnectionPopup.h"
#include "game/services/Preloader.h"
#include "game/services/ServiceProvider.h"
#include "game/services/TimeProvider.h"
#include "platform/Network.h"
#include "platform/testing/MemoryStores.h"
#include "sdk/BackendRemoteConfig.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace content {
namespace {

using Orvex::ServiceProvider;

// The application's start: the boot scene loaded by name on a fresh data folder, network online.
class BootSceneTest : public engine::test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The stores and the network mode are in place before the load, because the services
        // created with the boot scene may read them at once.
        _stores.emplace();
        platform::Network::SetMode(platform::NetworkMode::Online);
        Orvex::InternetChecker::Reset();
        sdk::BackendRemoteConfig::Reset();
        BootScene::RegisterScenes();
        engine::SceneManager::LoadScene(std::string(BootScene::kName));
    }

    void TearDown() override {
        // Queued main-thread work runs first, while the engine and the stores it may touch still
        // exist; the stores go last for the same reason.
        engine::MainThread::Drain();
        EngineFixture::TearDown();
        platform::Network::SetMode(platform::NetworkMode::Auto);
        Orvex::InternetChecker::Reset();
        sdk::BackendRemoteConfig::Reset();
        _stores.reset();
    }

    static std::string ActiveSceneName() {
        engine::Scene* active = engine::SceneManager::ActiveScene();
        // With no active scene the name is empty, so a comparison fails with a readable message
        // instead of dereferencing null.
        return active != nullptr ? active->Name() : std::string();
    }

    static engine::GameObject* FindIn(engine::Scene* scene, std::string_view name) {
        for (engine::GameObject* object : scene->AllObjects()) {
            if (object->Name() == name) return object;
        }
        return nullptr;
    }

    static Orvex::InternetConnectionPopup* Popup() {
        // The popup is searched for in the persistent scene, since it has to outlive the boot
        // scene; null means that the object is not there or lacks its component.
        engine::GameObject* object =
            FindIn(engine::SceneManager::PersistentScene(), "InternetConnectionPopup");
        return object != nullptr ? object->GetComponent<Orvex::InternetConnectionPopup>() : nullptr;
    }

    std::optional<platform::test::MemoryStores> _stores;
};

TEST_F(BootSceneTest, ServicesAreReachableBeforeTheGameSceneAndSurviveItsLoad) {
    RunFrames(1);
    // The provider's creation already set every reference, before the game scene exists.
    EXPECT_EQ(ActiveSceneName(), BootScene::kName);
    EXPECT_NE(ServiceProvider::Analytics(), nullptr);
    EXPECT_NE(ServiceProvider::RemoteConfig(), nullptr);
    EXPECT_NE(ServiceProvider::GameServices(), nullptr);
    EXPECT_NE(ServiceProvider::FirebaseInitializer(), nullptr);
    EXPECT_NE(ServiceProvider::TimeProvider(), nullptr);
    EXPECT_NE(ServiceProvider::Preloader(), nullptr);
    // Kept for a comparison after the scene change: the same pointer then shows that the provider
    // was carried over and not created again.
    auto* ads = dynamic_cast<Orvex::AdsProviderMax*>(ServiceProvider::Ads());
    ASSERT_NE(ads, nullptr);
    EXPECT_NE(ads->maxManager, nullptr);

    RunSeconds(2.0);
    EXPECT_EQ(ActiveSceneName(), GameScene::kName);
    ServiceProvider* provider = ServiceProvider::Instance();
    ASSERT_NE(provider, nullptr);
    EXPECT_EQ(provider->GetGameObject()->GetScene(), engine::SceneManager::PersistentScene());
    EXPECT_NE(provider->GetGameObject()->GetComponent<Orvex::InternetChecker>(), nullptr);
    EXPECT_TRUE(provider->BootFinished());
    EXPECT_TRUE(ServiceProvider::FirebaseInitializer()->FirebaseIsReady());
    EXPECT_TRUE(ServiceProvider::Ads()->IsInitialized());
    EXPECT_EQ(ServiceProvider::Ads(), ads);
    EXPECT_NEAR(ServiceProvider::Preloader()->Progress(), 0.5f, 1e-5f);  // the fetch has completed
    EXPECT_TRUE(Logged().Contains("<color=red> LOAD MAIN SCENE </color>"));
    EXPECT_TRUE(Logged().Contains("AdsProviderMax mediation init"));
    EXPECT_TRUE(Logged().Contains("_ads.IsInitialized"));
}

TEST_F(BootSceneTest, GameSceneCarriesTheComponentsTheServicesDriveFromIt) {
    RunSeconds(2.0);
    ASSERT_EQ(ActiveSceneName(), GameScene::kName);
    engine::Scene* game = engine::SceneManager::ActiveScene();
    for (std::string_view name :
         {"NotificationController", "OdeeoController", "DailyBonus", "PlayedDaysCounter"}) {
        EXPECT_NE(FindIn(game, name), nullptr) << name;
    }
    // Nothing of the boot scene is left but what was kept.
    EXPECT_EQ(FindIn(game, "SceneLoader"), nullptr);
    EXPECT_NE(FindIn(engine::SceneManager::PersistentScene(), "AnalyticsProvider"), nullptr);
    // Every builder found each object the layout names under its root.
    EXPECT_EQ(Logged().Count(engine::LogLevel::Error, "Scene:"), 0);
}

TEST_F(BootSceneTest, LoadingScreenFollowsTheBootAndGoesWithTheBootScene) {
    RunFrames(1);
    engine::Scene* boot = engine::SceneManager::ActiveScene();
    engine::GameObject* bar = FindIn(boot, "PreloaderSlider");
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(FindIn(boot, "LoadingScreen")->ActiveInHierarchy());
    EXPECT_GT(bar->GetComponent<engine::Slider>()->Value(), 0.0f);
    // The slider must mirror the preloader, whatever the progress is after one frame, so no fixed
    // value is expected here.
    EXPECT_FLOAT_EQ(bar->GetComponent<engine::Slider>()->Value(), ServiceProvider::Preloader()->Progress());

    RunSeconds(2.0);
    ASSERT_EQ(ActiveSceneName(), GameScene::kName);
    EXPECT_EQ(FindIn(engine::SceneManager::ActiveScene(), "LoadingScreen"), nullptr);
    EXPECT_EQ(ServiceProvider::Preloader()->ProgressChanged.Count(), 0u);  // the bar left with its scene
    ASSERT_NE(Popup(), nullptr);
    EXPECT_FALSE(Popup()->IsOpened());
}

TEST_F(BootSceneTest, WithoutInternetThePopupCoversTheGameScene) {
    // SetUp has set the network online, but no frame has run since, so the frames run below see it
    // offline.
    platform::Network::SetMode(platform::NetworkMode::Offline);
    RunSeconds(2.0);
    ASSERT_EQ(ActiveSceneName(), GameScene::kName);
    Orvex::InternetConnectionPopup* popup = Popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->IsOpened());
    auto* canvas = popup->GetComponent<engine::Canvas>();
    EXPECT_TRUE(canvas->Enabled());
    for (engine::Canvas* other : engine::Canvas::EnabledCanvases()) {
        // A canvas that is not a sorting root is drawn as part of its root, so only the roots are
        // compared with the popup.
        if (other == canvas || !other->IsSortingRoot()) continue;
        // The layer rank decides first, and the order only within equal ranks; a tie fails. In the
        // popup's own layer, order 4 against 5 is behind, while 5 against 5 is not.
        const bool behind = other->SortingLayerRank() < canvas->SortingLayerRank() ||
                            (other->SortingLayerRank() == canvas->SortingLayerRank() &&
                             other->SortingOrder() < canvas->SortingOrder());
        EXPECT_TRUE(behind) << other->Name();
    }
}

}  // namespace
}  // namespace content
