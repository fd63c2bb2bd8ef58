#pragma once

#include "engine/runtime/Subscription.h"
#include "engine/widgets/Button.h"
#include "game/ui/EmptyWindowProperties.h"
#include "game/ui/IWindow.h"
#include "game/ui/UIGroup.h"
#include "game/ui/WindowsManager.h"

namespace Orvex::UI::Core {

// Base of a popup window shown with `TUIGroupProps` data; WindowBase<> takes none. Registers with
// the windows manager when it is created (so it starts hidden) and unregisters when destroyed.
// Subclasses that override Awake, OnInitialize or OnDestroy call these first.
template <class TUIGroupProps = EmptyWindowProperties>
class WindowBase : public UIGroup<TUIGroupProps>, public IWindow {
public:
    // Scene data, set before the window is created in its scene.
    struct WindowData {
        engine::Button* closeButton = nullptr;  // may be left out; when set, a press hides the window
        bool registerAutomatically = true;
    };
    void SetWindowData(const WindowData& data) { _window = data; }

    void Awake() override {
        if (_window.registerAutomatically) WindowsManager::Instance().RegisterWindowByRef(this, false);
    }
    void OnDestroy() override { WindowsManager::Instance().UnregisterWindow(this); }

protected:
    void OnInitialize(bool visibleOnStart) override {
        UIGroup<TUIGroupProps>::OnInitialize(visibleOnStart);
        if (_window.closeButton == nullptr) return;
        _closeClick =
            _window.closeButton->OnClick().Scoped([this] { WindowsManager::Instance().HideWindow(this); });
    }

private:
    WindowData _window;
    engine::Subscription _closeClick;
};

}  // namespace Orvex::UI::Core
