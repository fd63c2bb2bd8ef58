/*
 * Builds a set of wired upgrade buttons for tests that need a controller's scene data but no
 * loaded scene.
 */
#pragma once

#include "engine/runtime/GameObject.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Text.h"
#include "game/core/UIShiny.h"
#include "game/core/UpgradeButton.h"
#include "game/core/UpgradeType.h"

#include <string>
#include <vector>

namespace Zentrik::test {

// The three upgrade buttons (depth, toys, offline) with every part their scene data must name,
// each made as "<type>Button" under `parent`.
inline std::vector<UpgradeButton> UpgradeButtons(engine::Transform* parent = nullptr) {
    std::vector<UpgradeButton> buttons;
    for (UpgradeType type : {UpgradeType::depth, UpgradeType::toys, UpgradeType::offline}) {
        engine::GameObject* object = engine::GameObject::Create(std::string(UpgradeTypeName(type)) + "Button", parent);
        // Captures the object pointer by value; each part becomes a child of the current button's
        // object.
        auto part = [object](const char* name) { return engine::GameObject::Create(name, object->GetTransform()); };
        // An UpgradeButton is a plain value that points at its widgets, so the copies in the
        // returned vector refer to the same objects.
        UpgradeButton button;
        button.Type = type;
        button.Button = object->AddComponent<engine::Button>();
        button.Value = part("Value")->AddComponent<engine::Text>();
        button.Price = part("Price")->AddComponent<engine::Text>();
        button.WatchAd = part("WatchAd");
        button.UiShiny = object->AddComponent<UIShiny>();
        button.UiShiny->SetSceneData({.highlight = engine::RectTransform::Ensure(part("Shine"))});
        // Given to all three types, not just depth; with it a depth value of 20 reads "20 m".
        button.EndSymbol = " m";
        buttons.push_back(button);
    }
    return buttons;
}

}  // namespace Zentrik::test
