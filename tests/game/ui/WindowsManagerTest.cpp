/*
 * Runs the window manager against real panels from the fixture, whose fades take half a second in
 * and a quarter second out, and checks which window is visible, active, stacked or queued after a
 * request. Tests build their windows, ask the manager to show or hide them by class or by pointer,
 * then call Settle, because a hide with a fade ends only some frames later. Logged warnings and
 * errors are counted as part of the result. The manager keeps one entry per window class, so a
 * test that loops over cases destroys its windows before building the same classes again.
 */
#include "engine/widgets/Button.h"
#include "engine/widgets/UIImage.h"
#include "game/ui/WindowsManager.h"
#include "tests/game/ui/UITestGroups.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Orvex::UI::Core::test {
namespace {

// No test builds a window of this class, so the manager has no entry for it. The expected log text
// spells out the anonymous namespace because the class lives here.
class NeverRegistered : public Recording<WindowBase<>> {};

class WindowsManagerTest : public UIFrameworkFixture {
protected:
    WindowsManager& Windows() { return WindowsManager::Instance(); }
    // Being active is not the same as being visible: a window kept open under another one is
    // visible but stacked.
    bool IsActive(const IWindow* window) { return Windows().ActiveWindow() == window; }
};

TEST_F(WindowsManagerTest, FirstWindowIsShownAtOnceAndAskingAgainWhileItIsUpIsRefused) {
    AlertWindow* alert = MakeWindow<AlertWindow>("AlertWindow");
    // MakeWindow activates the panel as its last step, so by now the window has registered, been
    // initialised and switched its own object off.
    EXPECT_TRUE(alert->Initialized());
    EXPECT_FALSE(alert->GetGameObject()->ActiveSelf());

    EXPECT_TRUE(Windows().ShowWindow<AlertWindow>());
    EXPECT_TRUE(alert->Visible());
    EXPECT_TRUE(IsActive(alert));
    EXPECT_EQ(Windows().QueuedWindowCount(), 0u);
    Settle();
    EXPECT_FALSE(Windows().ShowWindow<AlertWindow>());
    EXPECT_EQ(Logged().Count(engine::LogLevel::Warning,
                             "Window Orvex::UI::Core::test::AlertWindow is already on the screen"),
              1);
}

TEST_F(WindowsManagerTest, ClosingThePreviousWindowShowsTheNextOnlyOnceTheOldOneHasFinishedHiding) {
    // Only the alert's fade varies, since its hide is the one the shop has to wait for.
    struct Case {
        const char* name;
        bool fade;  // without transitions the hide finishes at once, and must still let the next one on
    };
    for (const Case& c : {Case{"fading", true}, Case{"no transitions", false}}) {
        SCOPED_TRACE(c.name);
        AlertWindow* alert = MakeWindow<AlertWindow>("AlertWindow", nullptr, c.fade);
        ShopWindow* shop = MakeWindow<ShopWindow>("ShopWindow");
        ASSERT_TRUE(Windows().ShowWindow<AlertWindow>());
        Settle();

        // With the default arguments the previous window is closed and not stacked. Visible turns
        // false as soon as its hide begins, and the shop is still queued right after the call,
        // even when the alert has no transition to play.
        EXPECT_TRUE(Windows().ShowWindow<ShopWindow>());
        EXPECT_FALSE(alert->Visible());
        EXPECT_FALSE(shop->Visible());
        EXPECT_EQ(Windows().QueuedWindowCount(), 1u);
        Settle();
        EXPECT_FALSE(alert->GetGameObject()->ActiveSelf());
        EXPECT_TRUE(shop->Visible());
        EXPECT_TRUE(IsActive(shop));
        EXPECT_EQ(Windows().StackedWindowCount(), 0u);
        // Without this the next round's windows would be second ones of their classes, and the
        // manager would ignore them.
        engine::Object::DestroyImmediate(alert->GetGameObject());
        engine::Object::DestroyImmediate(shop->GetGameObject());
    }
}

TEST_F(WindowsManagerTest, StackedWindowComesBackWhenTheWindowAboveItIsHidden) {
    struct Case {
        const char* name;
        bool closePrevious;
        bool push;
        bool staysUpBelow;  // the stacked window stays on screen under the new one
    };
    // A previous window that is kept open goes onto the stack even though push is false. One that
    // is closed goes there only when push is true, so both cases end with one stacked window.
    for (const Case& c :
         {Case{"kept open", false, false, true}, Case{"closed, then pushed", true, true, false}}) {
        SCOPED_TRACE(c.name);
        AlertWindow* alert = MakeWindow<AlertWindow>("AlertWindow");
        ShopWindow* shop = MakeWindow<ShopWindow>("ShopWindow");
        Windows().ShowWindow<AlertWindow>();
        Settle();

        ASSERT_TRUE(Windows().ShowWindow<ShopWindow>(nullptr, c.closePrevious, c.push));
        Settle();
        EXPECT_TRUE(shop->Visible());
        EXPECT_TRUE(IsActive(shop));
        EXPECT_EQ(alert->Visible(), c.staysUpBelow);
        EXPECT_EQ(Windows().StackedWindowCount(), 1u);

        // Hiding the top window takes the alert off the stack. In the first case it is still on
        // screen and only becomes active again; in the second it must also be shown anew.
        ASSERT_TRUE(Windows().HideWindow(shop));
        Settle();
        EXPECT_FALSE(shop->Visible());
        EXPECT_TRUE(alert->Visible());
        EXPECT_TRUE(IsActive(alert));
        EXPECT_EQ(Windows().StackedWindowCount(), 0u);
        engine::Object::DestroyImmediate(alert->GetGameObject());
        engine::Object::DestroyImmediate(shop->GetGameObject());
    }
}

TEST_F(WindowsManagerTest, WindowShownAgainDuringItsHideIsActiveAtOnceAndItsOldHideIsForgotten) {
    AlertWindow* alert = MakeWindow<AlertWindow>("AlertWindow");
    ShopWindow* shop = MakeWindow<ShopWindow>("ShopWindow");
    Windows().ShowWindow<AlertWindow>();
    Windows().ShowWindow<ShopWindow>(nullptr, false);
    Settle();
    ASSERT_TRUE(Windows().HideWindow(shop));
    // Half of 0.25 seconds is 0.125, so the shop is still fading out when it is asked for again.
    RunSeconds(kHide * 0.5);

    ASSERT_TRUE(Windows().ShowWindow<ShopWindow>(nullptr, false));
    EXPECT_TRUE(shop->Visible());
    EXPECT_TRUE(IsActive(shop));
    Settle();
    EXPECT_TRUE(IsActive(shop)) << "the aborted hide brings back nothing from the stack";
    EXPECT_TRUE(shop->GetGameObject()->ActiveSelf());

    // Shows that the alert stayed on the stack through the aborted hide: this complete hide must
    // still find it there.
    Windows().HideWindow(shop);
    Settle();
    EXPECT_TRUE(IsActive(alert));
}

TEST_F(WindowsManagerTest, SecondWindowOfAClassIsIgnoredAndNeverInitialised) {
    AlertWindow* first = MakeWindow<AlertWindow>("AlertWindow");
    AlertWindow* second = MakeWindow<AlertWindow>("SecondAlert");
    EXPECT_TRUE(first->Initialized());
    EXPECT_FALSE(second->Initialized());
    EXPECT_EQ(Logged().Count(engine::LogLevel::Warning,
                             "UIGroup object Orvex::UI::Core::test::AlertWindowwas already registered"),
              1);
    // Windows are asked for by class, so the request can only reach the one that registered first.
    Windows().ShowWindow<AlertWindow>();
    EXPECT_TRUE(first->Visible());
    EXPECT_FALSE(second->Visible());
}

TEST_F(WindowsManagerTest, BadRequestsAreLoggedAndChangeNothing) {
    AlertWindow* alert = MakeWindow<AlertWindow>("AlertWindow");
    Windows().ShowWindow<AlertWindow>();
    Settle();

    EXPECT_FALSE(Windows().ShowWindow<NeverRegistered>(nullptr, false, true));
    EXPECT_EQ(Logged().Count(engine::LogLevel::Error,
                             "Orvex::UI::Core::test::(anonymous namespace)::NeverRegistered "
                             "was not registered"),
              1);
    // A null window has no name to print, which is why the expected message has two spaces in a
    // row.
    EXPECT_FALSE(Windows().HideWindow(nullptr));
    EXPECT_EQ(Logged().Count(engine::LogLevel::Error, "Window  is not on the screen"), 1);
    Settle();
    EXPECT_TRUE(alert->Visible());
    EXPECT_TRUE(IsActive(alert));
    EXPECT_EQ(Windows().StackedWindowCount(), 0u);
    EXPECT_EQ(Windows().QueuedWindowCount(), 0u);

    // The push flag was not left set: a later close does not stack the alert.
    ShopWindow* shop = MakeWindow<ShopWindow>("ShopWindow");
    Windows().ShowWindow<ShopWindow>();
    Settle();
    EXPECT_TRUE(IsActive(shop));
    EXPECT_EQ(Windows().StackedWindowCount(), 0u);
}

TEST_F(WindowsManagerTest, DestroyedWindowsLeaveNoEntryBehindAndAQueuedWindowStillComesOn) {
    AlertWindow* alert = MakeWindow<AlertWindow>("AlertWindow");
    ShopWindow* shop = MakeWindow<ShopWindow>("ShopWindow");
    TipWindow* tip = MakeWindow<TipWindow>("TipWindow");
    Windows().ShowWindow<AlertWindow>();
    // Keeping the alert open puts it on the stack, so the next step destroys a window that is
    // stacked rather than active.
    Windows().ShowWindow<ShopWindow>(nullptr, false);
    Settle();
    ASSERT_EQ(Windows().StackedWindowCount(), 1u);

    engine::Object::Destroy(alert->GetGameObject());
    RunFrames(1);
    EXPECT_EQ(Windows().StackedWindowCount(), 0u);

    Windows().ShowWindow<TipWindow>();
    EXPECT_EQ(Windows().QueuedWindowCount(), 1u);
    // The shop is destroyed in the middle of its hide, so that hide can never finish. The queued
    // tip must come on all the same instead of waiting for it.
    engine::Object::Destroy(shop->GetGameObject());
    RunFrames(1);
    EXPECT_TRUE(tip->Visible());
    EXPECT_TRUE(IsActive(tip));
    EXPECT_FALSE(Windows().ShowWindow<AlertWindow>());

    engine::Object::Destroy(tip->GetGameObject());
    RunFrames(1);
    EXPECT_EQ(Windows().ActiveWindow(), nullptr);
}

TEST_F(WindowsManagerTest, CloseButtonHidesItsWindowAndHideAllForgetsTheStack) {
    // The button hangs on the root canvas, outside the alert's panel; only the window data passed
    // by MakeWindow ties the two together.
    engine::GameObject* closeObject = MakeWidget("CloseButton", RootCanvas(), {900, 0, 180, 180});
    closeObject->AddComponent<engine::UIImage>();
    auto* close = closeObject->AddComponent<engine::Button>();
    AlertWindow* alert = MakeWindow<AlertWindow>("AlertWindow", close);
    ShopWindow* shop = MakeWindow<ShopWindow>("ShopWindow");
    Windows().ShowWindow<AlertWindow>();
    Settle();
    close->OnClick().Invoke();
    Settle();
    EXPECT_FALSE(alert->Visible());
    EXPECT_EQ(Windows().ActiveWindow(), nullptr);

    Windows().ShowWindow<AlertWindow>();
    Windows().ShowWindow<ShopWindow>(nullptr, false);
    Settle();
    // The alert is stacked under the shop here. If its entry outlived this call, the end of the
    // shop's hide would bring the alert back.
    Windows().HideAllVisibleWindows();
    Settle();
    EXPECT_FALSE(alert->Visible());
    EXPECT_FALSE(shop->Visible());
    EXPECT_EQ(Windows().StackedWindowCount(), 0u);
    EXPECT_EQ(Windows().ActiveWindow(), nullptr);
}

}  // namespace
}  // namespace Orvex::UI::Core::test
