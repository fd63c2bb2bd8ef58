/*
 * Times two pieces of the money code: a bare formatting call, and a balance change against a small
 * scene built by hand. The second needs its setup in order: the engine reset and a scene,
 * preferences bound, the money initialised, then the buttons and the controller that takes them.
 * No frame is run, so its figure covers only what happens inside the AddMoney call.
 */
#include "engine/runtime/FrameLoop.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/SceneManager.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Text.h"
#include "game/core/AbbrevationUtility.h"
#include "game/core/MoneyController.h"
#include "game/core/UIShiny.h"
#include "game/core/UpgradeController.h"
#include "platform/PlayerPrefs.h"
#include "platform/PreferenceStore.h"
#include "platform/SimulatedFileSystem.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// Labels of every price and balance: amounts spread over every suffix.
void BM_AbbreviateNumber(benchmark::State& state) {
    float amount = 1.0f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Zentrik::AbbrevationUtility::AbbreviateNumber(amount));
        // Amounts run 1, 1.7, 2.89 and so on. The first one at or past 1e15 is still formatted
        // once before the restart at 1, so a cycle has 67 amounts and the float never nears
        // overflow.
        amount = amount < 1e15f ? amount * 1.7f : 1.0f;
    }
}
BENCHMARK(BM_AbbreviateNumber);

// A coin added during collection: the balance is stored and the three upgrade buttons refresh their
// labels and whether they can be pressed.
void BM_BalanceChangeRefreshesUpgradeButtons(benchmark::State& state) {
    engine::FrameLoop::Shutdown();
    engine::SceneManager::CreateScene("Bench");
    platform::SimulatedFileSystem fs;
    fs.Put("/data/.keep", "");
    platform::PreferenceStore prefs(fs, "/data/prefs.json");
    // Takes the address of a local, so the binding has to be undone before this function returns.
    platform::PlayerPrefs::Bind(&prefs);
    Zentrik::MoneyController::Init();

    Zentrik::UpgradeController::SceneData data;
    for (Zentrik::UpgradeType type :
         {Zentrik::UpgradeType::depth, Zentrik::UpgradeType::toys, Zentrik::UpgradeType::offline}) {
        engine::GameObject* object = engine::GameObject::Create("Button");
        Zentrik::UpgradeButton button;
        button.Type = type;
        button.Button = object->AddComponent<engine::Button>();
        button.Value = engine::GameObject::Create("Value", object->GetTransform())->AddComponent<engine::Text>();
        button.Price = engine::GameObject::Create("Price", object->GetTransform())->AddComponent<engine::Text>();
        button.WatchAd = engine::GameObject::Create("WatchAd", object->GetTransform());
        button.UiShiny = object->AddComponent<Zentrik::UIShiny>();
        button.UiShiny->SetSceneData(
            {.highlight = engine::RectTransform::Ensure(engine::GameObject::Create("Shine", object->GetTransform()))});
        button.EndSymbol = " m";
        data.upgradesButtons.push_back(button);
    }
    auto* upgrades = engine::GameObject::Create("Upgrades")->AddComponent<Zentrik::UpgradeController>();
    // The button list is moved out here; `data` must not be read afterwards.
    upgrades->SetSceneData(std::move(data));
    upgrades->Init();

    // Nothing is spent, so the balance climbs by 40 an iteration: 25 iterations add 1,000.
    for (auto _ : state) Zentrik::MoneyController::AddMoney(40);
    benchmark::DoNotOptimize(upgrades->DepthButton().Price->GetText());

    // The scene goes down while the preferences are still bound, so a store made during teardown
    // would still have its target.
    engine::FrameLoop::Shutdown();
    platform::PlayerPrefs::Bind(nullptr);
}
BENCHMARK(BM_BalanceChangeRefreshesUpgradeButtons);

}  // namespace
