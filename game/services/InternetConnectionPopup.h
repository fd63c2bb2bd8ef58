#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Event.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Routine.h"
#include "engine/tween/Tween.h"

namespace engine {
class Button;
class Canvas;
class GameObject;
class Transform;
}  // namespace engine

namespace Orvex {

// Covers the game while the connectivity checker says there is no internet. Its object survives
// scene changes; it looks at the verdict every 0.1 s of game time. The player may dismiss it to play
// on offline; it stays away until the internet has come back and gone again.
class InternetConnectionPopup : public engine::Component {
public:
    static constexpr float kCheckInterval = 0.1f;    // seconds of game time between two looks
    static constexpr float kScaleInDuration = 1.0f;  // seconds of game time

    struct SceneData {
        // The popup outlives scene changes, so it holds weak handles.
        engine::Ref<engine::Canvas> canvas;     // switched on while there is no internet
        engine::Ref<engine::GameObject> panel;  // the blocking background
        engine::Ref<engine::Transform> popup;   // scales in from 0 when opened
        engine::Ref<engine::Button> back;       // shown in the popup; the scene wires it to Dismiss
    };
    // Every part must be set.
    void SetSceneData(const SceneData& data);

    // Fired when the internet is back after the popup was shown.
    engine::Event<> Reconnect;

    // True from the start of the scale-in until the internet is back or the player dismisses it.
    bool IsOpened() const { return _isOpened; }
    // True from a dismissal until the internet is back.
    bool IsDismissed() const { return _isDismissed; }
    // Hides the popup and its blocking panel for the rest of this loss of internet.
    void Dismiss();
    engine::Button* Back() const;

    void Awake() override;
    void Start() override;
    void Describe(nlohmann::json& state) const override;

private:
    engine::Routine Watch();
    void Open();
    void Close();
    void HidePopup();

    SceneData _scene;
    engine::Tween _scaleIn;
    bool _isOpened = false;
    bool _isDismissed = false;
};

}  // namespace Orvex
