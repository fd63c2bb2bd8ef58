/*
 * Drives a button through the fixture's simulated presses and through direct calls, then reads the
 * results back from the widgets: the caption's position, the colours, the scale and the haptics
 * played. SetUp builds one button with a caption and an icon as children. The tests then hand it
 * scene data for the feature under test, so settings come before input. Time-based effects are
 * advanced with RunFrames or RunSeconds, and the rewarded case adds a service provider with
 * scripted ads whose availability events the test fires itself.
 */
#include "game/screens/ButtonOrvex.h"

#include "engine/runtime/testing/AssertCapture.h"
#include "game/services/AdsProvider.h"
#include "game/services/ServiceProvider.h"
#include "platform/Haptics.h"
#include "tests/game/screens/ScreensFixture.h"
#include "tests/game/screens/ScriptedAds.h"

#include <gtest/gtest.h>

#include <vector>

namespace Orvex::UI {
namespace {

using Zentrik::RectOffsetObject;

class ButtonOrvexTest : public Zentrik::test::ScreensFixture {
protected:
    static constexpr engine::Rect kArea{100.0f, 100.0f, 300.0f, 200.0f};

    void SetUp() override {
        ScreensFixture::SetUp();
        // The haptics record is static, so it is cleared before a test and again in TearDown;
        // otherwise plays from one test would count in the next.
        platform::Haptics::Reset();
        platform::Haptics::Start();
        engine::GameObject* object = MakeWidget("Button", canvas, kArea);
        object->AddComponent<engine::UIImage>();
        button = object->AddComponent<ButtonOrvex>();
        caption = MakeWith<engine::Text>("Caption", object->GetTransform(), {0, 0, 300, 100});
        caption->SetColor({1.0f, 0.0f, 0.0f, 1.0f});
        // The icon's alpha of 0.8 differs from the caption's 1.0, so a restore that wrote one
        // fixed alpha to both would be noticed.
        icon = MakeWith<engine::UIImage>("Icon", object->GetTransform(), {0, 100, 100, 100});
        icon->SetColor({1.0f, 1.0f, 1.0f, 0.8f});
    }
    void TearDown() override {
        platform::Haptics::Reset();
        ScreensFixture::TearDown();
    }
    // The offset applies to the widget's RectTransform, so the entry takes that component and not
    // the graphic itself.
    static RectOffsetObject Offset(engine::Graphic* widget, engine::Vector2 offset) {
        RectOffsetObject entry;
        entry.Object = widget->GetGameObject()->GetComponent<engine::RectTransform>();
        entry.Offset = offset;
        return entry;
    }
    engine::Vector2 Centre() const { return {kArea.x + kArea.width / 2, kArea.y + kArea.height / 2}; }
    float CaptionY() const {
        return caption->GetGameObject()->GetComponent<engine::RectTransform>()->AnchoredPosition().y;
    }
    float ScaleX() const { return button->GetTransform()->LocalScale().x; }

