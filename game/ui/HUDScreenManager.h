#pragma once

#include "engine/runtime/Object.h"
#include "game/ui/HUDScreenBase.h"
#include "game/ui/UIGroupRef.h"

#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace Orvex::UI::Core {

// Keeps the HUD screens by class and shows one at a time: switching shows the new screen's groups
// and hides the old screen's groups that the new one does not share. Groups attached to the current
// screen go away with it. Main thread only; lives for the whole run. A screen whose groups are all
// destroyed drops out at the next use.
class HUDScreenManager {
public:
    using ScreenPtr = std::shared_ptr<HUDScreenBase<>>;

    static HUDScreenManager& Instance();
    HUDScreenManager(const HUDScreenManager&) = delete;
    HUDScreenManager& operator=(const HUDScreenManager&) = delete;

    // Registers `hudScreen` under T and initialises its groups (visible and active when
    // `visibleOnStart`). False, with an error and nothing changed, for null or a T already registered.
    template <class T>
    bool RegisterHUDScreen(ScreenPtr hudScreen, bool visibleOnStart = false) {
        return Register(typeid(T), std::move(hudScreen), visibleOnStart);
    }
    // Registers each screen under its own class, not visible.
    void RegisterHUDScreens(const std::vector<ScreenPtr>& screensToRegister);

    // Makes the screen registered under T the active one; null (logged) when T is not registered.
    template <class T>
    T* ShowScreen() {
        HUDScreenBase<>* screen = Find(typeid(T));
        if (screen == nullptr) return nullptr;
        SwitchTo(screen);
        return dynamic_cast<T*>(screen);
    }
    // Hides T's screen when it is the active one (null), else shows it.
    template <class T>
    T* ToggleScreen() {
        HUDScreenBase<>* screen = Find(typeid(T));
        if (screen == nullptr) return nullptr;
        if (screen == _activeScreen) {
            HideActiveScreen();
            return nullptr;
        }
        SwitchTo(screen);
        return dynamic_cast<T*>(screen);
    }
    // Hides the active screen's visible groups and the attached ones; then no screen is active.
    void HideActiveScreen();
    // Attaches a group to the active screen so it is hidden with it; nothing without one.
    void AttachUIGroupToCurrentScreen(IHUDUIGroup* uiGroup);
    void RemoveAttachedUIGroup(const IHUDUIGroup* uiGroup);
    // Drops the screens whose groups are all destroyed, and destroyed attached groups.
    void UnregisterRemovedScreens();

    HUDScreenBase<>* ActiveScreen() const { return _activeScreen; }
    std::vector<IHUDUIGroup*> AttachedUIGroups() const;

private:
    struct Entry {
        std::type_index type;
        ScreenPtr screen;
    };

    HUDScreenManager() = default;
    bool Register(const std::type_info& type, ScreenPtr screen, bool visibleOnStart);
    HUDScreenBase<>* Find(const std::type_info& type);
    void SwitchTo(HUDScreenBase<>* screen);

    std::vector<Entry> _registeredScreens;
    HUDScreenBase<>* _activeScreen = nullptr;  // one of the registered screens, or null
    std::vector<UIGroupRef<IHUDUIGroup>> _currentAttachedUIGroups;
};

}  // namespace Orvex::UI::Core
