/*
 * Runs a state machine described by an AnimatorController and applies the current state's clip to
 * the game object. Update hands the frame's time to Advance, which moves _stateTime on, takes the
 * transitions whose conditions hold and then samples the clip. SetTrigger leaves a name in
 * _triggers until a transition uses it or it is reset. State changes go through Enter, which also
 * restarts _stateTime.
 */
#include "engine/render/Animator.h"

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Time.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace engine {
namespace {

// Bounds the transitions taken in one step, so exit-time loops of empty states cannot spin.
constexpr int kMaxTransitionsPerStep = 8;

}  // namespace

Animator::Animator(std::shared_ptr<const AnimatorController> controller) {
    SetController(std::move(controller));
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    _controller = std::move(controller);
    // Pending names were checked against the previous controller, so they do not carry over.
    _triggers.clear();
    Enter(_controller != nullptr ? _controller->DefaultState() : std::string{});
}

void Animator::SetTrigger(std::string_view name) {
    if (_controller == nullptr || !_controller->HasTrigger(name)) {
        Log::Warning(Log::Format("Animator {0}: no transition uses the trigger \"{1}\"", Name(), name), this);
        return;
    }
    // Setting a trigger again before it is used has no further effect; one transition consumes it.
    if (!IsTriggerSet(name)) _triggers.emplace_back(name);
}

void Animator::ResetTrigger(std::string_view name) {
    std::erase(_triggers, name);
}

bool Animator::IsTriggerSet(std::string_view name) const {
    return std::find(_triggers.begin(), _triggers.end(), name) != _triggers.end();
}

void Animator::Play(std::string_view name) {
    if (_controller == nullptr || _controller->FindState(name) == nullptr) {
        Log::Warning(Log::Format("Animator {0}: no state named \"{1}\"", Name(), name), this);
        return;
    }
    Enter(std::string(name));
}

float Animator::NormalizedTime() const {
    const AnimatorState* state = _controller != nullptr ? _controller->FindState(_state) : nullptr;
    if (state == nullptr) return 0.0f;
    float length = _controller->StateLength(*state);
    // Not wrapped for loops: 5 seconds into a state of length 2 gives 2.5, so an exit time of 2
    // means two full passes. A state without length counts as finished at once.
    return length > 0.0f ? _stateTime / length : 1.0f;
}

const AnimationClip* Animator::FindClip(std::string_view name) const {
    return _controller != nullptr ? _controller->FindClip(name) : nullptr;
}

void Animator::Advance(float seconds) {
    const AnimatorState* state = _controller != nullptr ? _controller->FindState(_state) : nullptr;
    if (state == nullptr) return;
    _stateTime += seconds * _speed * state->speed;
    // One step may pass through several states. Enter zeroes the time, so whatever ran past an
    // exit time is not carried into the next state.
    int taken = 0;
    while (taken < kMaxTransitionsPerStep && TakeTransition()) ++taken;
    // Looked up again because a transition may have changed _state.
    state = _controller->FindState(_state);
    if (state == nullptr || GetGameObject() == nullptr) return;
    if (const AnimationClip* clip = _controller->FindClip(state->clip))
        clip->Apply(*GetGameObject(), _stateTime);
}

// Enabling starts over from the default state, with no trigger left from before.
void Animator::OnEnable() {
    if (_controller == nullptr) return;
    _triggers.clear();
    Enter(_controller->DefaultState());
}

void Animator::Update() {
    Advance(_unscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime());
}

void Animator::Enter(const std::string& state) {
    _state = state;
    _stateTime = 0.0f;
}

bool Animator::TakeTransition() {
    // Any-state transitions first, then the current state's, each in the order they were added.
    for (bool anyState : {true, false}) {
        for (const AnimatorTransition& transition : _controller->Transitions()) {
            // An empty from marks an any-state transition. The first pass accepts only those, the
            // second only the ones leaving _state.
            if (transition.from.empty() != anyState || (!anyState && transition.from != _state)) continue;
            if (!Holds(transition)) continue;
            if (_controller->FindState(transition.to) == nullptr) {
                Log::Error(
                    Log::Format("Animator {0}: transition to unknown state \"{1}\"", Name(), transition.to),
                    this);
                // Skips to the next candidate and leaves the trigger set, so a valid transition
                // further on can still use it.
                continue;
            }
            // Consumed only when the transition is taken; a trigger that arrives before the exit
            // time stays pending until then.
            if (!transition.trigger.empty()) ResetTrigger(transition.trigger);
            Enter(transition.to);
            return true;
        }
    }
    return false;
}

bool Animator::Holds(const AnimatorTransition& transition) const {
    bool triggered = transition.trigger.empty() || IsTriggerSet(transition.trigger);
    // The exit time is ignored only for a triggered transition without hasExitTime. One with no
    // trigger waits for exitTime even if hasExitTime is false. With an exit time of 0.9 and a
    // state length of 2, the wait ends at 1.8 seconds.
    bool timed =
        (!transition.hasExitTime && !transition.trigger.empty()) || NormalizedTime() >= transition.exitTime;
    return triggered && timed;
}

// Without a controller the name is empty and the normalized time is 0.
void Animator::Describe(nlohmann::json& state) const {
    state["controller"] = _controller != nullptr ? _controller->Name() : std::string{};
    state["state"] = _state;
    state["normalizedTime"] = NormalizedTime();
    state["triggers"] = _triggers;
}

}  // namespace engine
