/*
 * Polls the connectivity verdict and moves the popup between hidden, opened and dismissed. Watch
 * opens it on a loss and closes it on the return; Dismiss is the player's way out in between. The
 * two flags are never both true, and HidePopup is the shared way back to the hidden look.
 * SetSceneData has to come before the parts are needed.
 */
#include "game/services/InternetConnectionPopup.h"

#include "engine/runtime/Assert.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Canvas.h"
#include "game/services/InternetChecker.h"

#include <nlohmann/json.hpp>

namespace Orvex {

void InternetConnectionPopup::SetSceneData(const SceneData& data) {
    ENGINE_ASSERT(data.canvas);
    ENGINE_ASSERT(data.panel);
    ENGINE_ASSERT(data.popup);
    ENGINE_ASSERT(data.back);
    _scene = data;
}

engine::Button* InternetConnectionPopup::Back() const {
    return _scene.back.Get();
}

void InternetConnectionPopup::Awake() {
    // It must keep covering the game after the boot scene has gone.
    engine::Object::DontDestroyOnLoad(GetGameObject());
}

void InternetConnectionPopup::Start() {
    StartRoutine(Watch());
}

engine::Routine InternetConnectionPopup::Watch() {
    while (true) {
        const bool offline = !InternetChecker::InternetAvailable();
        // A dismissal blocks this branch for the rest of the loss; only Close lifts the block.
        if (offline && !_isDismissed) {
            if (engine::GameObject* panel = _scene.panel.Get()) panel->SetActive(true);
            if (engine::Canvas* canvas = _scene.canvas.Get()) canvas->SetEnabled(true);
            if (!_isOpened) {
                // Lets the frame with the freshly enabled canvas and panel finish before the
                // scale-in starts.
                co_await engine::WaitForEndOfFrame();
                Open();
            }
        } else if (!offline && (_isOpened || _isDismissed)) {
            // Runs once per return, because Close clears both flags that lead here.
            Close();
        }
        co_await engine::WaitForSeconds(kCheckInterval);
    }
}

void InternetConnectionPopup::Open() {
    if (engine::Transform* popup = _scene.popup.Get()) {
        _scaleIn =
            engine::TransformTweens::Scale(popup, 1.0f, kScaleInDuration).SetEase(engine::Ease::OutBack);
    }
    // Set even when the popup handle is empty, so Watch does not try to open again on every look.
    _isOpened = true;
}

void InternetConnectionPopup::Dismiss() {
    // Ignores a press that comes before the popup has opened or after it has closed.
    if (!_isOpened) return;
    _isOpened = false;
    _isDismissed = true;
    HidePopup();
    if (engine::Canvas* canvas = _scene.canvas.Get()) canvas->SetEnabled(false);
}

void InternetConnectionPopup::Close() {
    // Both flags are cleared before Reconnect fires, so its handlers find the popup neither opened
    // nor dismissed.
    _isOpened = false;
    _isDismissed = false;
    HidePopup();
    // The popup was shown during this loss, so the return is announced even after a dismissal.
    Reconnect.Invoke();
    if (engine::Canvas* canvas = _scene.canvas.Get()) canvas->SetEnabled(false);
}

void InternetConnectionPopup::HidePopup() {
    // A scale-in still running would grow the hidden popup back.
    _scaleIn.Kill();
    // Scale 0 is also where the next scale-in starts from.
    if (engine::Transform* popup = _scene.popup.Get()) popup->SetLocalScale({0.0f, 0.0f, 0.0f});
    if (engine::GameObject* panel = _scene.panel.Get()) panel->SetActive(false);
}

void InternetConnectionPopup::Describe(nlohmann::json& state) const {
    state["isOpened"] = _isOpened;
    state["isDismissed"] = _isDismissed;
}

}  // namespace Orvex
