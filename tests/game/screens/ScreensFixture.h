#pragma once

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
#include "game/services/StorageModule.h"
#include "platform/DataFolder.h"
#include "platform/PlayerPrefs.h"
#include "platform/PreferenceStore.h"
#include "platform/SimulatedFileSystem.h"

#include <memory>
#include <string>

namespace Zentrik::test {

// Screens on a root canvas, with both stores in memory, a fresh balance and a game root that only
// answers its accessors (its start-up never runs).
class ScreensFixture : public engine::test::WidgetFixture {
protected:
    void SetUp() override {
        WidgetFixture::SetUp();
        _fs.Put("/data/.keep", "");
        _prefs = std::make_unique<platform::PreferenceStore>(_fs, "/data/prefs.json");
        platform::PlayerPrefs::Bind(_prefs.get());
        platform::DataFolder::SetCurrent(platform::DataFolder("/data"), &_fs);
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
        platform::PlayerPrefs::Bind(nullptr);
        platform::DataFolder::SetCurrent(std::nullopt);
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

    engine::Canvas* canvas = nullptr;
    ToyController* toys = nullptr;
    Core* core = nullptr;

private:
    platform::SimulatedFileSystem _fs;
    std::unique_ptr<platform::PreferenceStore> _prefs;
};

}  // namespace Zentrik::test
