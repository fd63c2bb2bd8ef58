#pragma once

#include "engine/runtime/Math.h"
#include "engine/runtime/Subscription.h"
#include "game/ui/IWindow.h"
#include "game/ui/UIGroupManager.h"
#include "game/ui/UITransitionBuilder.h"

#include <optional>
#include <utility>
#include <vector>

namespace Orvex::UI::Core {

// Shows popup windows one at a time. Windows are registered by class; the active window is the
// one on screen; a window asked for while the active one animates out waits in a queue until that
// hide has finished; a window shown over another without closing it puts that one on a stack, and
// it comes back when the window above it is hidden. Main thread only; lives for the whole run.
// A destroyed window drops out of the registry, the queue, the stack and the active place.
class WindowsManager : public UIGroupManager {
public:
    static WindowsManager& Instance();

    template <class T>
    void RegisterWindow(T* window, bool visibleOnStart = false) {
        RegisterUIGroup<T>(window, visibleOnStart);
    }
    void RegisterWindowByRef(IWindow* window, bool visibleOnStart = false) {
        RegisterUIGroupByRef(window, visibleOnStart);
    }
    // Also forgets the window as active, stacked, queued or being hidden.
    void UnregisterWindow(const IWindow* window);

    // Shows the window registered under T with `windowProperties`. `closePreviousWindow`: the
    // active window is hidden first and T is shown once that hide has finished; otherwise the
    // active window stays and goes on the stack. `pushActiveWindowToStack`: the closed window goes
    // on the stack too. `setNewWindowPosition`: T's anchored position (x, y, reference pixels).
    // `customParentTransitionBuilder`: replaces T's main transition. False, with nothing changed,
    // for a class never registered, for T already fully on screen, or when the active window
    // refuses to hide.
    template <class T>
    bool ShowWindow(UIGroupPropertiesPtr windowProperties = nullptr, bool closePreviousWindow = true,
                    bool pushActiveWindowToStack = false,
                    std::optional<engine::Vector3> setNewWindowPosition = std::nullopt,
                    UITransitionBuilder<void>* customParentTransitionBuilder = nullptr) {
        return ShowWindowOf(typeid(T), std::move(windowProperties), closePreviousWindow,
                            pushActiveWindowToStack, setNewWindowPosition, customParentTransitionBuilder);
    }
    template <class T>
    bool HideWindow() {
        return HideWindow(dynamic_cast<IWindow*>(GetUIGroup(typeid(T))));
    }
    // Starts hiding `window`; the next queued or stacked window follows when the active one has
    // finished hiding. False (logged) for null or a window that is not visible.
    bool HideWindow(IWindow* window);
    // Hides every visible window at once and forgets the stack and the queue.
    void HideAllVisibleWindows();

    // The window on screen, or null (also while the active one is hiding).
    IWindow* ActiveWindow() const { return _activeWindow.Get(); }
    size_t StackedWindowCount() const { return _windowsStack.size(); }
    size_t QueuedWindowCount() const { return _nextWindowsToShow.size(); }

private:
    WindowsManager() = default;

    bool ShowWindowOf(const std::type_info& type, UIGroupPropertiesPtr props, bool closePreviousWindow,
                      bool pushActiveWindowToStack, std::optional<engine::Vector3> position,
                      UITransitionBuilder<void>* builder);
    static void Place(IWindow* window, std::optional<engine::Vector3> position,
                      UITransitionBuilder<void>* builder);
    void OnActiveWindowHidden();
    void ShowNextWindow();
    void PopWindowFromStack();
    void PushWindowToStack(IWindow* window);
    void StopWaitingForHide();
    void DropRemovedWindows();

    bool _needPushActiveWindowToStack = false;
    UIGroupRef<IWindow> _activeWindow;
    UIGroupRef<IWindow> _windowToHide;
    engine::Subscription _windowHiddenWait;          // OnActiveWindowHidden on _windowToHide's GroupHidden
    std::vector<UIGroupRef<IWindow>> _windowsStack;  // top = last
    std::vector<std::pair<UIGroupRef<IWindow>, UIGroupPropertiesPtr>> _nextWindowsToShow;
};

}  // namespace Orvex::UI::Core
