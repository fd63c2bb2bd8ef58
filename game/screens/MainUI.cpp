/*
 * Drives the main screen: the balance label, the sliding widgets, the toys badge and the one-time
 * trophy tutorial. Initialize must run after SetSceneData and before the first Show, because it
 * records the resting positions from which MoveObjects works out its targets. Show begins with
 * Reset, which snaps the widgets to their hidden places, and then slides them back in; Hide slides
 * them out and leaves HideRoutine to deactivate the screen. Balance changes arrive through a
 * subscription that OnDestroy gives back.
 */
#include "game/screens/MainUI.h"

#include "engine/runtime/Assert.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/GraphicRaycaster.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/WidgetTweens.h"
#include "game/core/AbbrevationUtility.h"
#include "game/core/Core.h"
#include "game/core/DeviceChecker.h"
#include "game/core/MoneyController.h"
#include "game/core/SessionController.h"
#include "game/core/UpgradeController.h"
#include "game/screens/CrossPromo.h"
#include "game/screens/RateMe.h"
#include "game/screens/TrophyUI.h"
#include "game/screens/UIController.h"
#include "game/services/AnalyticsProvider.h"
#include "game/services/ServiceProvider.h"
#include "game/services/StorageModule.h"
#include "game/services/TimeProvider.h"

#include <string>

