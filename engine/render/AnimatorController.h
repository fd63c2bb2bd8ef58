#pragma once

#include "engine/render/AnimationClip.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One state of an animator: it plays `clip` (by name) at `speed`. A state without a clip lasts 1 s.
struct AnimatorState {
    std::string name;
    std::string clip;
    float speed = 1.0f;
};

// A move from state `from` (empty: from any state) to state `to`. It fires when its trigger is set
// (the trigger is then used up) and, with `hasExitTime`, once the state's normalised time reached
// `exitTime` (1 = one clip length). Without a trigger it waits for its exit time.
struct AnimatorTransition {
    std::string from;
    std::string to;
    std::string trigger;
    bool hasExitTime = false;
    float exitTime = 1.0f;
};

// The state machine an Animator runs, built by a scene builder and shared by the animators that
// use it. Any-state transitions are tried first, then the current state's, in the order added.
class AnimatorController {
public:
    explicit AnimatorController(std::string name = {}) : _name(std::move(name)) {}

    const std::string& Name() const { return _name; }

    // A clip the states may name; a second clip of the same name replaces the first.
    AnimatorController& AddClip(AnimationClip clip);
    // The first state added is the default one unless SetDefaultState names another.
    AnimatorController& AddState(AnimatorState state);
    AnimatorController& AddTransition(AnimatorTransition transition);
    void SetDefaultState(std::string name) { _defaultState = std::move(name); }

    // The state an animator enters first; empty without states.
    const std::string& DefaultState() const;
    const AnimationClip* FindClip(std::string_view name) const;
    const AnimatorState* FindState(std::string_view name) const;
    // True when some transition fires on trigger `name`.
    bool HasTrigger(std::string_view name) const;
    // Length in seconds of `state`'s clip (1 without one).
    float StateLength(const AnimatorState& state) const;

    std::span<const AnimationClip> Clips() const { return _clips; }
    std::span<const AnimatorState> States() const { return _states; }
    std::span<const AnimatorTransition> Transitions() const { return _transitions; }

private:
    std::string _name;
    std::string _defaultState;
    std::vector<AnimationClip> _clips;
    std::vector<AnimatorState> _states;
    std::vector<AnimatorTransition> _transitions;
};

}  // namespace engine
