/*
 * Runs the show and hide cycle of a UI group. Initialize collects the transitions, Show and Hide
 * start the enabled ones, and each reports back to a shared counter whose return to zero triggers
 * the closing step. The visible flag changes as soon as a call is accepted, not when its
 * transitions end, so a Show can interrupt a Hide and the reverse. Initialize has to come first,
 * since the transition list is empty until then.
 */
#include "game/ui/UIGroupBase.h"

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Log.h"
#include "engine/widgets/Canvas.h"
#include "game/ui/UITransitionBuilder.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace Orvex::UI::Core {

void UIGroupBase::Initialize(bool visibleOnStart) {
    if (_initialized) return;
    _visibleOnStart = visibleOnStart;
    for (UITransition* transition : GetGameObject()->GetComponentsInChildren<UITransition>(true)) {
        _uiTransitions.push_back(transition);
    }
    for (UITransition* transition : Transitions()) {
        transition->Initialize(_group.showTransitionDuration, _group.hideTransitionDuration);
    }
    _initialized = true;
    _visible = _visibleOnStart;
    // A group that starts hidden is put in its hidden state before it is switched off, with no
    // animation and without raising GroupHidden.
    if (!visibleOnStart) {
        for (UITransition* transition : Transitions()) {
            if (transition->Enabled()) transition->HideWithoutAnimation();
        }
        SwitchOn(false);
    }
    OnInitialize(visibleOnStart);
    // Only a transition on the group's own object becomes the main one; with transitions on
    // children alone this stays null and SetOrUpdateMainTransition does nothing.
    _mainTransition = GetComponent<UITransition>();
}

bool UIGroupBase::Show(UIGroupPropertiesPtr props) {
    if (_visible) {
        engine::Log::Warning("Cannot show, uigroup is already on the screen", this);
        return false;
    }
    _visible = true;
    // A show during a hide takes over from it; GroupHidden subscribers stay for the next hide.
    _pendingGroupHidden.Kill();
    // A non-zero count means transitions of an earlier hide are still running; they are stopped
    // and the count cleared so that the new show starts counting from zero.
    if (_numOfActiveTransitions != 0) {
        AbortTransitions();
        _numOfActiveTransitions = 0;
    }
    // Properties of the wrong class are logged but do not stop the show; the group then appears
    // with the data it already had.
    if (props != nullptr && !AcceptProperties(*props)) RefuseProperties();
    SwitchOn(true);
    BeforeShow();

    _numOfActiveTransitions = 0;
    for (UITransition* transition : Transitions()) {
        if (!transition->Enabled()) continue;
        ++_numOfActiveTransitions;
        transition->Show([this] { OnShowTransitionFinished(); });
    }
    // With no enabled transition no callback will come, so the closing step runs here.
    if (_numOfActiveTransitions == 0) AfterShow();
    return true;
}

bool UIGroupBase::Hide() {
    if (!_visible) {
        engine::Log::Warning("Cannot hide, uigroup is not visilble", this);
        return false;
    }
    _visible = false;
    if (_numOfActiveTransitions != 0) {
        AbortTransitions();
        _numOfActiveTransitions = 0;
    }
    // The hook runs while the group is still switched on; switching off waits for AfterHideStep.
    BeforeHide();

    _numOfActiveTransitions = 0;
    for (UITransition* transition : Transitions()) {
        if (!transition->Enabled()) {
            engine::Log::Info("skip transition on " + transition->Name(), this);
            continue;
        }
        ++_numOfActiveTransitions;
        transition->Hide([this] { OnHideTransitionFinished(); });
    }
    // With nothing to animate the group is switched off and reset at once, and only the
    // GroupHidden event is delayed. The delayed call is kept in a member so that a Show arriving
    // first can cancel it.
    if (_numOfActiveTransitions == 0) {
        AfterHideStep();
        // Those waiting for the hide (the windows manager) hear of it after Hide has returned.
        _pendingGroupHidden = engine::Tween::DelayedCall(
                                  0.0f, [this] { _groupHidden.Invoke(); }, true)
                                  .SetTarget(this);
    }
    return true;
}

void UIGroupBase::UpdateProperties(const IUIGroupProperties* props) {
    if (props == nullptr) return;
    if (!AcceptProperties(*props)) RefuseProperties();
}

void UIGroupBase::RefuseProperties() const {
    engine::Log::Error(
        "Passed invalid properties object. You should pass " + PropertiesTypeName() + " object", this);
}

void UIGroupBase::SetOrUpdateMainTransition(UITransitionBuilder<void>& transitionBuilder) {
    UITransition* old = _mainTransition.Get();
    if (old == nullptr) return;
    UITransition* replacement = transitionBuilder.AttachToObject(GetGameObject());
    // The old transition is touched only once a different replacement exists, so a builder that
    // yields nothing leaves the group as it was.
    if (replacement == nullptr || replacement == old) return;
    old->Abort();
    engine::Object::Destroy(old);
    // The list keeps its order, so the next show starts the new transition and never the old one.
    std::ranges::replace(_uiTransitions, engine::Ref<UITransition>(old),
                         engine::Ref<UITransition>(replacement));
    replacement->Initialize(_group.showTransitionDuration, _group.hideTransitionDuration);
    // A replacement attached to a hidden group must take on the hidden state, because Initialize
    // alone is not asked to do so.
    if (!_visible) replacement->HideWithoutAnimation();
    _mainTransition = replacement;
}

// With a canvas assigned only that canvas is toggled and the object's active state is left alone;
// otherwise the whole object is switched.
void UIGroupBase::SwitchOn(bool on) {
    if (_group.canvas != nullptr) {
        _group.canvas->SetEnabled(on);
    } else {
        GetGameObject()->SetActive(on);
    }
}

void UIGroupBase::AbortTransitions() {
    for (UITransition* transition : Transitions()) transition->Abort();
}

// Gives a fresh list of the transitions still alive, in collection order, so destroyed ones are
// skipped and callers loop over a copy rather than the member.
std::vector<UITransition*> UIGroupBase::Transitions() const {
    std::vector<UITransition*> live;
    live.reserve(_uiTransitions.size());
    for (const engine::Ref<UITransition>& transition : _uiTransitions) {
        if (UITransition* alive = transition.Get()) live.push_back(alive);
    }
    return live;
}

// Returns true just for the finish that brings the count to zero: with three transitions running,
// the calls leave 2, 1 and 0, and the last one returns true. A surplus finish is logged, the count
// is put back to 0 and the result is false, so the closing step does not run again.
bool UIGroupBase::CountFinished() {
    --_numOfActiveTransitions;
    if (_numOfActiveTransitions < 0) {
        _numOfActiveTransitions = 0;
        engine::Log::Error("Something went wrong, finished more transitions than were started", this);
        return false;
    }
    return _numOfActiveTransitions == 0;
}

void UIGroupBase::OnShowTransitionFinished() {
    if (CountFinished()) AfterShow();
}

void UIGroupBase::OnHideTransitionFinished() {
    if (!CountFinished()) return;
    AfterHideStep();
    // Subscribers are told last, when the group is already switched off and reset, so they may
    // react to a completed hide.
    _groupHidden.Invoke();
}

// Reset comes after switching off, so the return to the start state happens once the group is no
// longer displayed.
void UIGroupBase::AfterHideStep() {
    SwitchOn(false);
    AfterHide();
    Reset();
}

void UIGroupBase::Describe(nlohmann::json& state) const {
    state["visible"] = _visible;
    state["transitionsActive"] = TransitionsActive();
}

}  // namespace Orvex::UI::Core
