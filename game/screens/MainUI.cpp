#include "game/screens/MainUI.h"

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

void MainUI::SetSceneData(const SceneData& data) {
    _mainGroup = data.mainGroup;
    _topLayer = data.topLayer;
    _tutorialBackround = data.tutorialBackround;
    _tutorialArrow = data.tutorialArrow;
    _alert = data.alert;
    _description = data.description;
    _rateMe = data.rateMe;
    _toysButton = data.toysButton;
    _moneyText = data.moneyText;
    _tutorialText = data.tutorialText;
    _newToysCount = data.newToysCount;
    _topObjects = data.topObjects;
    _botObjects = data.botObjects;
    _offsetObjects = data.offsetObjects;
    _flyFishesMainMenu = data.flyFishesMainMenu;
    _iphonexTopLayerOffset = data.iphonexTopLayerOffset;
    _hideDelay = data.hideDelay;
    _myToysScale = data.myToysScale;
}

void MainUI::Initialize() {
    _moneySubscription = MoneyController::Money().ValueChanged.Subscribe(this, &MainUI::OnMoneyUpdate);
    MoneyController::Money().SetValue(MoneyController::ReadStoredBalance());
    IsInitialized = true;
    if (_toysButton != nullptr) _toysButton->OnClick().Subscribe(this, &MainUI::ShowTrophyRoom);
    if (_tutorialText != nullptr) {
        engine::WidgetTweens::Fade(_tutorialText, 0.0f, 1.3f)
            .SetLoops(-1, engine::LoopType::Yoyo)
            .SetEase(engine::Ease::InCubic);
    }
    if (DeviceChecker::IphoneXorNewer() && _topLayer != nullptr) {
        engine::Vector2 position = _topLayer->AnchoredPosition();
        position.y += _iphonexTopLayerOffset;
        _topLayer->SetAnchoredPosition(position);
    }
    InitStartPositions();
}

void MainUI::Show() {
    Orvex::ServiceProvider::ShowMistplay(11, 30);
    Reset();
    if (_description != nullptr) _description->SetActive(true);
    _showGroup.Invoke(this);
    GetGameObject()->SetActive(true);
    MoveObjects(true, false);
    ShowMoney(MoneyController::Money().Value());
    EnableNewToyAlert();
    if (_flyFishesMainMenu != nullptr) _flyFishesMainMenu->SetActive(true);
    if (Orvex::TimeProvider* timeProvider = Orvex::ServiceProvider::TimeProvider()) {
        timeProvider->AfterGameInitialization();
    }
}

void MainUI::Hide() {
    StartRoutine(HideRoutine());
}

engine::Routine MainUI::HideRoutine() {
    MoveObjects(false, false);
    if (_description != nullptr) _description->SetActive(false);
    co_await engine::WaitForSeconds(_hideDelay);
    GetGameObject()->SetActive(false);
}

void MainUI::Reset() {
    _hide.Kill();
    if (engine::GraphicRaycaster* raycaster = _toysButtonRaycaster.Get()) engine::Object::Destroy(raycaster);
    if (engine::Canvas* canvas = _toysButtonCanvas.Get()) engine::Object::Destroy(canvas);
    _toysButtonRaycaster.Reset();
    _toysButtonCanvas.Reset();
    MoveObjects(false, true);
    if (_description != nullptr) _description->SetActive(false);
    if (_tutorialBackround != nullptr) _tutorialBackround->SetActive(false);
    GetGameObject()->SetActive(false);
}

void MainUI::OnMoneyUpdate(int64_t value) {
    ShowMoney(value);
    if (_moneyText != nullptr) {
        // A pop still running ends first, so quick changes never leave the label enlarged.
        engine::Tween::KillTarget(_moneyText->GetTransform(), true);
        engine::TransformTweens::Scale(_moneyText->GetTransform(), 1.2f, 0.05f)
            .SetLoops(2, engine::LoopType::Yoyo);
    }
}

