/*
 * Holds the toy templates and the list of caught toys, and turns remote settings into spawn
 * chances. During a session InitNeedToCaught sets the countdown and DecreaseCaughtToys runs it
 * down, switching off the claw's collider and raising AllToysCaught at zero. CollectToys then
 * plays the caught toys one after another in a routine and finishes the session. Placing and
 * resetting toys is passed on to the block controller. The remote chances are read at Init and
 * once more when a pending fetch completes.
 */
#include "game/core/ToyController.h"

#include "engine/runtime/Assert.h"
#include "engine/runtime/Log.h"
#include "game/core/BackgroundBlock.h"
#include "game/core/BlockController.h"
#include "game/core/Claw.h"
#include "game/core/CollectionExtension.h"
#include "game/core/Core.h"
#include "game/core/SessionController.h"
#include "game/core/Toy.h"
#include "game/core/UpgradeController.h"
#include "game/screens/ScoreUI.h"
#include "game/screens/UIController.h"
#include "game/services/BaseRemoteConfigProvider.h"
#include "game/services/ServiceProvider.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace Zentrik {

void ToyController::SetSceneData(SceneData data) {
    ENGINE_ASSERT(std::ranges::count(data.toysPrefabs, nullptr) == 0);
    // Blocks kept as data draw their toys' walks from the templates' looks.
    ENGINE_ASSERT(std::ranges::all_of(
        data.toysPrefabs, [](const ToyTemplatePtr& toy) { return toy == nullptr || toy->looks != nullptr; }));
    _scene = std::move(data);
}

void ToyController::Init() {
    // Replaces the counter object, so a reference taken from NeedToCaught() before Init is
    // dangling afterwards; bind to it after Init.
    _needToCaught = std::make_unique<Orvex::BindingInt>();
    ReadChances();
    auto* remote = Orvex::ServiceProvider::RemoteConfig();
    // ReadChances has just used whatever values were at hand; the subscription is needed only
    // while the fetch is still running.
    if (remote != nullptr && !remote->FetchCompleted()) {
        _fetchComplete = remote->FetchComplete.Scoped([this] { ReadChances(); });
    }
}

void ToyController::ReadChances() {
    auto* remote = Orvex::ServiceProvider::RemoteConfig();
    if (remote == nullptr) {
        engine::Log::Warning("ToyController: no remote configuration; keeping the built-in toy chances",
                             this);
        return;
    }
    // The current chance is passed as the fallback, so an unreadable text keeps the last good
    // value rather than going back to the built-in one.
    _specialToySpawnChance =
        ParseChance(kSpecialChanceKey, remote->GetParameter(kSpecialChanceKey), _specialToySpawnChance);
    _badToySpawnChance = ParseChance(kBadChanceKey, remote->GetParameter(kBadChanceKey), _badToySpawnChance);
}

float ToyController::ParseChance(const std::string& key, const std::string& text, float fallback) {
    float value = 0.0f;
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    while (begin < end && *begin == ' ') ++begin;
    // The number has to fill the rest of the text: "12.5" passes, while "12%" stops early and an
    // empty text gives an error. from_chars also accepts "inf" and "nan", hence the finite check.
    auto [stop, error] = std::from_chars(begin, end, value);
    if (error != std::errc() || stop != end || !std::isfinite(value)) {
        engine::Log::Warning(engine::Log::Format(
            "ToyController: remote value \"{0}\" of {1} is not a number; keeping {2}. Fix the value in the "
            "remote configuration.",
            text, key, fallback));
        return fallback;
    }
    if (value < 0.0f || value > 100.0f) {
        engine::Log::Warning(engine::Log::Format(
            "ToyController: remote value {0} of {1} is not a percentage; clamped to [0, 100]", value, key));
        // A number out of range is still used, at the nearest bound: 120 becomes 100 and -5
        // becomes 0.
        value = std::clamp(value, 0.0f, 100.0f);
    }
    return value;
}

