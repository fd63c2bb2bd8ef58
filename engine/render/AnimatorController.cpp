/*
 * Holds the clips, states and transitions of a state machine and finds them again by linear search
 * on their names. States refer to clips by name only, so a clip may be added before or after the
 * states that use it. The lookups return pointers into the vectors, so a later add may leave an
 * earlier result dangling.
 */
#include "engine/render/AnimatorController.h"

#include "engine/runtime/Log.h"

namespace engine {

AnimatorController& AnimatorController::AddClip(AnimationClip clip) {
    for (AnimationClip& existing : _clips) {
        if (existing.Name() == clip.Name()) {
            // Assigned in place, so the clip keeps its position in the list and pointers from
            // FindClip then show the new content.
            existing = std::move(clip);
            return *this;
        }
    }
    _clips.push_back(std::move(clip));
    return *this;
}

AnimatorController& AnimatorController::AddState(AnimatorState state) {
    // Unlike with clips, the first state of a name wins and the later one is dropped.
    if (FindState(state.name) != nullptr) {
        Log::Error(Log::Format("Animator controller \"{0}\": a second state named \"{1}\" was left out",
                               _name, state.name));
        return *this;
    }
    _states.push_back(std::move(state));
    return *this;
}

AnimatorController& AnimatorController::AddTransition(AnimatorTransition transition) {
    _transitions.push_back(std::move(transition));
    return *this;
}

const std::string& AnimatorController::DefaultState() const {
    // Static because the function returns a reference, which must outlive the call.
    static const std::string kNone;
    if (!_defaultState.empty()) return _defaultState;
    return _states.empty() ? kNone : _states.front().name;
}

const AnimationClip* AnimatorController::FindClip(std::string_view name) const {
    for (const AnimationClip& clip : _clips) {
        if (clip.Name() == name) return &clip;
    }
    return nullptr;
}

const AnimatorState* AnimatorController::FindState(std::string_view name) const {
    for (const AnimatorState& state : _states) {
        if (state.name == name) return &state;
    }
    return nullptr;
}

bool AnimatorController::HasTrigger(std::string_view name) const {
    for (const AnimatorTransition& transition : _transitions) {
        // Transitions without a trigger are passed over, so an empty name gives false.
        if (!transition.trigger.empty() && transition.trigger == name) return true;
    }
    return false;
}

float AnimatorController::StateLength(const AnimatorState& state) const {
    const AnimationClip* clip = FindClip(state.clip);
    // A clip name that matches nothing also counts as one second.
    return clip != nullptr ? clip->Length() : 1.0f;
}

}  // namespace engine