void MainUI::ShowMoney(int64_t value) {
    if (_moneyText == nullptr) return;
    _moneyText->SetText("$" + AbbrevationUtility::AbbreviateNumber(static_cast<float>(value)));
}

void MainUI::EnableNewToyAlert() {
    const int count = Orvex::StorageModule::GetValue<int>(kNewToysCountKey, 0);
    _myToysScaleTween.Kill();
    if (_toysButton == nullptr) return;
    engine::Transform* button = _toysButton->GetTransform();
    if (count == 0) {
        engine::TransformTweens::Scale(button, _myToysScale, 0.1f);
        if (_alert != nullptr) _alert->SetActive(false);
        return;
    }
    engine::Sequence pulse = engine::Sequence::Create();
    pulse.AppendInterval(2.0f)
        .Append(engine::TransformTweens::Scale(button, button->LocalScale().x + 0.15f, 0.2f))
        .Append(engine::TransformTweens::Scale(button, _myToysScale, 0.2f));
    pulse.SetLoops(-1);
    _myToysScaleTween = pulse;
    if (_alert != nullptr) _alert->SetActive(true);
    if (_newToysCount != nullptr) _newToysCount->SetText(std::to_string(count));
}

void MainUI::ShowTrophyRoom() {
    Core::UI()->TrophyScreen()->Show();
    if (Orvex::AnalyticsProvider* analytics = Orvex::ServiceProvider::Analytics())
        analytics->SendEvent("my_shop");
}

void MainUI::ShowRate(bool show) {
    if (_rateMe != nullptr) _rateMe->ShowOffer(show);
}

void MainUI::TryShowTutorial() {
    if (Core::Upgrades()->DepthUpgrade().Level > 2) return;
    if (Orvex::StorageModule::GetValue<bool>(kTrophyTutorialKey, false)) return;
    Orvex::StorageModule::SetValue<bool>(kTrophyTutorialKey, true);
    if (_tutorialArrow != nullptr && _toysButton != nullptr) {
        auto* buttonRect = _toysButton->GetComponent<engine::RectTransform>();
        engine::Vector2 arrow = _tutorialArrow->AnchoredPosition();
        arrow.x = buttonRect->AnchoredPosition().x;
        _tutorialArrow->SetAnchoredPosition(arrow);
        engine::WidgetTweens::AnchorPosY(_tutorialArrow, arrow.y + 100.0f, 1.0f)
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
    SessionController::Instance()->SetTrophyTutorial(true);
    if (_toysButton != nullptr) {
        engine::GameObject* button = _toysButton->GetGameObject();
        auto* canvas = button->AddComponent<engine::Canvas>();
        canvas->SetOverrideSorting(true);
        canvas->SetSortingLayerName("UI");
        canvas->SetSortingOrder(5);
        _toysButtonCanvas = canvas;
        _toysButtonRaycaster = button->AddComponent<engine::GraphicRaycaster>();
    }
    if (_tutorialBackround != nullptr) _tutorialBackround->SetActive(true);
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
    for (RectOffsetObject& entry : _offsetObjects) {
        if (entry.Object != nullptr) entry.SetStartPos(entry.Object->AnchoredPosition());
    }
}

void MainUI::MoveObjects(bool show, bool reset) {
    for (const RectOffsetObject& entry : _offsetObjects) {
        if (entry.Object == nullptr) continue;
        if (reset) {
            engine::WidgetTweens::AnchorPos(entry.Object, entry.StartPos() + entry.Offset, 0.0f);
        } else if (show) {
            engine::WidgetTweens::AnchorPos(entry.Object, entry.StartPos(), _hideDelay);
        } else {
            engine::WidgetTweens::AnchorPos(entry.Object, entry.Object->AnchoredPosition() + entry.Offset,
                                            _hideDelay);
        }
    }
}

void MainUI::OnDestroy() {
    MoneyController::Money().ValueChanged.Unsubscribe(_moneySubscription);
}

}  // namespace Zentrik
