/*
 * Decides which popup is active and what follows when it goes. ShowWindowOf queues the requested
 * window, then either stacks the active one and shows the new one directly, or starts a hide and
 * leaves the rest to OnActiveWindowHidden. That handler shows the queue first and falls back to
 * the top of the stack when nothing is queued. References can outlive their windows, so
 * ShowWindowOf, HideWindow and PopWindowFromStack call DropRemovedWindows before relying on them.
 */
#include "game/ui/WindowsManager.h"

#include "engine/runtime/Log.h"
#include "engine/widgets/RectTransform.h"

#include <algorithm>

namespace Orvex::UI::Core {

WindowsManager& WindowsManager::Instance() {
    static WindowsManager instance;
    return instance;
}

void WindowsManager::UnregisterWindow(const IWindow* window) {
    if (window == nullptr) return;
    UnregisterUIGroup(window);
    std::erase_if(_windowsStack, [window](const UIGroupRef<IWindow>& stacked) { return stacked.Is(window); });
    std::erase_if(_nextWindowsToShow, [window](const auto& queued) { return queued.first.Is(window); });
    if (_activeWindow.Is(window)) _activeWindow = {};
    if (_windowToHide.Is(window)) {
        // Gone before its hide finished: whoever waited for it comes on now.
        const bool waited = _windowHiddenWait.IsActive();
        // The wait is cleared before going on, so OnActiveWindowHidden finds no hidden window and
        // cannot put the unregistered one on the stack.
        StopWaitingForHide();
        if (waited) OnActiveWindowHidden();
    }
}

bool WindowsManager::ShowWindowOf(const std::type_info& type, UIGroupPropertiesPtr props,
                                  bool closePreviousWindow, bool pushActiveWindowToStack,
                                  std::optional<engine::Vector3> position,
                                  UITransitionBuilder<void>* builder) {
    DropRemovedWindows();
    auto* window = dynamic_cast<IWindow*>(GetUIGroup(type));
    if (window == nullptr) return false;
    // Refused only when the window is active, visible and at rest; one still animating may be
    // asked for again.
    if (_activeWindow.Is(window) && window->Visible() && !window->TransitionsActive()) {
        engine::Log::Warning("Window " + engine::TypeNameOf(type) + " is already on the screen");
        return false;
    }
    _needPushActiveWindowToStack = !closePreviousWindow || pushActiveWindowToStack;
    // Queued before the hide starts, because OnActiveWindowHidden takes the next window from this
    // queue.
    _nextWindowsToShow.emplace_back(UIGroupRef<IWindow>(window), std::move(props));

    if (!closePreviousWindow) {
        // The active window stays visible and is stacked right here, so the flag is cleared to
        // keep a later hide from stacking it again.
        PushWindowToStack(_activeWindow.Get());
        _needPushActiveWindowToStack = false;
    } else if (IWindow* active = _activeWindow.Get()) {
        if (!HideWindow(active)) {
            _needPushActiveWindowToStack = false;
            _nextWindowsToShow.pop_back();
            return false;
        }
        Place(window, position, builder);
        return true;
    }
    Place(window, position, builder);
    ShowNextWindow();
    return true;
}

void WindowsManager::Place(IWindow* window, std::optional<engine::Vector3> position,
                           UITransitionBuilder<void>* builder) {
    // The builder goes first, so a window without a new position still gets its transition. Only x
    // and y of the position are used.
    if (builder != nullptr) window->SetOrUpdateMainTransition(*builder);
    if (!position) return;
    if (auto* component = dynamic_cast<engine::Component*>(window)) {
        engine::RectTransform::Ensure(component->GetGameObject())->SetAnchoredPosition(position->XY());
    }
}

bool WindowsManager::HideWindow(IWindow* window) {
    DropRemovedWindows();
    if (window == nullptr) {
        engine::Log::Error("Window  is not on the screen");
        return false;
    }
    const bool active = _activeWindow.Is(window);
    if (active) {
        _windowHiddenWait = window->GroupHidden().Scoped([this] { OnActiveWindowHidden(); });
    } else {
        // A window hidden from within the stack leaves it, so it does not come back when the
        // window above closes.
        std::erase_if(_windowsStack,
                      [window](const UIGroupRef<IWindow>& stacked) { return stacked.Is(window); });
    }
    const bool ok = HideGroup(window);
    if (!active) return ok;
    if (!ok) _windowHiddenWait.Reset();
    _windowToHide = _activeWindow;
    _activeWindow = {};
    return ok;
}

// Example: A is active and B is shown with both closing and pushing on. B is queued, A hides, then
// A is stacked and B shown. When B is hidden later the queue is empty, so A is popped and returns.
void WindowsManager::OnActiveWindowHidden() {
    _windowHiddenWait.Reset();
    IWindow* hidden = _windowToHide.Get();
    _windowToHide = {};
    if (_needPushActiveWindowToStack && hidden != nullptr) {
        PushWindowToStack(hidden);
        _needPushActiveWindowToStack = false;
        ShowNextWindow();
    } else if (!_nextWindowsToShow.empty()) {
        ShowNextWindow();
    } else if (!_windowsStack.empty()) {
        PopWindowFromStack();
    }
}

void WindowsManager::ShowNextWindow() {
    // Taken first: a window's show hooks may ask for the next window.
    auto queued = std::exchange(_nextWindowsToShow, {});
    // Every queued window still alive is shown in request order, and the last one shown ends up
    // active.
    for (auto& [ref, props] : queued) {
        IWindow* window = ref.Get();
        if (window == nullptr) continue;
        // Shown again before its hide finished: that hide is over.
        if (_windowToHide.Is(window)) StopWaitingForHide();
        ShowGroup(window, std::move(props));
        _activeWindow = ref;
    }
}

void WindowsManager::PopWindowFromStack() {
    DropRemovedWindows();
    if (_windowsStack.empty()) return;
    // The drop above removed dead references, so the top one yields a window that can be used
    // without a null check.
    UIGroupRef<IWindow> top = _windowsStack.back();
    _windowsStack.pop_back();
    IWindow* window = top.Get();
    // A window that was covered but not closed is still visible and only becomes active again; one
    // that was closed is shown anew.
    if (!window->Visible()) ShowGroup(window);
    _activeWindow = top;
}

void WindowsManager::PushWindowToStack(IWindow* window) {
    if (window == nullptr) return;
    if (_windowsStack.empty()) _windowsStack.reserve(3);
    _windowsStack.emplace_back(window);
}

void WindowsManager::HideAllVisibleWindows() {
    for (IUIGroup* group : GetVisibleGroups()) {
        group->Hide();
        _windowsStack.clear();
        _activeWindow = {};
        _nextWindowsToShow.clear();
    }
}

void WindowsManager::StopWaitingForHide() {
    _windowHiddenWait.Reset();
    _windowToHide = {};
}

void WindowsManager::DropRemovedWindows() {
    UnregisterRemovedUIObjects();
    std::erase_if(_windowsStack, [](const UIGroupRef<IWindow>& stacked) { return !stacked; });
    std::erase_if(_nextWindowsToShow, [](const auto& queued) { return !queued.first; });
    if (!_activeWindow) _activeWindow = {};
    // Goes on only for a reference that was set and whose window is now gone. Whether anyone
    // waited is read before StopWaitingForHide, which clears that.
    if (_windowToHide.IsNone() || _windowToHide) return;
    const bool waited = _windowHiddenWait.IsActive();
    StopWaitingForHide();
    if (waited) OnActiveWindowHidden();
}

}  // namespace Orvex::UI::Core
