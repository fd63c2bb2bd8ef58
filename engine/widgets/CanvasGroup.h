#pragma once

#include "engine/runtime/Component.h"

namespace engine {

class GameObject;

// Fades, disables or lets the pointer through a whole branch of widgets. Groups nest: alphas
// multiply, and a branch is interactable (or blocks raycasts) only when every enabled group from it
// up to the root says so.
class CanvasGroup final : public Component {
public:
    // 0..1, multiplied into the drawn alpha of every graphic below.
    float Alpha() const { return _alpha; }
    void SetAlpha(float alpha);
    // false: the selectables below show and behave as disabled (they still catch the pointer).
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable);
    // false: the pointer passes through the graphics below to whatever lies underneath.
    bool BlocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool blocks) { _blocksRaycasts = blocks; }

    void OnEnable() override;
    void OnDisable() override;
    void Describe(nlohmann::json& state) const override;

    // Product of the alphas of the enabled groups on `object` and its ancestors.
    static float AlphaAt(const GameObject* object);
    static bool InteractableAt(const GameObject* object);
    static bool BlocksRaycastsAt(const GameObject* object);

private:
    // Selectables below re-evaluate their look when interactability may have changed.
    void RefreshSelectables() const;

    float _alpha = 1.0f;
    bool _interactable = true;
    bool _blocksRaycasts = true;
};

}  // namespace engine