std::vector<ToyTemplatePtr> ToyController::GetToysWithDepth(int depth) const {
    std::vector<ToyTemplatePtr> found;
    for (const ToyTemplatePtr& toy : _scene.toysPrefabs) {
        if (toy->depthBorders.Contains(depth)) found.push_back(toy);
    }
    return found;
}

std::vector<ToyTemplatePtr> ToyController::GetRandomToyList() const {
    std::vector<ToyTemplatePtr> found;
    // With no templates there is nothing to draw from, so the list is returned empty before
    // RandomElement is reached.
    if (_scene.toysPrefabs.empty()) return found;
    for (int i = 0; i < 4; ++i) found.push_back(CollectionExtension::RandomElement(_scene.toysPrefabs));
    return found;
}

void ToyController::ActivateRandomToys() {
    BlockController* blocks = Core::Blocks();
    if (blocks == nullptr) return;
    blocks->ActivateRandomToys();
}

void ToyController::ResetAllAssignendToys() {
    BlockController* blocks = Core::Blocks();
    if (blocks == nullptr) return;
    blocks->ResetAllToys();
}

void ToyController::InitNeedToCaught() {
    UpgradeController* upgrades = Core::Upgrades();
    // Without an upgrade controller one toy is enough to complete the catch.
    NeedToCaught().SetValue(upgrades != nullptr ? upgrades->ToyCountUpgrade().Value() : 1);
}

// Starting from 3, the first two calls return early and the third reaches zero. The collider goes
// off before the event, so listeners find the claw already unable to catch.
void ToyController::DecreaseCaughtToys() {
    NeedToCaught().SetValue(NeedToCaught().Value() - 1);
    if (NeedToCaught().Value() > 0) return;
    if (Claw* claw = Core::Calw()) claw->EnableCollider(false);
    AllToysCaught.Invoke(true);
}

int ToyController::DropToysCount() const {
    return DropToysCount(static_cast<int>(_caughtToys.size()));
}

// A step table up to 60, then a tenth of the catch, truncated: 7 caught drop 2, 60 drop 6 and 75
// drop 7. A single toy is never dropped.
int ToyController::DropToysCount(int caught) {
    if (caught <= 1) return 0;
    if (caught <= 5) return 1;
    if (caught <= 15) return 2;
    if (caught <= 20) return 3;
    if (caught <= 30) return 4;
    if (caught <= 40) return 5;
    if (caught <= 60) return 6;
    return static_cast<int>(static_cast<float>(caught) * 0.1f);
}

void ToyController::CollectToys() {
    StartRoutine(CollectAllToysCr());
}

engine::Routine ToyController::CollectAllToysCr() {
    UIController* ui = Core::UI();
    ScoreUI* score = ui != nullptr ? ui->ScoreScreen() : nullptr;
    if (score != nullptr) score->EnableCollectingStage();
    // All toys are hidden before the first effect plays, so the collection starts from an empty
    // view.
    for (Toy* toy : _caughtToys) toy->GetGameObject()->SetActive(false);
    // Indexed, and the size read afresh: the list may change while the routine waits (a session
    // reset empties it), so no iterator is held across a wait.
    for (size_t i = 0; i < _caughtToys.size(); ++i) {
        _caughtToys[i]->CollectToyEffect();
        // The factor is read afresh for each toy, so a speed-up during the collection counts from
        // the next wait: 0.12 s at factor 1, 0.03 s at factor 4.
        co_await engine::WaitForSeconds(0.12f / _collectingSpeedUp);
    }
    if (score != nullptr) score->DisableCollectingStage();
    // Back to normal speed, so a speed-up does not carry over into the next collection.
    _collectingSpeedUp = 1.0f;
    co_await engine::WaitForSeconds(0.5f);
    if (SessionController::HasInstance()) SessionController::Instance()->FinishSession();
}

void ToyController::OnDestroy() {
    // The fetch handler captures this, so its subscription is dropped when the component is
    // destroyed.
    _fetchComplete = {};
}

}  // namespace Zentrik
