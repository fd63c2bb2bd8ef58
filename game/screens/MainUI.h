#pragma once

#include "engine/runtime/Event.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Routine.h"
#include "engine/tween/Tween.h"
#include "game/screens/RectOffsetObject.h"
#include "game/screens/UIGoup.h"

#include <cstdint>
#include <vector>

namespace engine {
class Button;
class Canvas;
class CanvasGroup;
class GameObject;
class GraphicRaycaster;
class RectTransform;
class Text;
}  // namespace engine

namespace Zentrik {

class CrossPromo;
class RateMe;

// The main screen: the balance, the upgrade area's sliding widgets, the toys button with its new-toy
// badge, the trophy-room tutorial and the rate-us prompt.
class MainUI : public UIGoup {
public:
    struct SceneData {
        engine::CanvasGroup* mainGroup = nullptr;
        engine::RectTransform* topLayer = nullptr;
        engine::GameObject* tutorialBackround = nullptr;
        engine::RectTransform* tutorialArrow = nullptr;
        engine::GameObject* alert = nullptr;  // the new-toy badge
        engine::GameObject* description = nullptr;
        RateMe* rateMe = nullptr;
        engine::Button* toysButton = nullptr;
        engine::Text* moneyText = nullptr;
        engine::Text* tutorialText = nullptr;
        engine::Text* newToysCount = nullptr;
        std::vector<engine::RectTransform*> topObjects{};
        std::vector<engine::RectTransform*> botObjects{};
        std::vector<RectOffsetObject> offsetObjects{};
        engine::GameObject* flyFishesMainMenu = nullptr;
        float iphonexTopLayerOffset = -50.0f;
        float hideDelay = 0.0f;  // seconds; set by the scene
        // The alpha the call to play pulses down to: low enough to catch the eye, high enough to
        // stay readable on its panel.
        float tutorialTextFadeAlpha = 0.0f;
        float myToysScale = 1.0f;
        CrossPromo* crossPromo = nullptr;  // may be left out: a scene without the promotion tile
    };
    // Every reference but the tile is required; the lists may be empty.
    void SetSceneData(const SceneData& data);
    // The scene data as set (the offset widgets with their recorded resting places).
    const SceneData& GetSceneData() const { return _scene; }

    engine::Event<UIGoup*>& ShowGroup() override { return _showGroup; }
    // Subscribes to the balance and shows the stored one; binds the toys button.
    void Initialize() override;
    // Slides the widgets in, refreshes the balance and the badge; hides the other groups.
    void Show() override;
    // Slides the widgets out, then deactivates after HideDelay seconds.
    void Hide() override;
    // Snaps the widgets to their hidden places and deactivates; drops the tutorial's highlight.
    void Reset() override;

    // Seconds the widgets take to slide in or out.
    float HideDelay() const { return _scene.hideDelay; }
    void SetHideDelay(float seconds) { _scene.hideDelay = seconds; }

    // Balance handler: the label shows "$" and the short amount, with a small pop.
    void OnMoneyUpdate(int64_t value);
    // The badge shows the unopened toys ("new_toys_count") and the toys button pulses; none: both rest.
    void EnableNewToyAlert();
    // Toys button: the trophy room.
    void ShowTrophyRoom();
    // Opens (true) or closes the rate-us panel.
    void ShowRate(bool show);
    // Starts the trophy-room tutorial once, while the depth upgrade is at level 2 or below.
    void TryShowTutorial();
    void ShowAllObject();
    void HideAllObject();
    void ResetMenuObjects();

    // Scene dumps and tests: the offset widgets.
    const std::vector<RectOffsetObject>& OffsetObjects() const { return _scene.offsetObjects; }

    void OnDestroy() override;

private:
    void InitStartPositions();
    void MoveObjects(bool show, bool reset);
    engine::Routine HideRoutine();
    void ShowMoney(int64_t value);

    engine::Event<UIGoup*> _showGroup;
    SceneData _scene;
    engine::Tween _myToysScaleTween;
    engine::Ref<engine::Canvas> _toysButtonCanvas;
    engine::Ref<engine::GraphicRaycaster> _toysButtonRaycaster;
    engine::Tween _hide;
    engine::SubscriptionId _moneySubscription;
};

}  // namespace Zentrik
