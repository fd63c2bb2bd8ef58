/*
 * Holds the single instance of the HUD group registry and the placement step that runs once a
 * group has been shown.
 */
#include "game/ui/HUDUIGroupsManager.h"

#include "engine/runtime/Component.h"
#include "engine/widgets/RectTransform.h"

namespace Orvex::UI::Core {

HUDUIGroupsManager& HUDUIGroupsManager::Instance() {
    static HUDUIGroupsManager instance;
    return instance;
}

void HUDUIGroupsManager::Place(IUIGroup* group, engine::Vector3 position) {
    // The group interface has no game object, so the position is applied only to groups that are
    // also components.
    if (auto* component = dynamic_cast<engine::Component*>(group)) {
        engine::RectTransform::Ensure(component->GetGameObject())->SetAnchoredPosition(position.XY());
    }
}

}  // namespace Orvex::UI::Core
