/*
 * Drives one card whose state lives in storage under keys made of a prefix and the card's id.
 * Enabling the card runs Refresh, which rereads the stored status, dresses the widgets for it and
 * starts the pulse on a new card; disabling it stops the pulse and resets what the pulse changed.
 * A tap runs OpenNewToy, which stores the opened status, pays, spawns the effects and updates the
 * shared counters. SetSceneData has to come before the first enable, because Refresh uses the
 * widgets unchecked.
 */
#include "game/core/ToyBox.h"

#include "engine/runtime/Assert.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/GraphicRaycaster.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/UIImage.h"
#include "engine/widgets/WidgetTweens.h"
#include "game/core/Core.h"
#include "game/core/FloatingMoney.h"
#include "game/core/MoneyController.h"
#include "game/core/PlayEffect.h"
#include "game/core/SessionController.h"
#include "game/screens/TrophyUI.h"
#include "game/screens/UIController.h"
#include "game/services/AnalyticsProvider.h"
#include "game/services/ServiceProvider.h"
#include "game/services/StorageModule.h"

#include <algorithm>
#include <array>

namespace Zentrik {

namespace {
using Orvex::StorageModule;

// Values of the "coin_collected" counter that send an analytics event. The match is exact: the
// 10th coin sends "unique_collected_10", the 11th sends nothing.
constexpr std::array<int, 8> kCoinMilestones = {5, 10, 20, 30, 100, 200, 250, 300};

}  // namespace

void ToyBox::SetSceneData(SceneData data) {
    ENGINE_ASSERT(data.boxButton != nullptr);
    ENGINE_ASSERT(data.toyIcon != nullptr);
    ENGINE_ASSERT(data.toyShine != nullptr);
    ENGINE_ASSERT(data.coin != nullptr);
    ENGINE_ASSERT(static_cast<bool>(data.conffety));
    ENGINE_ASSERT(static_cast<bool>(data.floatingMoneyPrefab));
    ENGINE_ASSERT(data.toyName != nullptr);
    ENGINE_ASSERT(data.toyPrice != nullptr);
    ENGINE_ASSERT(data.toyCount != nullptr);
    _scene = std::move(data);
    // Connected after the move because the button is read from _scene; the subscription is kept in
    // _click.
    _click = _scene.boxButton->OnClick().Scoped(this, &ToyBox::OpenNewToy);
}

void ToyBox::OnEnable() {
    Refresh();
}

// Has to show the same doubled price that OpenNewToy pays: a price of 50 reads "$100".
std::string ToyBox::RewardText() const {
    return "$" + std::to_string(2 * _scene.price);
}

ToyBox::ToyBoxStatus ToyBox::StoredStatus() const {
    // A card with nothing stored reads 0, which is closed. The cast does not check the number;
    // Refresh's default branch shows an unknown one as a silhouette.
    return static_cast<ToyBoxStatus>(
        StorageModule::GetValue<int>("toy_status" + std::to_string(_scene.id), 0));
}

void ToyBox::Refresh() {
    // A reward label left from an earlier opening is removed whatever the status is now.
    if (_floatingMoney) engine::Object::Destroy(_floatingMoney.Get());
    const std::string id = std::to_string(_scene.id);
    _toyBoxStatus = StoredStatus();
    _scene.toyCount->SetText(std::to_string(StorageModule::GetValue<int>("toy_count" + id, 0)) + " fish");
    switch (_toyBoxStatus) {
        case ToyBoxStatus::newOne:
            _scene.toyName->SetText(_scene.name);
            _scene.toyPrice->SetText(RewardText());
            _scene.coin->SetActive(true);
            // Relies on the shine being at zero scale and alpha, as OnDisable leaves it, so that
            // the yoyo swings between nothing and full size.
            StartPulse();
            _scene.toyIcon->SetColor(engine::Color::White());
            _scene.boxButton->SetInteractable(true);
            return;
        case ToyBoxStatus::opened:
            _scene.toyName->SetText(_scene.name);
            _scene.toyPrice->SetText(RewardText());
            _scene.coin->SetActive(false);
            _scene.toyIcon->SetColor(engine::Color::White());
            _scene.boxButton->SetInteractable(false);
            // The card may be enabled again before the five-second delay set in OpenNewToy has run
            // out, so leftover confetti goes at once.
            if (_spawnedConffety) engine::Object::Destroy(_spawnedConffety.Get());
            return;
        case ToyBoxStatus::closed:
        default:
            _scene.toyName->SetText("???");
            _scene.toyPrice->SetText("???");
            _scene.coin->SetActive(false);
            _scene.toyIcon->SetColor(engine::Color::Black());
            _scene.boxButton->SetInteractable(false);
            return;
    }
}

// The loop count of -1 makes all three tweens endless, so their handles are kept for OnDisable to
// kill.
void ToyBox::StartPulse() {
    _coinScale = engine::TransformTweens::Scale(_scene.coin->GetTransform(), 1.1f, 0.5f)
                     .SetLoops(-1, engine::LoopType::Yoyo);
    _shineScale = engine::TransformTweens::Scale(_scene.toyShine->GetTransform(), 1.5f, 1.0f)
                      .SetLoops(-1, engine::LoopType::Yoyo);
    _shineFade = engine::WidgetTweens::Fade(_scene.toyShine, 1.0f, 1.0f).SetLoops(-1, engine::LoopType::Yoyo);
}

void ToyBox::OnDisable() {
    _coinScale.Kill();
    _shineScale.Kill();
    _shineFade.Kill();
    // Killing a tween leaves its widget at a mid-pulse value. The shine goes back to invisible and
    // the coin to full size, which gives the next StartPulse the same starting point.
    _scene.toyShine->GetTransform()->SetLocalScale({0.0f, 0.0f, 0.0f});
    _scene.toyShine->SetAlpha(0.0f);
    _scene.coin->GetTransform()->SetLocalScale(engine::Vector3::One());
}

// Does not check the status itself: the single payout rests on the button, which Refresh makes
// interactable for newOne alone and which is switched off here before anything is paid.
void ToyBox::OpenNewToy() {
    PlayEffect("bonus_for_toy");
    PlayEffect("collect_money");
    _scene.boxButton->SetInteractable(false);
    _scene.coin->SetActive(false);
    // The status is stored before the payout, so the next Refresh finds the card opened and keeps
    // its button off.
    StorageModule::SetValue<int>("toy_status" + std::to_string(_scene.id),
                                 static_cast<int>(ToyBoxStatus::opened));
    // Kept in step by hand, since Refresh does not run again until the next enable.
    _toyBoxStatus = ToyBoxStatus::opened;

    if (engine::GameObject* label = _scene.floatingMoneyPrefab.Instantiate(GetTransform())) {
        label->GetTransform()->SetLocalScale(engine::Vector3::One());
        if (auto* money = label->GetComponent<FloatingMoney>())
            money->Init(RewardText(), 2.0f, engine::Color::White());
        _floatingMoney = label;
    }
    // Widened to 64 bits before doubling, so the product cannot overflow an int.
    MoneyController::AddMoney(2 * static_cast<int64_t>(_scene.price));

    if (engine::GameObject* confetti = _scene.conffety.Instantiate(GetTransform())) {
        engine::Transform* transform = confetti->GetTransform();
        transform->SetLocalRotation(0.0f);  // -90 about X: facing the camera in a 2D world
        transform->SetLocalPosition({0.0f, 0.0f, 0.0f});
        transform->SetLocalScale({300.0f, 300.0f, 300.0f});
        _spawnedConffety = confetti;
    }

    // The counter is shared by all cards: with 9 stored, this opening makes it 10 and hits a
    // milestone.
    int collected = StorageModule::GetValue<int>("coin_collected", 0) + 1;
    StorageModule::SetValue<int>("coin_collected", collected);
    if (std::find(kCoinMilestones.begin(), kCoinMilestones.end(), collected) != kCoinMilestones.end()) {
        if (auto* analytics = Orvex::ServiceProvider::Analytics()) {
            analytics->SendEvent("unique_collected_" + std::to_string(collected), nullptr);
        }
    }

    SessionController* session = SessionController::HasInstance() ? SessionController::Instance() : nullptr;
    if (session != nullptr && session->TrophyTutorial()) {
        TrophyUI* trophy = Core::UI()->TrophyScreen();
        // The count is lowered before the event fires, so listeners that read it see the new
        // number.
        trophy->SetTutorialCoinsCount(trophy->TutorialCoinsCount() - 1);
        trophy->TutorialCoinsCountChanged.Invoke();
    }

    // Undoes TryEnableTutorial in reverse order, so the opened card no longer sorts above the
    // tutorial's background. Both references are empty if the tutorial never lifted this card.
    if (_graphicRaycaster) engine::Object::Destroy(_graphicRaycaster.Get());
    if (_canvas) engine::Object::Destroy(_canvas.Get());
    _graphicRaycaster.Reset();
    _canvas.Reset();

    if (_spawnedConffety) engine::Object::Destroy(_spawnedConffety.Get(), 5.0f);
    // The clamp keeps the stored count within 0 to 10000: a stored 0 would give -1 and stays 0.
    int fresh = std::clamp(StorageModule::GetValue<int>("new_toys_count", 0) - 1, 0, 10000);
    StorageModule::SetValue<int>("new_toys_count", fresh);
}

void ToyBox::TryEnableTutorial() {
    SessionController* session = SessionController::HasInstance() ? SessionController::Instance() : nullptr;
    if (session == nullptr || !session->TrophyTutorial()) return;
    engine::GameObject* object = GetGameObject();
    // Existing components are reused, so a second call adds no duplicates. Found or added, both
    // are remembered and OpenNewToy destroys them.
    engine::Canvas* canvas = object->GetComponent<engine::Canvas>();
    if (canvas == nullptr) canvas = object->AddComponent<engine::Canvas>();
    engine::GraphicRaycaster* raycaster = object->GetComponent<engine::GraphicRaycaster>();
    if (raycaster == nullptr) raycaster = object->AddComponent<engine::GraphicRaycaster>();
    _canvas = canvas;
    _graphicRaycaster = raycaster;
    canvas->SetOverrideSorting(true);
    canvas->SetSortingLayerName("UI");
    canvas->SetSortingOrder(kTutorialSortingOrder);
}

}  // namespace Zentrik
