/*
 * Shows the trophy room and runs its tutorial while the session's tutorial flag is set.
 * TryEnableTutorial brings a new card into view, locks scrolling and listens for coin count
 * changes. Once the count is used up, ChangeBackButtonOrder raises the back button with its own
 * canvas, starts the arrow and unlocks scrolling. Leaving by that button clears the flag and takes
 * all of this down again. Show does not start the tutorial; that is a separate call.
 */
#include "game/screens/TrophyUI.h"

#include "engine/runtime/Assert.h"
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
#include "game/core/ToyBox.h"
#include "game/screens/MainUI.h"
#include "game/screens/UIController.h"

#include <algorithm>
#include <vector>

namespace Zentrik {

void TrophyUI::SetSceneData(const SceneData& data) {
    ENGINE_ASSERT(data.trophyUI != nullptr);
    ENGINE_ASSERT(data.backButton != nullptr);
    ENGINE_ASSERT(data.tutorialBackground != nullptr);
    ENGINE_ASSERT(data.tutorialArrow != nullptr);
    ENGINE_ASSERT(data.scrollRect != nullptr);
    ENGINE_ASSERT(data.content != nullptr);
    for (const engine::RectTransform* element : data.allElements) ENGINE_ASSERT(element != nullptr);
    _scene = data;
}

void TrophyUI::Initialize() {
    _scene.backButton->OnClick().Subscribe(this, &TrophyUI::ShowMainUI);
    if (!DeviceChecker::IphoneXorNewer()) return;
    for (engine::RectTransform* element : _scene.allElements) {
        engine::Vector2 position = element->AnchoredPosition();
        // The offset is added to the current position, so this must run once per layout: y -100
        // with offset -40 gives -140, and a second pass would give -180.
        position.y += _scene.allElementsOffset;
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
    // The tutorial is taken down before the main screen shows, so its flag is already clear by
    // then.
    DisableBackButtonPriority();
    Core::UI()->MainScreen()->Show();
}

void TrophyUI::DisableBackButtonPriority() {
    SessionController* session = SessionController::Instance();
    // Outside the tutorial there is nothing to undo, and an ordinary press of the back button only
    // changes screens.
    if (!session->TrophyTutorial()) return;
    session->SetTrophyTutorial(false);
    _scene.tutorialBackground->SetActive(false);
    _coinsCountChanged.Reset();
    _arrowMove.Kill();
    _scene.tutorialArrow->GetGameObject()->SetActive(false);
    // The components go in the reverse of the order they were added. Get yields null when the
    // button was never raised, and then nothing is destroyed.
    if (engine::GraphicRaycaster* raycaster = _backButtonRaycaster.Get()) engine::Object::Destroy(raycaster);
    if (engine::Canvas* canvas = _backButtonCanvas.Get()) engine::Object::Destroy(canvas);
    _backButtonRaycaster.Reset();
    _backButtonCanvas.Reset();
}

void TrophyUI::TryEnableTutorial() {
    if (!SessionController::HasInstance() || !SessionController::Instance()->TrophyTutorial()) return;
    // The list returns to its origin first, so the check for visible cards does not depend on
    // where it was scrolled before.
    _scene.content->SetAnchoredPosition({0.0f, 0.0f});
    RevealFirstNewCard();
    _scene.tutorialBackground->SetActive(true);
    // An existing canvas means the back button is already raised; going on would lock scrolling
    // again with no later step to unlock it.
    if (_backButtonCanvas) return;
    if (!_coinsCountChanged.IsActive())
        _coinsCountChanged = TutorialCoinsCountChanged.Scoped(this, &TrophyUI::ChangeBackButtonOrder);
    // The lock has to come before the call below, which unlocks at once when the count is already
    // 0. In the other order the list would stay locked.
    _scene.scrollRect->SetVertical(false);
    // A count already used up would otherwise wait for a coin that never comes.
    ChangeBackButtonOrder();
}

// Scrolling is locked next, so when every card to collect lies wholly outside the view, the first
// one is brought in. A card partly in view is reachable: the tutorial lifts it and draws it whole.
void TrophyUI::RevealFirstNewCard() {
    // The room is still inactive here: its cards have not yet refreshed from the store.
    std::vector<const engine::RectTransform*> newCards;
    for (ToyBox* box : _scene.content->GetGameObject()->GetComponentsInChildren<ToyBox>(true)) {
        if (box->StoredStatus() == ToyBox::ToyBoxStatus::newOne)
            newCards.push_back(engine::RectTransform::Ensure(box->GetGameObject()));
    }
    engine::ScrollRect* scroll = _scene.scrollRect;
    // The list stays put when no card is new or when at least one new card is already showing.
    if (newCards.empty() ||
        std::ranges::any_of(newCards, [scroll](auto* card) { return scroll->Shows(*card); }))
        return;
    scroll->Reveal(*newCards.front());
}

void TrophyUI::ChangeBackButtonOrder() {
    // Coin changes lead here repeatedly. Nothing happens while coins remain, and the canvas check
    // keeps the arrow tween and the components from being added twice.
    if (_scene.tutorialCoinsCount > 0 || _backButtonCanvas) return;
    _coinsCountChanged.Reset();
    engine::RectTransform* arrow = _scene.tutorialArrow;
    arrow->GetGameObject()->SetActive(true);
    // The target is relative to where the arrow stands: from y 50 it swings up to 150 and back
    // until the tween is killed.
    _arrowMove = engine::WidgetTweens::AnchorPosY(arrow, arrow->AnchoredPosition().y + 100.0f, 1.0f)
                     .SetLoops(-1, engine::LoopType::Yoyo);
    engine::GameObject* button = _scene.backButton->GetGameObject();
    auto* canvas = button->AddComponent<engine::Canvas>();
    // With sorting of its own the button no longer follows its parent canvas, so it can be drawn
    // above the tutorial background.
    canvas->SetOverrideSorting(true);
    canvas->SetSortingLayerName("UI");
    canvas->SetSortingOrder(5);
    _backButtonCanvas = canvas;
    // Both components are remembered so that DisableBackButtonPriority can remove exactly what was
    // added here.
    _backButtonRaycaster = button->AddComponent<engine::GraphicRaycaster>();
    _scene.scrollRect->SetVertical(true);
}

}  // namespace Zentrik