namespace Zentrik {

namespace {

constexpr const char* kNewToysCountKey = "new_toys_count";
constexpr const char* kTrophyTutorialKey = "trophy_tutorial";

}  // namespace

// The scene data is copied, so InitStartPositions later writes the resting places into this
// screen's own list, not the caller's. A second call replaces that list together with the places
// recorded in it.
void MainUI::SetSceneData(const SceneData& data) {
    ENGINE_ASSERT(data.mainGroup != nullptr);
    ENGINE_ASSERT(data.topLayer != nullptr);
    ENGINE_ASSERT(data.tutorialBackround != nullptr);
    ENGINE_ASSERT(data.tutorialArrow != nullptr);
    ENGINE_ASSERT(data.alert != nullptr);
    ENGINE_ASSERT(data.description != nullptr);
    ENGINE_ASSERT(data.rateMe != nullptr);
    ENGINE_ASSERT(data.toysButton != nullptr);
    ENGINE_ASSERT(data.moneyText != nullptr);
    ENGINE_ASSERT(data.tutorialText != nullptr);
    ENGINE_ASSERT(data.newToysCount != nullptr);
    ENGINE_ASSERT(data.flyFishesMainMenu != nullptr);
    for (const RectOffsetObject& entry : data.offsetObjects) ENGINE_ASSERT(entry.Object != nullptr);
    _scene = data;
}

void MainUI::Initialize() {
    // Subscribed before the stored balance is set, so a change raised by SetValue already reaches
    // the label.
    _moneySubscription = MoneyController::Money().ValueChanged.Subscribe(this, &MainUI::OnMoneyUpdate);
    MoneyController::Money().SetValue(MoneyController::ReadStoredBalance());
    IsInitialized = true;
    _scene.toysButton->OnClick().Subscribe(this, &MainUI::ShowTrophyRoom);
    engine::WidgetTweens::Fade(_scene.tutorialText, _scene.tutorialTextFadeAlpha, 1.3f)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetEase(engine::Ease::InCubic);
    if (DeviceChecker::IphoneXorNewer()) {
        engine::Vector2 position = _scene.topLayer->AnchoredPosition();
        position.y += _scene.iphonexTopLayerOffset;
        _scene.topLayer->SetAnchoredPosition(position);
    }
    InitStartPositions();
}

void MainUI::Show() {
    Orvex::ServiceProvider::ShowMistplay(11, 30);
    // Reset comes first: it leaves the object inactive and the widgets hidden, so the activation
    // and the slide-in have to follow it.
    Reset();
    _scene.description->SetActive(true);
    _showGroup.Invoke(this);
    GetGameObject()->SetActive(true);
    MoveObjects(true, false);
    // Sets the label directly rather than through OnMoneyUpdate, so opening the screen plays no
    // pop.
    ShowMoney(MoneyController::Money().Value());
    EnableNewToyAlert();
    _scene.flyFishesMainMenu->SetActive(true);
    if (_scene.crossPromo != nullptr) _scene.crossPromo->Show();
    if (Orvex::TimeProvider* timeProvider = Orvex::ServiceProvider::TimeProvider()) {
        timeProvider->AfterGameInitialization();
    }
}

void MainUI::Hide() {
    StartRoutine(HideRoutine());
}

engine::Routine MainUI::HideRoutine() {
    MoveObjects(false, false);
    _scene.description->SetActive(false);
    // The wait equals the slide's duration, so the object stays active until the widgets have
    // left; deactivating at once would cut the slide short.
    co_await engine::WaitForSeconds(_scene.hideDelay);
    GetGameObject()->SetActive(false);
}

void MainUI::Reset() {
    _hide.Kill();
    // These components exist only once TryShowTutorial has added them. The refs are cleared after
    // the destruction, so a second Reset finds nothing to destroy.
    if (engine::GraphicRaycaster* raycaster = _toysButtonRaycaster.Get()) engine::Object::Destroy(raycaster);
    if (engine::Canvas* canvas = _toysButtonCanvas.Get()) engine::Object::Destroy(canvas);
    _toysButtonRaycaster.Reset();
    _toysButtonCanvas.Reset();
    MoveObjects(false, true);
    _scene.description->SetActive(false);
    _scene.tutorialBackround->SetActive(false);
    GetGameObject()->SetActive(false);
}

void MainUI::OnMoneyUpdate(int64_t value) {
    ShowMoney(value);
    // A pop still running ends first, so quick changes never leave the label enlarged.
    engine::Tween::KillTarget(_scene.moneyText->GetTransform(), true);
    engine::TransformTweens::Scale(_scene.moneyText->GetTransform(), 1.2f, 0.05f)
        .SetLoops(2, engine::LoopType::Yoyo);
}

void MainUI::ShowMoney(int64_t value) {
    _scene.moneyText->SetText("$" + AbbrevationUtility::AbbreviateNumber(static_cast<float>(value)));
}

void MainUI::EnableNewToyAlert() {
    const int count = Orvex::StorageModule::GetValue<int>(kNewToysCountKey, 0);
    // The old pulse goes first, whatever the count, or it would keep driving the scale against the
    // new tween.
    _myToysScaleTween.Kill();
    engine::Transform* button = _scene.toysButton->GetTransform();
    if (count == 0) {
        engine::TransformTweens::Scale(button, _scene.myToysScale, 0.1f);
        _scene.alert->SetActive(false);
        return;
    }
    // One cycle is a 2 s pause, 0.2 s up and 0.2 s down, 2.4 s in all. The peak is computed once,
    // from the scale at this moment: at 1.0 it is 1.15, and the way down ends at myToysScale.
    engine::Sequence pulse = engine::Sequence::Create();
    pulse.AppendInterval(2.0f)
        .Append(engine::TransformTweens::Scale(button, button->LocalScale().x + 0.15f, 0.2f))
        .Append(engine::TransformTweens::Scale(button, _scene.myToysScale, 0.2f));
    pulse.SetLoops(-1);
    _myToysScaleTween = pulse;
    _scene.alert->SetActive(true);
    _scene.newToysCount->SetText(std::to_string(count));
}

void MainUI::ShowTrophyRoom() {
    Core::UI()->TrophyScreen()->Show();
    if (Orvex::AnalyticsProvider* analytics = Orvex::ServiceProvider::Analytics())
        analytics->SendEvent("my_shop");
}

void MainUI::ShowRate(bool show) {
    _scene.rateMe->ShowOffer(show);
}

void MainUI::TryShowTutorial() {
    if (Core::Upgrades()->DepthUpgrade().Level > 2) return;
    if (Orvex::StorageModule::GetValue<bool>(kTrophyTutorialKey, false)) return;
    // Marked before anything is shown, so a later call returns above however this run of the
    // tutorial ends.
    Orvex::StorageModule::SetValue<bool>(kTrophyTutorialKey, true);
    auto* buttonRect = _scene.toysButton->GetComponent<engine::RectTransform>();
    engine::Vector2 arrow = _scene.tutorialArrow->AnchoredPosition();
    arrow.x = buttonRect->AnchoredPosition().x;
    _scene.tutorialArrow->SetAnchoredPosition(arrow);
    engine::WidgetTweens::AnchorPosY(_scene.tutorialArrow, arrow.y + 100.0f, 1.0f)
        .SetLoops(-1, engine::LoopType::Yoyo);
    SessionController::Instance()->SetTrophyTutorial(true);
    engine::GameObject* button = _scene.toysButton->GetGameObject();
    // A canvas of its own lets the button sort apart from the rest of the screen, and the
    // raycaster lets that canvas receive presses. Both are kept in refs for Reset to remove.
    auto* canvas = button->AddComponent<engine::Canvas>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingLayerName("UI");
    canvas->SetSortingOrder(5);
    _toysButtonCanvas = canvas;
    _toysButtonRaycaster = button->AddComponent<engine::GraphicRaycaster>();
    _scene.tutorialBackround->SetActive(true);
}

void MainUI::ShowAllObject() {
    MoveObjects(true, false);
}

void MainUI::HideAllObject() {
    MoveObjects(false, false);
}

void MainUI::ResetMenuObjects() {
    MoveObjects(false, true);
}

void MainUI::InitStartPositions() {
    for (RectOffsetObject& entry : _scene.offsetObjects) {
        entry.SetStartPos(entry.Object->AnchoredPosition());
    }
}

// `reset` takes precedence over `show`. With a resting place of (0, 100) and an offset of (0,
// -300), a reset jumps to (0, -200) and a show slides to (0, 100). A hide adds the offset to the
// current position, so from rest it slides to (0, -200).
void MainUI::MoveObjects(bool show, bool reset) {
    for (const RectOffsetObject& entry : _scene.offsetObjects) {
        if (reset) {
            engine::WidgetTweens::AnchorPos(entry.Object, entry.StartPos() + entry.Offset, 0.0f);
        } else if (show) {
            engine::WidgetTweens::AnchorPos(entry.Object, entry.StartPos(), _scene.hideDelay);
        } else {
            engine::WidgetTweens::AnchorPos(entry.Object, entry.Object->AnchoredPosition() + entry.Offset,
                                            _scene.hideDelay);
        }
    }
}

// The balance is reached statically and its event would still hold this handler; without the
// unsubscribe a later change would call into a destroyed screen.
void MainUI::OnDestroy() {
    MoneyController::Money().ValueChanged.Unsubscribe(_moneySubscription);
}

}  // namespace Zentrik
