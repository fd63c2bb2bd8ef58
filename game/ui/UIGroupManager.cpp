/*
 * Keeps a list of UI groups keyed by run-time type and passes show and hide requests on to them.
 * Registration first drops entries whose group is gone, then refuses a type already listed, stores
 * a weak entry and initialises the group. Lookups by type prune in the same way before they
 * search. Visibility is asked of the groups afresh, so no shown state is kept here.
 */
#include "game/ui/UIGroupManager.h"

#include "engine/runtime/Log.h"

#include <algorithm>

namespace Orvex::UI::Core {

void UIGroupManager::UnregisterRemovedUIObjects() {
    std::erase_if(_controlledGroups, [](const Entry& entry) { return !entry.group; });
}

void UIGroupManager::Register(const std::type_info& type, IUIGroup* group, bool visibleOnStart) {
    // Without this pruning the entry of a destroyed group would still hold its type and block a
    // new instance.
    UnregisterRemovedUIObjects();
    const std::type_index key(type);
    if (std::ranges::any_of(_controlledGroups, [&](const Entry& entry) { return entry.type == key; })) {
        engine::Log::Warning("UIGroup object " + engine::TypeNameOf(type) + "was already registered");
        return;
    }
    if (group == nullptr) {
        engine::Log::Error("Won't register null object");
        return;
    }
    _controlledGroups.push_back({key, UIGroupRef<IUIGroup>(group)});
    // The entry is in the list before Initialize runs, so a lookup made during the group's own
    // initialisation already finds it.
    group->Initialize(visibleOnStart);
}

void UIGroupManager::RegisterUIGroupByRef(IUIGroup* group, bool visibleOnStart) {
    if (group == nullptr) {
        engine::Log::Error("Won't register null object");
        return;
    }
    // typeid of the dereferenced pointer gives the most derived class, which is why null has to be
    // turned away first.
    Register(typeid(*group), group, visibleOnStart);
}

void UIGroupManager::UnregisterUIGroup(const IUIGroup* group) {
    if (group == nullptr) return;
    std::erase_if(_controlledGroups, [group](const Entry& entry) { return entry.group.Is(group); });
}

IUIGroup* UIGroupManager::GetUIGroup(const std::type_info& type) {
    UnregisterRemovedUIObjects();
    const std::type_index key(type);
    for (const Entry& entry : _controlledGroups) {
        if (entry.type == key) return entry.group.Get();
    }
    engine::Log::Error(engine::TypeNameOf(type) + " was not registered");
    return nullptr;
}

void UIGroupManager::LogNotRegistered(const std::type_info& type) {
    engine::Log::Error("UIGroup object " + engine::TypeNameOf(type) + " was not registered");
}

bool UIGroupManager::ShowGroup(IUIGroup* group, UIGroupPropertiesPtr props) {
    return group != nullptr && group->Show(std::move(props));
}

bool UIGroupManager::HideGroup(IUIGroup* group) {
    return group != nullptr && group->Hide();
}

std::vector<IUIGroup*> UIGroupManager::GetVisibleGroups() {
    std::vector<IUIGroup*> visible;
    for (const Entry& entry : _controlledGroups) {
        IUIGroup* group = entry.group.Get();
        if (group != nullptr && group->Visible()) visible.push_back(group);
    }
    return visible;
}

}  // namespace Orvex::UI::Core
