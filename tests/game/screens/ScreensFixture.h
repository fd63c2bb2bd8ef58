#pragma once

#include "ScriptedAds.h"
#include "content/testing/BuiltScreens.h"
#include "engine/runtime/FrameLoop.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Transform.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/UIImage.h"
#include "engine/widgets/testing/WidgetFixture.h"
#include "game/core/Core.h"
#include "game/core/MoneyController.h"
#include "game/core/ToyController.h"
#include "game/services/AnalyticsProvider.h"
#include "game/services/ServiceProvider.h"
#include "game/services/StorageModule.h"
#include "platform/testing/MemoryStores.h"

#include <memory>
#include <optional>
#include <string>

namespace Zentrik::test {

// Screens on a root canvas, with both stores in memory, a fresh balance and a game root that only
// answers its accessors (its start-up never runs). BuildScreens puts up the game's own screens.
class ScreensFixture : public engine::test::WidgetFixture {
protected:
    void SetUp() override {
        WidgetFixture::SetUp();
        _stores.emplace();
        Orvex::StorageModule::Initialize();
        MoneyController::Init();
        canvas = MakeCanvas("UI");
        toys = SpawnWith<ToyController>("ToyController");
        toys->Init();
        engine::GameObject* root = Spawn("Core");
        core = root->AddComponent<Core>();
        core->SetSceneData({.toys = toys});
        root->SetActive(false);
    }

    void TearDown() override {
        WidgetFixture::TearDown();
        _stores.reset();
    }

    // The game's screens and UI controller as the game scene builds them, the controller known to the
    // game root and the start-up overlay lifted; nothing initialised yet.
    void BuildScreens() {
        screens = content::test::BuildScreens(TestScene());
        core->SetSceneData({.toys = toys, .ui = screens.ui});
        for (engine::GameObject* object : TestScene().AllObjects()) {
            if (object->Name() == "FakeSplash") object->SetActive(false);
        }
    }
    // Scripted ads and an analytics provider, reached through a service provider as the game reaches
    // its services.
    struct ScriptedServices {
        ScriptedAds* ads = nullptr;
        Orvex::AnalyticsProvider* analytics = nullptr;
    };
    ScriptedServices InstallScriptedServices() {
        engine::GameObject* services = Spawn("Services");
        ScriptedServices installed{.ads = services->AddComponent<ScriptedAds>(),
                                   .analytics = services->AddComponent<Orvex::AnalyticsProvider>()};
        installed.ads->Init();
        Orvex::ServiceProvider::SceneData data;
        data.analytics = installed.analytics;
        data.ads = installed.ads;
        data.utilizePreloaderScene = false;
        Spawn("ServiceProvider")->AddComponent<Orvex::ServiceProvider>(data);
        return installed;
    }
    // A tap on the centre of `widget`.
    void TapOn(const engine::Component* widget) {
        const engine::Rect area =
            widget->GetGameObject()->GetComponent<engine::RectTransform>()->ReferenceRect();
        Tap({area.x + area.width / 2, area.y + area.height / 2});
    }

    // A full-screen object for a screen component, inactive as scene data leaves screens.
    engine::GameObject* ScreenObject(std::string name) {
        engine::GameObject* object = MakeWidget(std::move(name), canvas, {0.0f, 0.0f, 1080.0f, 1920.0f});
        object->SetActive(false);
        return object;
    }
    engine::Text* Label(std::string name, engine::GameObject* parent) {
        return MakeWith<engine::Text>(std::move(name), parent->GetTransform(), {0.0f, 0.0f, 300.0f, 100.0f});
    }
    engine::Button* ButtonIn(std::string name, engine::GameObject* parent,
                             engine::Rect area = {0.0f, 0.0f, 200.0f, 200.0f}) {
        engine::GameObject* object = MakeWidget(std::move(name), parent->GetTransform(), area);
        object->AddComponent<engine::UIImage>();
        return object->AddComponent<engine::Button>();
    }

    content::ScreenRefs screens;
    engine::Canvas* canvas = nullptr;
    ToyController* toys = nullptr;
    Core* core = nullptr;

private:
    std::optional<platform::test::MemoryStores> _stores;
};

}  // namespace Zentrik::test
