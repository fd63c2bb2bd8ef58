#pragma once

#include "engine/runtime/GameObject.h"
#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/testing/WidgetFixture.h"
#include "game/ui/HUDUIGroup.h"
#include "game/ui/UIFadeTransition.h"
#include "game/ui/UIGroup.h"
#include "game/ui/WindowBase.h"

#include <string>
#include <vector>

namespace Orvex::UI::Core::test {

struct CountProps : IUIGroupProperties {
    explicit CountProps(int value = 0) : count(value) {}
    int count;
};
struct OtherProps : IUIGroupProperties {};

// Records every hook in the order it runs.
template <class Base>
class Recording : public Base {
public:
    std::vector<std::string> calls;
    void Reset() override { calls.push_back("Reset"); }

protected:
    void OnInitialize(bool visibleOnStart) override {
        Base::OnInitialize(visibleOnStart);
        calls.push_back(visibleOnStart ? "OnInitialize(true)" : "OnInitialize(false)");
    }
    void BeforeShow() override { calls.push_back("BeforeShow"); }
    void AfterShow() override { calls.push_back("AfterShow"); }
    void BeforeHide() override { calls.push_back("BeforeHide"); }
    void AfterHide() override { calls.push_back("AfterHide"); }
};

class CountGroup : public Recording<UIGroup<CountProps>> {
public:
    int count = -1;

protected:
    void SetProperties(const CountProps& props) override { count = props.count; }
};

// Small windows and HUD groups of the tests' own.
class AlertWindow : public Recording<WindowBase<>> {};
class ShopWindow : public Recording<WindowBase<>> {};
class TipWindow : public Recording<WindowBase<>> {};
class ScoreGroup : public Recording<HUDUIGroup<>> {};
class CoinsGroup : public Recording<HUDUIGroup<>> {};
class PauseGroup : public Recording<HUDUIGroup<>> {};
class BannerGroup : public Recording<HUDUIGroup<CountProps>> {
public:
    int count = -1;

protected:
    void SetProperties(const CountProps& props) override { count = props.count; }
};

// A canvas holding panels with a fade transition each; durations in seconds.
class UIFrameworkFixture : public engine::test::WidgetFixture {
protected:
    static constexpr float kShow = 0.5f;
    static constexpr float kHide = 0.25f;

    void SetUp() override {
        WidgetFixture::SetUp();
        _canvas = MakeCanvas("Canvas");
    }

    engine::Canvas* RootCanvas() const { return _canvas; }

    // A panel with a canvas group and a fade (unless `fade` is false), its group component added
    // last, as a scene adds it once the panel is built.
    template <class T>
    T* MakePanel(std::string name, bool fade = true) {
        engine::GameObject* panel = MakeWidget(std::move(name), _canvas, {0, 0, 1080, 1920});
        if (fade) {
            panel->AddComponent<engine::CanvasGroup>();
            panel->AddComponent<UIFadeTransition>();
        }
        T* group = panel->AddComponent<T>();
        group->SetGroupData({.showTransitionDuration = kShow, .hideTransitionDuration = kHide});
        return group;
    }

    // A window built inactive, so it registers itself (and starts hidden) when it comes alive.
    template <class T>
    T* MakeWindow(std::string name, engine::Button* closeButton = nullptr, bool fade = true) {
        engine::GameObject* panel = MakeWidget(std::move(name), _canvas, {0, 0, 1080, 1920});
        panel->SetActive(false);
        if (fade) {
            panel->AddComponent<engine::CanvasGroup>();
            panel->AddComponent<UIFadeTransition>();
        }
        T* window = panel->AddComponent<T>();
        window->SetGroupData({.showTransitionDuration = kShow, .hideTransitionDuration = kHide});
        window->SetWindowData({.closeButton = closeButton});
        panel->SetActive(true);
        return window;
    }

    // Enough frames for every transition of the fixture to finish.
    void Settle() { RunSeconds(1.0); }

private:
    engine::Canvas* _canvas = nullptr;
};

}  // namespace Orvex::UI::Core::test
