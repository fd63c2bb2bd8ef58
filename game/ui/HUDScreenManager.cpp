/*
 * Keeps one entry per screen class and tracks which screen is active. Public calls look a screen
 * up through Find and pass it to SwitchTo, which compares the groups of the old and new screens.
 * The entries own the screens by shared pointer, while the active screen is a raw pointer into
 * them, so whatever removes an entry must also clear that pointer. Register and Find both purge
 * dead screens first, so neither works on a screen whose groups are gone.
 */
#include "game/ui/HUDScreenManager.h"

#include "engine/runtime/Log.h"

#include <algorithm>

namespace Orvex::UI::Core {

HUDScreenManager& HUDScreenManager::Instance() {
    static HUDScreenManager instance;
    return instance;
}

bool HUDScreenManager::Register(const std::type_info& type, ScreenPtr screen, bool visibleOnStart) {
    // Purging first lets a class be registered again once the groups of its earlier screen are
    // destroyed; otherwise the stale entry would count as a duplicate.
    UnregisterRemovedScreens();
    const std::string name = engine::TypeNameOf(type);
    if (screen == nullptr) {
        engine::Log::Error("Won't register null screen " + name);
        return false;
    }
    const std::type_index key(type);
    if (std::ranges::any_of(_registeredScreens, [&](const Entry& entry) { return entry.type == key; })) {
        engine::Log::Error("Screen " + name + " is already registered");
        return false;
    }
    // The raw pointer is taken before the shared pointer is moved into the list, because the
    // parameter is null afterwards.
    HUDScreenBase<>* added = screen.get();
    _registeredScreens.push_back({key, std::move(screen)});
    if (visibleOnStart) _activeScreen = added;
    for (IHUDUIGroup* group : added->UIGroups()) group->Initialize(visibleOnStart);
    return true;
}

void HUDScreenManager::RegisterHUDScreens(const std::vector<ScreenPtr>& screensToRegister) {
    for (const ScreenPtr& screen : screensToRegister) {
        if (screen == nullptr) {
            engine::Log::Error("Won't register null screen");
            continue;
        }
        // typeid on a dereferenced polymorphic object gives its run-time class, so each screen is
        // stored under its own class rather than under HUDScreenBase<>, where the second one would
        // be refused as a duplicate.
        const HUDScreenBase<>& own = *screen;
        Register(typeid(own), screen, false);
    }
}

HUDScreenBase<>* HUDScreenManager::Find(const std::type_info& type) {
    UnregisterRemovedScreens();
    const std::type_index key(type);
    for (const Entry& entry : _registeredScreens) {
        if (entry.type == key) return entry.screen.get();
    }
    engine::Log::Error("Screen " + engine::TypeNameOf(type) + " was not registered");
    return nullptr;
}

// Groups present in both screens stay up without a hide and show in between. Going from a screen
// with groups A and B to one with B and C shows C, leaves B alone and hides A. Switching to the
// screen that is already active only shows those of its groups that are not visible.
void HUDScreenManager::SwitchTo(HUDScreenBase<>* screen) {
    for (IHUDUIGroup* group : screen->UIGroups()) {
        if (!group->Visible()) group->Show(nullptr);
    }
    if (_activeScreen != nullptr) {
        for (IHUDUIGroup* group : _activeScreen->UIGroups()) {
            if (group->Visible() && !screen->Contains(group)) group->Hide();
        }
    }
    _currentAttachedUIGroups.clear();
    _activeScreen = screen;
}

void HUDScreenManager::HideActiveScreen() {
    if (_activeScreen != nullptr) {
        for (IHUDUIGroup* group : _activeScreen->UIGroups()) {
            if (group->Visible()) group->Hide();
        }
        _activeScreen = nullptr;
    }
    // A group that is both in the screen and attached is hidden only once, since the first loop
    // has already made it not visible.
    for (IHUDUIGroup* group : AttachedUIGroups()) {
        if (group->Visible()) group->Hide();
    }
    _currentAttachedUIGroups.clear();
}

void HUDScreenManager::AttachUIGroupToCurrentScreen(IHUDUIGroup* uiGroup) {
    if (_activeScreen == nullptr || uiGroup == nullptr) return;
    _currentAttachedUIGroups.emplace_back(uiGroup);
}

void HUDScreenManager::RemoveAttachedUIGroup(const IHUDUIGroup* uiGroup) {
    std::erase_if(_currentAttachedUIGroups,
                  [uiGroup](const UIGroupRef<IHUDUIGroup>& attached) { return attached.Is(uiGroup); });
}

void HUDScreenManager::UnregisterRemovedScreens() {
    std::erase_if(_registeredScreens, [this](const Entry& entry) {
        if (!entry.screen->AllGroupsRemoved()) return false;
        // The active pointer is cleared before the entry is erased, because erasing may release
        // the last owner and leave the pointer dangling. A screen built with an empty group list
        // also counts as removed, so it is dropped at the next purge.
        if (_activeScreen == entry.screen.get()) {
            // The attached groups belonged to the screen that went.
            _activeScreen = nullptr;
            _currentAttachedUIGroups.clear();
        }
        return true;
    });
    std::erase_if(_currentAttachedUIGroups,
                  [](const UIGroupRef<IHUDUIGroup>& attached) { return !attached; });
}

std::vector<IHUDUIGroup*> HUDScreenManager::AttachedUIGroups() const {
    std::vector<IHUDUIGroup*> live;
    for (const UIGroupRef<IHUDUIGroup>& attached : _currentAttachedUIGroups) {
        if (IHUDUIGroup* alive = attached.Get()) live.push_back(alive);
    }
    return live;
}

}  // namespace Orvex::UI::Core
