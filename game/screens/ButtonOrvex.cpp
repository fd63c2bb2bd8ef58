/*
 * Adds feedback to the engine button. SetSceneData records how everything looks at rest, and the
 * later effects work from those records: DoStateTransition dims and restores colours, MoveObjects
 * shifts and returns widgets, and OnAvailabilityChanged resets the scale before pulsing. The
 * pointer handlers call the base class and add sound, haptic and movement when the button can act.
 * Start connects rewarded buttons to the ads provider, and OnDestroy drops that subscription and
 * the pulse.
 */
#include "game/screens/ButtonOrvex.h"

#include "engine/runtime/Assert.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/UIImage.h"
#include "game/audio/AudioController.h"
#include "game/core/UIShiny.h"
#include "game/services/AdsProvider.h"
#include "game/services/ServiceProvider.h"
#include "platform/Haptics.h"

namespace Orvex::UI {

namespace {

// Replaces a colour's own alpha instead of multiplying it; red, green and blue stay as they were.
constexpr float kDisabledAlpha = 0.5f;

engine::Color WithAlpha(engine::Color colour, float alpha) {
    colour.a = alpha;
    return colour;
}

void LightHaptic() {
    platform::Haptics::Play(platform::HapticType::LightImpact);
}

}  // namespace

void ButtonOrvex::SetSceneData(const SceneData& data) {
    for (const Zentrik::RectOffsetObject& entry : data.OffsetObjects) ENGINE_ASSERT(entry.Object != nullptr);
    for (const engine::GameObject* object : data.TransitionAffectedObjects) ENGINE_ASSERT(object != nullptr);
    _scene = data;
    // Resting places go into the button's own copy of the data, which is the one MoveObjects
    // reads.
    for (Zentrik::RectOffsetObject& entry : _scene.OffsetObjects) {
        if (entry.Object != nullptr) entry.SetStartPos(entry.Object->AnchoredPosition());
    }
    // The two lists run in parallel: entry i of the colours belongs to entry i of the components,
    // so they are cleared and filled together.
    _childrenComponents.clear();
    _startChildrenComponentColors.clear();
    if (_scene.UseChildrenForTransition) {
        // Images are held apart so that texts come first. An object with both parts appears twice:
        // A with text and image, then B with text, gives A text, B text, A image.
        std::vector<engine::Graphic*> images;
        for (engine::GameObject* object : _scene.TransitionAffectedObjects) {
            if (object == nullptr) continue;
            if (auto* text = object->GetComponent<engine::Text>()) _childrenComponents.push_back(text);
            if (auto* image = object->GetComponent<engine::UIImage>()) images.push_back(image);
        }
        _childrenComponents.insert(_childrenComponents.end(), images.begin(), images.end());
        for (const engine::Graphic* child : _childrenComponents)
            _startChildrenComponentColors.push_back(child->GetColor());
    }
    _startScale = GetTransform()->LocalScale();
    // Read before the transition below, which may already write the dimmed alpha into this image.
    if (const engine::UIImage* image = TargetImage()) _startColor = image->GetColor();
    DoStateTransition(CurrentSelectionState(), true);
}

void ButtonOrvex::Start() {
    // An ordinary button, or one without a provider, gets no availability call from here, so
    // neither the pulse nor the shine starts.
    if (!_scene.IsRewarded) return;
    AdsProvider* ads = ServiceProvider::Ads();
    if (ads == nullptr) return;
    // The provider only announces changes: without this a button first shown while no video is
    // available would stay pressable until one had come and gone.
    OnAvailabilityChanged(ads->RVAvailable());
    // The provider outlives the game scene: the subscription goes with this button.
    _availability = ads->RVAvailabilityChanged.Scoped(this, &ButtonOrvex::OnAvailabilityChanged);
}

void ButtonOrvex::OnDestroy() {
    _availability.Reset();
    _buttonScale.Kill();
}

// Alphas are worked out from the recorded colours, not the current ones, so repeated transitions
// do not add up: a child recorded at 0.8 goes to 0.5 when disabled and back to 0.8 when enabled.
void ButtonOrvex::DoStateTransition(engine::SelectionState state, bool instant) {
    Button::DoStateTransition(state, instant);
    const bool interactable = IsInteractable();
    engine::UIImage* image = TargetImage();
    if (_scene.UseTargetImgAsDisabled && Transition() == engine::SelectableTransition::SpriteSwap &&
        image != nullptr)
        image->SetColor(WithAlpha(_startColor, interactable ? _startColor.a : kDisabledAlpha));
    for (std::size_t i = 0; i < _childrenComponents.size(); ++i) {
        const engine::Color start = _startChildrenComponentColors[i];
        _childrenComponents[i]->SetColor(WithAlpha(start, interactable ? start.a : kDisabledAlpha));
    }
    InteractableChanged.Invoke(interactable);
}

bool ButtonOrvex::CanAct() const {
    return IsActiveAndEnabled() && IsInteractable();
}

void ButtonOrvex::PlayFx(const std::string& clip) {
    if (clip.empty()) return;
    Quillmoss::Audio::AudioController::PlaySound(clip, Quillmoss::Audio::StreamGroup::FX, 1.0f, false);
}

void ButtonOrvex::OnPointerDown(engine::PointerEventData& eventData) {
    Button::OnPointerDown(eventData);
    // Remembered until release, so a press that began while the button could not act makes no
    // sound on leaving and moves nothing on release.
    _pressStartedHere = CanAct();
    if (!_pressStartedHere) return;
    PlayFx(_scene.ClickSound);
    if (_scene.EnableVibration) LightHaptic();
    MoveObjects(true);
}

void ButtonOrvex::OnPointerUp(engine::PointerEventData& eventData) {
    Button::OnPointerUp(eventData);
    // Back to rest even when the button was disabled while held, so nothing stays shifted.
    if (_pressStartedHere) MoveObjects(false);
    _pressStartedHere = false;
}

void ButtonOrvex::OnPointerExit(engine::PointerEventData& eventData) {
    Button::OnPointerExit(eventData);
    if (!_pressStartedHere || !CanAct()) return;
    if (_scene.EnableVibration) LightHaptic();
    PlayFx(_scene.ClickOutsideSound);
}

void ButtonOrvex::OnPointerClick(engine::PointerEventData& eventData) {
    // Read before the base call, because handling the click may switch the button off; the
    // accepted click still gets its sound.
    const bool couldAct = CanAct();
    Button::OnPointerClick(eventData);
    if (couldAct) PlayFx(_scene.ClickInsideSound);
}

void ButtonOrvex::MoveObjects(bool pressed) {
    for (const Zentrik::RectOffsetObject& entry : _scene.OffsetObjects) {
        if (entry.Object == nullptr) continue;
        // Pressing adds to the current position, while releasing restores the recorded one. At
        // rest (10, 20) with an offset of (0, -5), the widget goes to (10, 15) and back to (10,
        // 20).
        entry.Object->SetAnchoredPosition(pressed ? entry.Object->AnchoredPosition() + entry.Offset
                                                  : entry.StartPos());
    }
}

void ButtonOrvex::OnAvailabilityChanged(bool isReady) {
    _availabilitySwitch.Follow(*this, isReady);
    if (_scene.EnableScale) {
        // Kill and reset come before StartPulse, which takes the current X scale as its rest.
        // Otherwise a pulse cut off at 1.3 would make 1.3 the new rest.
        _buttonScale.Kill();
        GetTransform()->SetLocalScale(_startScale);
        if (isReady) StartPulse();
    }
    if (_scene.EnableShine && _scene.shine != nullptr) {
        _scene.shine->Stop();
        _scene.shine->Reset();
        if (isReady) _scene.shine->Play();
    }
}

// One loop is the delay plus two half pulses per iteration. The defaults give 1 + 2 x 0.5 = 2 s,
// rising from 1 to 1.5 and back; three iterations give 4 s. With no iterations only the delay is
// left.
void ButtonOrvex::StartPulse() {
    engine::Transform* transform = GetTransform();
    const float restX = transform->LocalScale().x;
    engine::Sequence pulse = engine::Sequence::Create();
    pulse.AppendInterval(_scene.DelayBetweenScaleIterations);
    for (int i = 0; i < _scene.ScaleIterations; ++i) {
        pulse.Append(
            engine::TransformTweens::Scale(transform, restX + _scene.ScaleOffset, _scene.ScaleDuration));
        pulse.Append(engine::TransformTweens::Scale(transform, restX, _scene.ScaleDuration));
    }
    pulse.SetLoops(-1, engine::LoopType::Restart);
    // Kept so that the next availability change or OnDestroy can kill the endless loop.
    _buttonScale = pulse;
}

}  // namespace Orvex::UI
