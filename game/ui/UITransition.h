#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "engine/widgets/RectTransform.h"

#include <functional>

namespace Orvex::UI::Core {

// Base of an animation component that shows or hides one element of a UI group. The group starts
// every transition on its object and below it and counts them as they finish. A finish callback is
// always called later than the Show or Hide that started it (tweens complete in a later phase).
class UITransition : public engine::Component {
public:
    using FinishCallback = std::function<void()>;

    // Scene data; the settings a transition builder copies from the transition it replaces.
    struct TransitionData {
        bool overrideDuration = false;    // use the durations below instead of the group's
        float customShowDuration = 0.0f;  // seconds
        float customHideDuration = 0.0f;  // seconds
        // Every other transition on this object or below it starts only when this one has finished.
        bool executeBeforeChildTransitions = false;
    };
    void SetTransitionData(const TransitionData& data) { _transition = data; }
    const TransitionData& Data() const { return _transition; }
    // Scene data: the element animated. May be left out: the transition's own object's rect is used.
    void SetRectTransform(engine::RectTransform* rect) { _rectTransform = rect; }

    // Once per group initialisation, with the group's durations (seconds).
    virtual void Initialize(float showTransitionDuration, float hideTransitionDuration);
    // Start the animation (after the parent transition, if this one waits for one) and call
    // `callback` once when it finishes. The callback may be empty.
    void Show(FinishCallback callback);
    void Hide(FinishCallback callback);
    // Stops the running animation where it is, telling no one; a start waiting for this one is dropped.
    void Abort();
    // Puts the element in its hidden state at once.
    virtual void HideWithoutAnimation();
    // Puts the element in the state a show starts from.
    virtual void Reset() = 0;

    // True from Show or Hide until the animation finishes or is aborted.
    bool Running() const { return static_cast<bool>(_finishCallback); }
    float ShowTransitionDuration() const { return _showTransitionDuration; }
    float HideTransitionDuration() const { return _hideTransitionDuration; }

protected:
    // Start the animation and call `finish` when it completes.
    virtual void OnShow(FinishCallback finish) = 0;
    virtual void OnHide(FinishCallback finish) = 0;
    // Kill the running animation without completing it.
    virtual void OnAbort() = 0;

    // The animated element: the scene's, else this object's; null when neither exists.
    engine::RectTransform* Rect() const;

    float _showTransitionDuration = 0.0f;
    float _hideTransitionDuration = 0.0f;

private:
    void Start(bool show, FinishCallback callback);
    void Animate(bool show);
    void Complete();

    TransitionData _transition;
    engine::Ref<engine::RectTransform> _rectTransform;
    FinishCallback _finishCallback;
    engine::Ref<UITransition> _parentTransitionToWait;
    bool _waitingForParent = false;  // a start is chained to the parent's finish
    uint32_t _animation = 0;         // counts starts and aborts; a finish of an older animation is ignored
};

}  // namespace Orvex::UI::Core
