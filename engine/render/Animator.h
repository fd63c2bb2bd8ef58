#pragma once

#include "engine/render/AnimatorController.h"
#include "engine/runtime/Component.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Runs an AnimatorController on its object: every Update it advances the current state by the
// scaled frame time, takes the first transition whose conditions hold, and applies the current
// state's clip. Enabling the component restarts it in the default state with no trigger set; a
// disabled animator leaves the pose as it was, so tweens may move the object meanwhile.
class Animator final : public Component {
public:
    Animator() = default;
    explicit Animator(std::shared_ptr<const AnimatorController> controller);

    // Replaces the state machine and enters its default state.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* Controller() const { return _controller.get(); }

    // Sets trigger `name` until a transition uses it or ResetTrigger clears it. A name no transition
    // uses is warned about and ignored.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;

    // Jumps to state `name` at its start (unknown names are warned about and ignored).
    void Play(std::string_view name);
    // Name of the current state; empty without a controller.
    const std::string& CurrentStateName() const { return _state; }
    bool IsInState(std::string_view name) const { return _state == name; }
    // Seconds spent in the current state (scaled by the speeds).
    float StateTime() const { return _stateTime; }
    // StateTime over the state's clip length: 1 after one play, growing on for looping clips.
    float NormalizedTime() const;

    // The clip named `name` in the controller, or null; valid while the controller lives.
    const AnimationClip* FindClip(std::string_view name) const;

    // Multiplies the time every state advances by.
    float Speed() const { return _speed; }
    void SetSpeed(float speed) { _speed = speed; }
    bool UseUnscaledTime() const { return _unscaledTime; }
    void SetUseUnscaledTime(bool unscaled) { _unscaledTime = unscaled; }

    // Advances by `seconds`: transitions first, then the current clip's pose. Update calls it.
    void Advance(float seconds);

    void OnEnable() override;
    void Update() override;
    void Describe(nlohmann::json& state) const override;

private:
    void Enter(const std::string& state);
    // Takes one transition whose conditions hold; false when none does.
    bool TakeTransition();
    bool Holds(const AnimatorTransition& transition) const;

    std::shared_ptr<const AnimatorController> _controller;
    std::string _state;
    float _stateTime = 0.0f;
    float _speed = 1.0f;
    bool _unscaledTime = false;
    std::vector<std::string> _triggers;  // set, not yet used
};

}  // namespace engine
