/*
 * Checks that the no-internet popup opens, closes and reports reconnection as the connectivity
 * verdict changes. Build makes a hidden popup hierarchy and starts a real checker; the tests then
 * change the network mode and run simulated time. The popup's state is read from its canvas, its
 * panel and its scale, and a counter records each Reconnect signal.
 */
#include "engine/runtime/GameObject.h"
#include "engine/runtime/SceneManager.h"
#include "engine/runtime/Transform.h"
#include "engine/runtime/testing/AssertCapture.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Canvas.h"
#include "game/services/InternetChecker.h"
#include "game/services/InternetConnectionPopup.h"
#include "platform/Network.h"
#include "tests/game/services/ServicesFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace Orvex {
namespace {

// The popup's objects as a scene would give them, hidden, and a connectivity checker to drive it.
class InternetConnectionPopupTest : public test::ServicesFixture {
protected:
    void Build(platform::NetworkMode network) {
        platform::Network::SetMode(network);
        // The checker starts before the popup is made, so the popup also has to open for a loss
        // that began before it existed.
        SpawnWith<InternetChecker>("InternetChecker")->Init();
        engine::GameObject* root = Spawn("InternetConnectionPopup");
        _canvas = root->AddComponent<engine::Canvas>();
        _canvas->SetEnabled(false);
        _panel = Spawn("Panel", root->GetTransform());
        _panel->SetActive(false);
        _popup = Spawn("Popup", _panel->GetTransform())->GetTransform();
        // Zero is the hidden scale: the scale-in starts from it, and closing or dismissing must
        // bring it back.
        _popup->SetLocalScale({0.0f, 0.0f, 0.0f});
        _component = root->AddComponent<InternetConnectionPopup>();
        auto* back = Spawn("Back", _popup)->AddComponent<engine::Button>();
        _component->SetSceneData({.canvas = _canvas, .panel = _panel, .popup = _popup, .back = back});
        // The subscription is a member so that it lasts for the whole test and `_reconnects` sees
        // later signals too.
        _reconnect = _component->Reconnect.Scoped([this] { ++_reconnects; });
    }

    // Runs `seconds` and returns the largest popup scale seen.
    float RunWatchingScale(double seconds) {
        float largest = 0.0f;
        // Steps one frame at a time, because a peak between two longer runs would be missed; 1.2 s
        // is about 72 frames.
        for (double t = 0.0; t < seconds; t += 1.0 / 60.0) {
            RunFrames(1);
            largest = std::max(largest, _popup->LocalScale().x);
        }
        return largest;
    }

    // Both are needed for the popup to be visible: an enabled canvas with an inactive panel shows
    // nothing.
    bool Shown() const { return _canvas->Enabled() && _panel->ActiveSelf(); }

    engine::Canvas* _canvas = nullptr;
    engine::GameObject* _panel = nullptr;
    engine::Transform* _popup = nullptr;
    InternetConnectionPopup* _component = nullptr;
    engine::Subscription _reconnect;
    int _reconnects = 0;
};

TEST_F(InternetConnectionPopupTest, EveryMissingPartIsCaughtWhenTheDataIsSet) {
    // Must exist before the call, so that the failed contracts are collected. All four names are
    // expected, so the first missing part must not end the checks.
    const engine::test::AssertCapture contracts;
    SpawnWith<InternetConnectionPopup>("InternetConnectionPopup")->SetSceneData({});
    EXPECT_EQ(contracts.Failed(),
              (std::vector<std::string>{"data.canvas", "data.panel", "data.popup", "data.back"}));
}

TEST_F(InternetConnectionPopupTest, NoInternetOpensItWithAnOvershootingScaleIn) {
    Build(platform::NetworkMode::Offline);
    RunFrames(2);
    EXPECT_TRUE(Shown());
    EXPECT_TRUE(_component->IsOpened());
    // The popup moves itself to the persistent scene, so a scene change does not take it away.
    EXPECT_EQ(engine::SceneManager::PersistentScene(), _component->GetGameObject()->GetScene());
    const float largest = RunWatchingScale(1.2);
    EXPECT_GT(largest, 1.02f);  // out-back passes its end before settling
    EXPECT_FLOAT_EQ(_popup->LocalScale().x, 1.0f);
    EXPECT_EQ(_reconnects, 0);
}

TEST_F(InternetConnectionPopupTest, ReturningInternetClosesItAndReconnectsOnce) {
    Build(platform::NetworkMode::Offline);
    RunSeconds(1.5);
    ASSERT_TRUE(_component->IsOpened());
    platform::Network::SetMode(platform::NetworkMode::Online);
    RunSeconds(2.0);  // the checker's next verdict comes after its 2 s pause
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(_component->IsOpened());
    EXPECT_EQ(_popup->LocalScale().x, 0.0f);
    EXPECT_EQ(_reconnects, 1);
    // Later checks repeat the verdict of true, which must not signal another reconnect.
    RunSeconds(5.0);
    EXPECT_EQ(_reconnects, 1);
}

TEST_F(InternetConnectionPopupTest, InternetBackDuringTheScaleInLeavesItClosed) {
    Build(platform::NetworkMode::Offline);
    // At 0.3 s the scale-in is still running.
    RunSeconds(0.3);
    platform::Network::SetMode(platform::NetworkMode::Online);
    InternetChecker::Reset();  // the verdict turns at once
    RunSeconds(0.2);
    EXPECT_FALSE(_component->IsOpened());
    EXPECT_EQ(_reconnects, 1);
    // Watched for 2 s because a scale-in that was not stopped would raise the scale again after
    // the close.
    EXPECT_EQ(RunWatchingScale(2.0), 0.0f);
}

TEST_F(InternetConnectionPopupTest, ADismissalHoldsUntilTheInternetHasComeBackAndGoneAgain) {
    Build(platform::NetworkMode::Offline);
    RunSeconds(1.5);
    _component->Dismiss();
    // Longer than the checker's pause, so it looks again while still offline, and that must not
    // reopen the popup.
    RunSeconds(3.0);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(_popup->LocalScale().x, 0.0f);
    EXPECT_TRUE(_component->IsDismissed());

    platform::Network::SetMode(platform::NetworkMode::Online);
    RunSeconds(2.0);
    // The return of the internet clears the dismissal, which is why the next loss can open the
    // popup again.
    EXPECT_FALSE(_component->IsDismissed());
    EXPECT_EQ(_reconnects, 1);  // it was shown during this loss

    platform::Network::SetMode(platform::NetworkMode::Offline);
    RunSeconds(2.5);
    EXPECT_TRUE(Shown());
    EXPECT_TRUE(_component->IsOpened());
}

TEST_F(InternetConnectionPopupTest, WithInternetItNeverShows) {
    Build(platform::NetworkMode::Online);
    RunSeconds(5.0);
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(_component->IsOpened());
    // Reconnect needs a loss first; being online from the start is not a reconnection.
    EXPECT_EQ(_reconnects, 0);
}

}  // namespace
}  // namespace Orvex
