#pragma once

#include "engine/runtime/Component.h"
#include "engine/tween/Tween.h"

namespace engine {
class Button;
class CanvasGroup;
}  // namespace engine

namespace Zentrik {

// The first-play overlay shown when the claw first reels up: game time stands still while it is
// open, and the claw goes on when it closes.
class TutorialUI : public engine::Component {
public:
    struct SceneData {
        engine::CanvasGroup* tutorialGroup = nullptr;
        engine::Button* exitButton = nullptr;
    };
    // Both references are required.
    void SetSceneData(const SceneData& data);

    // Binds the exit button to Hide; from the UI controller's Init.
    void Init();
    // Fades in over 0.15 s, then stops game time.
    void Show();
    // Restarts game time (unless an open advertisement holds it) and fades out over 0.15 s; then the
    // claw reels on. Closing during the fade-in cancels it, so time is not stopped after the close.
    void Hide();

private:
    SceneData _scene;
    engine::Tween _show;
    engine::Tween _hide;
};

}  // namespace Zentrik
