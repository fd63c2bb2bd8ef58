#include "game/screens/TrophyUI.h"

#include "engine/runtime/GameObject.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/GraphicRaycaster.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/ScrollRect.h"
#include "engine/widgets/WidgetTweens.h"
#include "game/core/Core.h"
#include "game/core/DeviceChecker.h"
#include "game/core/SessionController.h"
#include "game/screens/MainUI.h"
#include "game/screens/UIController.h"

namespace Zentrik {

void TrophyUI::SetSceneData(const SceneData& data) {
    _trophyUI = data.trophyUI;
    _backButton = data.backButton;
    _tutorialBackground = data.tutorialBackground;
    _tutorialArrow = data.tutorialArrow;
    _scrollRect = data.scrollRect;
    _content = data.content;
    _allElements = data.allElements;
    _allElementsOffset = data.allElementsOffset;
    _tutorialCoinsCount = data.tutorialCoinsCount;
}

void TrophyUI::Initialize() {
    if (_backButton != nullptr) _backButton->OnClick().Subscribe(this, &TrophyUI::ShowMainUI);
    if (!DeviceChecker::IphoneXorNewer()) return;
    for (engine::RectTransform* element : _allElements) {
        engine::Vector2 position = element->AnchoredPosition();
        position.y += _allElementsOffset;
        element->SetAnchoredPosition(position);
    }
}

void TrophyUI::Show() {
    Reset();
    _showGroup.Invoke(this);
    GetGameObject()->SetActive(true);
}

void TrophyUI::Hide() {
    GetGameObject()->SetActive(false);
}

void TrophyUI::Reset() {
    _hide.Kill();
    GetGameObject()->SetActive(false);
}

void TrophyUI::ShowMainUI() {
    DisableBackButtonPriority();
    Core::UI()->MainScreen()->Show();
}

void TrophyUI::DisableBackButtonPriority() {
    SessionController* session = SessionController::Instance();
    if (!session->TrophyTutorial()) return;
    session->SetTrophyTutorial(false);
    if (_tutorialBackground != nullptr) _tutorialBackground->SetActive(false);
    if (engine::GraphicRaycaster* raycaster = _backButtonRaycaster.Get()) engine::Object::Destroy(raycaster);
    if (engine::Canvas* canvas = _backButtonCanvas.Get()) engine::Object::Destroy(canvas);
    _backButtonRaycaster.Reset();
    _backButtonCanvas.Reset();
}

void TrophyUI::TryEnableTutorial() {
    if (!SessionController::Instance()->TrophyTutorial()) return;
    if (_content != nullptr) _content->SetAnchoredPosition({0.0f, 0.0f});
    if (_tutorialBackground != nullptr) _tutorialBackground->SetActive(true);
    TutorialCoinsCountChanged.Subscribe(this, &TrophyUI::ChangeBackButtonOrder);
    if (_scrollRect != nullptr) _scrollRect->SetVertical(false);
}

void TrophyUI::ChangeBackButtonOrder() {
    if (_tutorialCoinsCount != 0) return;
    if (_tutorialArrow != nullptr) {
        _tutorialArrow->GetGameObject()->SetActive(true);
        engine::WidgetTweens::AnchorPosY(_tutorialArrow, _tutorialArrow->AnchoredPosition().y + 100.0f, 1.0f)
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
    if (_backButton != nullptr) {
        engine::GameObject* button = _backButton->GetGameObject();
        auto* canvas = button->AddComponent<engine::Canvas>();
        canvas->SetOverrideSorting(true);
        canvas->SetSortingLayerName("UI");
        canvas->SetSortingOrder(5);
        _backButtonCanvas = canvas;
        _backButtonRaycaster = button->AddComponent<engine::GraphicRaycaster>();
    }
    if (_scrollRect != nullptr) _scrollRect->SetVertical(true);
}

}  // namespace Zentrik
