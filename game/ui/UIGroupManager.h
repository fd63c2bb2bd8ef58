#pragma once

#include "engine/runtime/Object.h"
#include "game/ui/IUIGroup.h"
#include "game/ui/UIGroupRef.h"

#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace Orvex::UI::Core {

// The registry the windows manager and the HUD group manager share: at most one group per class,
// in registration order. Entries are weak: a destroyed group drops out at the next use.
class UIGroupManager {
public:
    virtual ~UIGroupManager() = default;
    UIGroupManager(const UIGroupManager&) = delete;
    UIGroupManager& operator=(const UIGroupManager&) = delete;

    // Drops every registered group whose component has been destroyed.
    void UnregisterRemovedUIObjects();

protected:
    UIGroupManager() = default;

    // Registers `group` under T and initialises it; a second group of T is ignored (a warning), and
    // so is null (an error).
    template <class T>
    void RegisterUIGroup(T* group, bool visibleOnStart = false) {
        Register(typeid(T), group, visibleOnStart);
    }
    // The same under the group's own run-time class.
    void RegisterUIGroupByRef(IUIGroup* group, bool visibleOnStart = false);
    // Removes the group's entry if it is registered; a destroy hook may call it for its own group.
    void UnregisterUIGroup(const IUIGroup* group);
    // The group registered under `type`, or null with an error logged.
    IUIGroup* GetUIGroup(const std::type_info& type);

    // Shows the group registered under T; the group when Show accepted, else null.
    template <class T>
    T* ShowGroup(UIGroupPropertiesPtr props = nullptr) {
        IUIGroup* group = GetUIGroup(typeid(T));
        if (group == nullptr) {
            LogNotRegistered(typeid(T));
            return nullptr;
        }
        return group->Show(std::move(props)) ? dynamic_cast<T*>(group) : nullptr;
    }
    // False for null, else the group's Show.
    bool ShowGroup(IUIGroup* group, UIGroupPropertiesPtr props = nullptr);
    template <class T>
    bool HideGroup() {
        return HideGroup(GetUIGroup(typeid(T)));
    }
    // False for null, else the group's Hide.
    bool HideGroup(IUIGroup* group);
    // The registered groups that are visible, in registration order.
    std::vector<IUIGroup*> GetVisibleGroups();

private:
    struct Entry {
        std::type_index type;
        UIGroupRef<IUIGroup> group;
    };

    void Register(const std::type_info& type, IUIGroup* group, bool visibleOnStart);
    static void LogNotRegistered(const std::type_info& type);

    std::vector<Entry> _controlledGroups;
};

}  // namespace Orvex::UI::Core
