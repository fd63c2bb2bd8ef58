#pragma once

#include "engine/runtime/Event.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Subscription.h"
#include "engine/tween/Tween.h"
#include "game/screens/UIGoup.h"

#include <vector>

namespace engine {
class Button;
class Canvas;
class CanvasGroup;
class GameObject;
class GraphicRaycaster;
class RectTransform;
class ScrollRect;
}  // namespace engine

namespace Zentrik {

// The trophy room of collected toy kinds, reached from the toys button; carries the second half of
// the trophy-room tutorial the main screen starts.
class TrophyUI : public UIGoup {
public:
    struct SceneData {
        engine::CanvasGroup* trophyUI = nullptr;
        engine::Button* backButton = nullptr;
        engine::GameObject* tutorialBackground = nullptr;
        engine::RectTransform* tutorialArrow = nullptr;
        engine::ScrollRect* scrollRect = nullptr;
        engine::RectTransform* content = nullptr;
        std::vector<engine::RectTransform*> allElements{};
        float allElementsOffset = -50.0f;
        int tutorialCoinsCount = 1;  // toy coins the tutorial waits for; lowered as they come in
    };
    // Every reference is required.
    void SetSceneData(const SceneData& data);

    // Raised by the toy boxes after they change the tutorial coin count.
    engine::Event<> TutorialCoinsCountChanged;

    engine::Event<UIGoup*>& ShowGroup() override { return _showGroup; }
    void Initialize() override;
    void Show() override;
    // Deactivates at once.
    void Hide() override;
    void Reset() override;

    // Back button: ends the tutorial if it runs, then the main screen.
    void ShowMainUI();
    void DisableBackButtonPriority();
    // While the trophy tutorial runs: scrolls to the top (or as far as the first card to collect
    // needs) and locks scrolling until the coins are in.
    // Calling it again while the tutorial runs changes nothing more.
    void TryEnableTutorial();
    // Once the tutorial's coins are all collected (the count at 0 or below): highlights the back
    // button once and unlocks scrolling.
    void ChangeBackButtonOrder();

    // Toy coins the tutorial still waits for; the toy boxes lower it.
    int TutorialCoinsCount() const { return _scene.tutorialCoinsCount; }
    void SetTutorialCoinsCount(int count) { _scene.tutorialCoinsCount = count; }

private:
    void RevealFirstNewCard();
    engine::Event<UIGoup*> _showGroup;
    SceneData _scene;
    engine::Ref<engine::Canvas> _backButtonCanvas;
    engine::Ref<engine::GraphicRaycaster> _backButtonRaycaster;
    engine::Subscription _coinsCountChanged;
    engine::Tween _arrowMove;
    engine::Tween _hide;
};

}  // namespace Zentrik
