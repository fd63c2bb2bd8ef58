#pragma once

#include "engine/runtime/Math.h"
#include "game/ui/HUDScreenManager.h"
#include "game/ui/IHUDUIGroup.h"
#include "game/ui/UIGroupManager.h"

#include <optional>

namespace Orvex::UI::Core {

// The registry of single HUD groups, shown on their own and optionally attached to the current
// HUD screen so they go away with it. Main thread only; lives for the whole run.
class HUDUIGroupsManager : public UIGroupManager {
public:
    static HUDUIGroupsManager& Instance();

    template <class T>
    void RegisterGroup(T* uiGroup, bool visibleOnStart = false) {
        RegisterUIGroup<T>(uiGroup, visibleOnStart);
    }
    void UnregisterHUDGroup(const IHUDUIGroup* hudGroup) { UnregisterUIGroup(hudGroup); }

    // Shows the group registered under T; then places it (anchored x, y in reference pixels) and
    // attaches it to the current screen when asked. Null when T is not registered or Show refused.
    template <class T>
    T* ShowHudUIGroup(UIGroupPropertiesPtr properties = nullptr, bool attachToCurrentScreen = false,
                      std::optional<engine::Vector3> setNewWindowPosition = std::nullopt) {
        T* group = ShowGroup<T>(std::move(properties));
        if (group == nullptr) return nullptr;
        if (setNewWindowPosition) Place(group, *setNewWindowPosition);
        if (attachToCurrentScreen) HUDScreenManager::Instance().AttachUIGroupToCurrentScreen(group);
        return group;
    }
    // Hides the group registered under T and detaches it from the current screen.
    template <class T>
    void HideHudUIGroup() {
        auto* group = dynamic_cast<IHUDUIGroup*>(GetUIGroup(typeid(T)));
        if (group == nullptr) return;
        group->Hide();
        HUDScreenManager::Instance().RemoveAttachedUIGroup(group);
    }

private:
    HUDUIGroupsManager() = default;
    static void Place(IUIGroup* group, engine::Vector3 position);
};

}  // namespace Orvex::UI::Core
