#pragma once

#include "engine/runtime/Event.h"
#include "engine/runtime/Math.h"
#include "engine/runtime/Subscription.h"
#include "engine/tween/Tween.h"
#include "engine/widgets/Button.h"
#include "game/screens/AvailabilitySwitch.h"
#include "game/screens/RectOffsetObject.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
class Graphic;
}  // namespace engine

namespace Zentrik {
class UIShiny;
}

namespace Orvex::UI {

// The framework's button: press sounds and a light haptic, widgets that shift while it is held,
// children dimmed while it cannot be pressed, and an attention pulse and shine while a rewarded video
// is available.
class ButtonOrvex : public engine::Button {
public:
    struct SceneData {
        bool IsRewarded = false;  // follow rewarded-video availability
        bool UseTargetImgAsDisabled = false;
        bool UseChildrenForTransition = false;
        std::vector<engine::GameObject*> TransitionAffectedObjects{};
        std::vector<Zentrik::RectOffsetObject> OffsetObjects{};
        // Clip names played in the effects group; empty: none.
        std::string ClickSound{};
        std::string ClickOutsideSound{};
        std::string ClickInsideSound{};
        bool EnableVibration = true;
        bool EnableShine = false;
        Zentrik::UIShiny* shine = nullptr;  // may be left out; only read with EnableShine
        bool EnableScale = true;
        float ScaleOffset = 0.5f;
        int ScaleIterations = 1;
        float ScaleDuration = 0.5f;                // seconds of each half pulse
        float DelayBetweenScaleIterations = 1.0f;  // seconds before each burst
    };
    // Records the offset widgets' resting places, the dimmed children's colours, the scale and the
    // target image's colour as they are now; every listed object and offset widget is required.
    void SetSceneData(const SceneData& data);

    // Raised after each visual state change with whether the button can be pressed.
    engine::Event<bool> InteractableChanged;

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void OnPointerExit(engine::PointerEventData& eventData) override;
    void OnPointerClick(engine::PointerEventData& eventData) override;

    // Rewarded-video availability: the pulse and the shine follow it, and so does interactability,
    // except that a return never switches on a button that something else switched off.
    void OnAvailabilityChanged(bool isReady);
    // Pressed: every offset widget shifts by its offset; released: back to its resting place.
    void MoveObjects(bool pressed);

    // When IsRewarded: follows the availability of that moment, then every change until destroyed.
    void Start() override;
    void OnDestroy() override;

protected:
    void DoStateTransition(engine::SelectionState state, bool instant) override;

private:
    bool CanAct() const;
    static void PlayFx(const std::string& clip);
    void StartPulse();

    SceneData _scene;
    engine::Color _startColor = engine::Color::White();
    engine::Vector3 _startScale{1.0f, 1.0f, 1.0f};
    engine::Tween _buttonScale;
    std::vector<engine::Graphic*> _childrenComponents;  // all text children first, then all images
    std::vector<engine::Color> _startChildrenComponentColors;
    engine::Subscription _availability;
    Zentrik::AvailabilitySwitch _availabilitySwitch;
    bool _pressStartedHere = false;
};

}  // namespace Orvex::UI
