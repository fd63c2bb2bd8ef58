/*
 * Answers what alpha, interactability and raycast blocking apply to an object by walking from it
 * up to the root and combining the enabled groups met on the way. The static queries share that
 * walk and compute their result afresh on each call. Changes to interactability, and enabling or
 * disabling a group, are pushed down to the selectables below.
 */
#include "engine/widgets/CanvasGroup.h"

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Math.h"
#include "engine/runtime/Transform.h"
#include "engine/widgets/Selectable.h"

#include <nlohmann/json.hpp>

namespace engine {
namespace {

// Calls `visit` with every enabled group from `object` up; stops when it returns false.
template <class Visit>
void ForEachGroup(const GameObject* object, Visit visit) {
    for (const Transform* at = object->GetTransform(); at != nullptr; at = at->Parent()) {
        // One object may carry several groups, and each enabled one counts.
        for (const auto& component : at->GetGameObject()->Components()) {
            auto* group = dynamic_cast<const CanvasGroup*>(component.get());
            if (group != nullptr && group->Enabled() && !visit(*group)) return;
        }
    }
}

}  // namespace

void CanvasGroup::SetAlpha(float alpha) {
    _alpha = Mathf::Clamp01(alpha);
}

void CanvasGroup::SetInteractable(bool interactable) {
    // An unchanged value skips the search through the whole branch below.
    if (_interactable == interactable) return;
    _interactable = interactable;
    RefreshSelectables();
}

void CanvasGroup::OnEnable() {
    RefreshSelectables();
}

void CanvasGroup::OnDisable() {
    RefreshSelectables();
}

void CanvasGroup::RefreshSelectables() const {
    for (Selectable* selectable : GetGameObject()->GetComponentsInChildren<Selectable>())
        selectable->RefreshState();
}

void CanvasGroup::Describe(nlohmann::json& state) const {
    state["alpha"] = _alpha;
    state["interactable"] = _interactable;
    state["blocksRaycasts"] = _blocksRaycasts;
}

float CanvasGroup::AlphaAt(const GameObject* object) {
    float alpha = 1.0f;
    ForEachGroup(object, [&](const CanvasGroup& group) {
        // Two nested groups at 0.5 give 0.25; with no group the result stays 1.
        alpha *= group._alpha;
        return true;
    });
    return alpha;
}

bool CanvasGroup::InteractableAt(const GameObject* object) {
    bool interactable = true;
    // The lambda returns the value it assigns, so the first false both ends the walk and remains
    // the result.
    ForEachGroup(object, [&](const CanvasGroup& group) { return interactable = group._interactable; });
    return interactable;
}

bool CanvasGroup::BlocksRaycastsAt(const GameObject* object) {
    bool blocks = true;
    ForEachGroup(object, [&](const CanvasGroup& group) { return blocks = group._blocksRaycasts; });
    return blocks;
}

}  // namespace engine
