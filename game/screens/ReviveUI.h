#pragma once

#include "engine/runtime/Event.h"
#include "engine/tween/Tween.h"
#include "game/screens/UIGoup.h"

namespace engine {
class Button;
class CanvasGroup;
class Text;
class Transform;
class UIImage;
}  // namespace engine

namespace Zentrik {

// The revive offer after a bad toy: while a ring runs down the player may watch a video to go on.
// It is offered at most once per session, and only with the internet and a video at hand; otherwise
// the revive fails at once.
class ReviveUI : public UIGoup {
public:
    struct SceneData {
        float timerDuration = 0.0f;  // seconds; set by the scene
        engine::Text* noThanks = nullptr;
        engine::Transform* adIcon = nullptr;
        engine::CanvasGroup* reviveGroup = nullptr;
        engine::UIImage* circleProgress = nullptr;
        engine::Button* reviveButton = nullptr;
        engine::Button* background = nullptr;
    };
    // Every reference is required.
    void SetSceneData(const SceneData& data);
    const SceneData& GetSceneData() const { return _scene; }

    engine::Event<UIGoup*>& ShowGroup() override { return _showGroup; }
    // Binds the background to HideFail and the revive button to ShowRV, both live only while the
    // countdown runs.
    void Initialize() override;
    // Does nothing: the offer comes through TryShow.
    void Show() override {}
    // Fades the offer out over 0.15 s.
    void Hide() override;
    // Cancels the countdown and the late no-thanks, hides the offer and the label, fills the ring.
    void Reset() override;
    void Start() override;

    // A bad toy was touched: offer the revive, or fail it at once when it cannot be offered.
    void TryShow();
    // Declined, timed out or not offerable: the session goes on without the revive.
    void HideFail();
    // Revive button.
    void ShowRV();
    void OnRVRevive(bool rewardReceived);
    void ShowNoThanks();
    // Fades the offer out, then the score screen comes back.
    void HideReviveUI();
    void SetProgress(float value);

private:
    engine::Event<UIGoup*> _showGroup;
    SceneData _scene;
    bool _canContinue = false;
    engine::Tween _reviveProgress;
    engine::Tween _hide;
    engine::Tween _noThanksDelay;
    engine::Tween _noThanksFade;
    bool _reviveRV = false;
};

}  // namespace Zentrik
