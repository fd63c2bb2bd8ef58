/*
 * Checks how video-offer widgets follow the availability announced by the ads provider. Tests
 * build widgets on a screen object, set their data, activate the screen and then flip availability
 * through SetVideoReady, reading back interactability, alpha, hit testing and scale. Two rules run
 * through the tests: a widget may restore just what availability itself switched off, and it must
 * stop listening once its scene is destroyed.
 */
#include "game/screens/RewardButton.h"
#include "game/screens/RewardImage.h"

#include "engine/runtime/Transform.h"
#include "game/screens/ButtonOrvex.h"
#include "tests/game/screens/ScreensFixture.h"
#include "tests/game/screens/ScriptedAds.h"

#include <gtest/gtest.h>

#include <string>

namespace Zentrik {
namespace {

// Video-offer widgets over an ads provider whose rewarded video the test makes ready or not.
class RewardElementTest : public test::ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        ads = InstallScriptedServices().ads;
    }
    // Availability as the provider announces it, a frame after the video's state changes.
    void SetVideoReady(bool ready) {
        // Setting the flag announces nothing by itself; the frames that follow let the provider
        // notice the change and the widgets react.
        ads->videoReady = ready;
        RunFrames(2);
    }
    // The button's parent is a new screen object, which the test activates through Parent() once
    // the component has its data.
    engine::Button* OfferButton(std::string name) {
        return ButtonIn(std::move(name), ScreenObject("Screen"));
    }
    static float ScaleX(const engine::Component* widget) { return widget->GetTransform()->LocalScale().x; }

    test::ScriptedAds* ads = nullptr;
};

TEST_F(RewardElementTest, ARewardButtonIsPressableAndPulsesOnlyWhileAVideoIsAvailable) {
    ads->videoReady = false;
    engine::Button* button = OfferButton("DoubleCoins");
    button->GetGameObject()->AddComponent<RewardButton>()->SetSceneData({.scaleCoef = 0.5f});
    button->GetTransform()->Parent()->GetGameObject()->SetActive(true);
    RunFrames(2);
    EXPECT_FALSE(button->Interactable());
    // A quarter second is where a running pulse would peak, so a scale of 1 here shows that none
    // is playing.
    RunSeconds(0.25);
    EXPECT_FLOAT_EQ(ScaleX(button), 1.0f);

    SetVideoReady(true);
    EXPECT_TRUE(button->Interactable());
    RunSeconds(0.25);  // up to 1 + 0.5 over 0.25 s, back over 0.25 s, and again
    EXPECT_NEAR(ScaleX(button), 1.5f, 0.05f);
    // A half second is one whole pulse, so the scale must be back at its peak; a pulse that played
    // once would now rest at 1.
    RunSeconds(0.5);
    EXPECT_NEAR(ScaleX(button), 1.5f, 0.05f);

    SetVideoReady(false);
    EXPECT_FALSE(button->Interactable());
    // The loss comes at the peak of a pulse, so the scale has to be reset and not merely left
    // where the animation stopped.
    EXPECT_FLOAT_EQ(ScaleX(button), 1.0f);
}

TEST_F(RewardElementTest, ARewardImageIsHalfFadedAndOutOfHitTestingWhileNoVideoIsAvailable) {
    ads->videoReady = false;
    engine::GameObject* screen = ScreenObject("Screen");
    auto* icon = MakeWith<engine::UIImage>("AdIcon", screen->GetTransform(), {0, 0, 90, 90});
    // With raycastControll set, the image also leaves hit testing while no video is available,
    // besides fading to half alpha.
    icon->GetGameObject()->AddComponent<RewardImage>()->SetSceneData({.raycastControll = true});
    screen->SetActive(true);
    RunFrames(2);
    EXPECT_FLOAT_EQ(icon->GetColor().a, 0.5f);
    EXPECT_FALSE(icon->RaycastTarget());

    SetVideoReady(true);
    EXPECT_FLOAT_EQ(icon->GetColor().a, 1.0f);
    EXPECT_TRUE(icon->RaycastTarget());
    RunSeconds(0.25);
    // The data sets no scaleCoef, so this peak of 1.5 relies on the component's default.
    EXPECT_NEAR(ScaleX(icon), 1.5f, 0.05f);

    SetVideoReady(false);
    EXPECT_FLOAT_EQ(icon->GetColor().a, 0.5f);
    EXPECT_FLOAT_EQ(ScaleX(icon), 1.0f);
}

TEST_F(RewardElementTest, AnAvailabilityReturnNeverSwitchesOnAButtonAScreenSwitchedOff) {
    engine::GameObject* screen = ScreenObject("Screen");
    engine::Button* plain = ButtonIn("Plain", screen);
    plain->GetGameObject()->AddComponent<RewardButton>();
    engine::GameObject* orvexObject = MakeWidget("Orvex", screen->GetTransform(), {0, 300, 200, 200});
    orvexObject->AddComponent<engine::UIImage>();
    auto* orvex = orvexObject->AddComponent<Orvex::UI::ButtonOrvex>();
    orvex->SetSceneData({.IsRewarded = true});
    screen->SetActive(true);
    RunFrames(2);
    // The cast gives both list entries the same pointer type, which the braced list needs for its
    // element type to be deduced.
    for (engine::Button* button : {plain, static_cast<engine::Button*>(orvex)}) {
        SCOPED_TRACE(button->GetGameObject()->Name());
        ASSERT_TRUE(button->Interactable());
    }

    // Both switched off by availability come back with it.
    SetVideoReady(false);
    SetVideoReady(true);
    EXPECT_TRUE(plain->Interactable());
    EXPECT_TRUE(orvex->Interactable());

    // Switched off by their screen after a press, they stay off through a drop and a return.
    plain->SetInteractable(false);
    // Availability is still true at this moment, so the later drop finds the buttons already off.
    // A widget that simply copied availability into interactability would switch them on again at
    // the return.
    orvex->SetInteractable(false);
    SetVideoReady(false);
    SetVideoReady(true);
    EXPECT_FALSE(plain->Interactable());
    EXPECT_FALSE(orvex->Interactable());
}

TEST_F(RewardElementTest, FollowersLeaveTheProviderWithTheirScene) {
    // The provider may already have listeners from the fixture, so the test compares with this
    // count and not with zero.
    const std::size_t before = ads->RVAvailabilityChanged.Count();
    engine::GameObject* screen = ScreenObject("Screen");
    ButtonIn("Offer", screen)->GetGameObject()->AddComponent<RewardButton>();
    MakeWith<engine::UIImage>("AdIcon", screen->GetTransform(), {0, 0, 90, 90})
        ->GetGameObject()
        ->AddComponent<RewardImage>();
    engine::GameObject* orvexObject = MakeWidget("Orvex", screen->GetTransform(), {0, 300, 200, 200});
    orvexObject->AddComponent<engine::UIImage>();
    orvexObject->AddComponent<Orvex::UI::ButtonOrvex>()->SetSceneData({.IsRewarded = true});
    screen->SetActive(true);
    RunFrames(1);
    // One listener each for the RewardButton, the RewardImage and the rewarded ButtonOrvex.
    EXPECT_EQ(ads->RVAvailabilityChanged.Count(), before + 3);

    engine::Object::Destroy(screen);
    RunFrames(1);
    EXPECT_EQ(ads->RVAvailabilityChanged.Count(), before);
    // Announcing a change after the destruction would call into a destroyed widget if one were
    // still subscribed.
    ads->RVAvailabilityChanged.Invoke(false);
}

}  // namespace
}  // namespace Zentrik