    ButtonOrvex* button = nullptr;
    engine::Text* caption = nullptr;
    engine::UIImage* icon = nullptr;
};

// The offset is added to the resting position: {0, -10} lowers the caption by 10 while held. The
// later tap without vibration still clicks, so the count ends at 2, while the haptics stay at the
// single light impact of the first press.
TEST_F(ButtonOrvexTest, APressShiftsTheOffsetWidgetsWithALightHapticAndTheReleaseBringsThemBack) {
    button->SetSceneData({.OffsetObjects = {Offset(caption, {0, -10})}});
    int clicks = 0;
    button->OnClick().Subscribe([&clicks] { ++clicks; });
    const float rest = CaptionY();
    Press(Centre());
    EXPECT_FLOAT_EQ(CaptionY(), rest - 10.0f);
    EXPECT_EQ(platform::Haptics::Played(), std::vector{platform::HapticType::LightImpact});
    Release(Centre());
    EXPECT_FLOAT_EQ(CaptionY(), rest);
    EXPECT_EQ(clicks, 1);

    // Without vibration, and not at all while it cannot be pressed.
    button->SetSceneData({.OffsetObjects = {Offset(caption, {0, -10})}, .EnableVibration = false});
    Tap(Centre());
    button->SetInteractable(false);
    Press(Centre());
    EXPECT_FLOAT_EQ(CaptionY(), rest);
    Release(Centre());
    EXPECT_EQ(platform::Haptics::Played().size(), 1u);
    EXPECT_EQ(clicks, 2);
}

// Half alpha replaces the child's alpha and is not multiplied into it: the icon goes from 0.8 to
// 0.5, not 0.4. Becoming interactable again must bring back 0.8, so the original colour has to be
// remembered.
TEST_F(ButtonOrvexTest, ListedChildrenKeepTheirOwnColoursAtHalfAlphaWhileTheButtonCannotBePressed) {
    button->SetSceneData({.UseChildrenForTransition = true,
                          .TransitionAffectedObjects = {caption->GetGameObject(), icon->GetGameObject()}});
    std::vector<bool> changes;
    button->InteractableChanged.Subscribe([&changes](bool interactable) { changes.push_back(interactable); });
    button->SetInteractable(false);
    RunFrames(1);
    EXPECT_EQ(caption->GetColor(), (engine::Color{1.0f, 0.0f, 0.0f, 0.5f}));
    EXPECT_EQ(icon->GetColor(), (engine::Color{1.0f, 1.0f, 1.0f, 0.5f}));
    button->SetInteractable(true);
    RunFrames(1);
    EXPECT_EQ(caption->GetColor(), (engine::Color{1.0f, 0.0f, 0.0f, 1.0f}));
    EXPECT_EQ(icon->GetColor(), (engine::Color{1.0f, 1.0f, 1.0f, 0.8f}));
    ASSERT_FALSE(changes.empty());
    EXPECT_TRUE(changes.back());
}

// ScaleOffset is added to the start scale, so 0.5 peaks at 1.5.
TEST_F(ButtonOrvexTest, WhileAVideoIsAvailableItPulsesInBurstsAndStopsAtItsStartScaleWhenItIsGone) {
    button->SetSceneData({.ScaleOffset = 0.5f,
                          .ScaleIterations = 2,
                          .ScaleDuration = 0.5f,
                          .DelayBetweenScaleIterations = 1.0f});
    button->OnAvailabilityChanged(true);
    EXPECT_TRUE(button->Interactable());
    // A burst every 3 s: 1 s pause, then two pulses of 0.5 s up and 0.5 s down.
    const struct {
        double at;
        float scale;
    } looks[] = {{0.9, 1.0f}, {1.5, 1.5f}, {2.0, 1.0f}, {2.5, 1.5f}, {3.0, 1.0f}, {3.9, 1.0f}, {4.5, 1.5f}};
    double now = 0.0;
    for (const auto& look : looks) {
        // The marks are absolute times, so the run covers just the gap since the last one. The
        // mark at 4.5 s is the first peak of the second burst: 3 s of period, 1 s of pause and 0.5
        // s up.
        RunSeconds(look.at - now);
        now = look.at;
        EXPECT_NEAR(ScaleX(), look.scale, 0.03f) << look.at << " s";
    }
    button->OnAvailabilityChanged(false);
    EXPECT_FALSE(button->Interactable());
    EXPECT_FLOAT_EQ(ScaleX(), 1.0f);
    // Two seconds would reach into another burst, so an unchanged scale shows the pulsing ended
    // and was not merely reset.
    RunSeconds(2.0);
    EXPECT_FLOAT_EQ(ScaleX(), 1.0f);
}

// The ads component outlives the button here, which is why the button has to unsubscribe when it
// is destroyed.
TEST_F(ButtonOrvexTest, ARewardedButtonFollowsTheProviderAndLeavesItWhenDestroyed) {
    engine::GameObject* services = Spawn("Services");
    auto* ads = services->AddComponent<Zentrik::test::ScriptedAds>();
    ads->Init();
    ServiceProvider::SceneData data;
    data.ads = ads;
    data.utilizePreloaderScene = false;
    Spawn("ServiceProvider")->AddComponent<ServiceProvider>(data);
    button->SetSceneData({.IsRewarded = true, .EnableScale = false});
    RunFrames(1);
    ads->RVAvailabilityChanged.Invoke(false);
    EXPECT_FALSE(button->Interactable());
    ads->RVAvailabilityChanged.Invoke(true);
    EXPECT_TRUE(button->Interactable());

    engine::Object::Destroy(button->GetGameObject());
    // The frame lets the destruction take effect before the event fires again.
    RunFrames(1);
    ads->RVAvailabilityChanged.Invoke(false);  // would reach a destroyed button if it were still subscribed
}

// One null transition object and one offset entry without an Object give one failed assertion
// apiece, hence two. The capture has to exist before SetSceneData, where the checks run.
TEST_F(ButtonOrvexTest, EveryListedObjectAndOffsetWidgetIsRequired) {
    engine::test::AssertCapture asserts;
    button->SetSceneData({.TransitionAffectedObjects = {nullptr}, .OffsetObjects = {RectOffsetObject{}}});
    EXPECT_EQ(asserts.Failed().size(), 2u);
}

}  // namespace
}  // namespace Orvex::UI
