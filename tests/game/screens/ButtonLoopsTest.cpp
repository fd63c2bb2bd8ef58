/*
 * Checks two endless scale animations on buttons and the change event of ButtonExtension. The
 * animation tests set the scene data, activate the screen, run one frame to start the loop and
 * then compare the scale at chosen times, allowing 0.02 for frame steps. The event test needs no
 * frames.
 */
#include "game/screens/ButtonExtension.h"
#include "game/screens/ButtonPulse.h"
#include "game/screens/ButtonScaleIntervalAnimation.h"

#include "engine/runtime/Transform.h"
#include "tests/game/screens/ScreensFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace Zentrik {
namespace {

using ButtonLoopsTest = test::ScreensFixture;

struct Look {
    double at;  // seconds since the first frame
    float scale;
};

TEST_F(ButtonLoopsTest, APulseBreathesToItsEndValueAndBackEndlessly) {
    engine::Button* button = ButtonIn("TapToPlay", ScreenObject("MainUI"));
    button->GetGameObject()->AddComponent<ButtonPulse>()->SetSceneData({.endValue = 0.8f, .duration = 0.5f});
    button->GetTransform()->Parent()->GetGameObject()->SetActive(true);
    RunFrames(1);
    double now = 0.0;
    // One way takes 0.5 s, so a full breath lasts 1 s: odd halves such as 1.5 s are at 0.8, and
    // 4.0 s ends the fourth breath at 1.0.
    for (const Look look : {Look{0.5, 0.8f}, Look{1.0, 1.0f}, Look{1.5, 0.8f}, Look{4.0, 1.0f}}) {
        // Look times count from the start, so just the remainder since the previous one is run.
        RunSeconds(look.at - now);
        now = look.at;
        EXPECT_NEAR(button->GetTransform()->LocalScale().x, look.scale, 0.02f) << look.at << " s";
    }
}

TEST_F(ButtonLoopsTest, AnIntervalAnimationRestsThenNudgesTo1Point1AndPausesWhereItIs) {
    engine::Button* button = ButtonIn("Continue", ScreenObject("DailyBonusUI"));
    auto* nudge = button->GetGameObject()->AddComponent<ButtonScaleIntervalAnimation>();
    nudge->SetSceneData({.upTime = 0.2f, .downTime = 0.4f, .interval = 1.0f});
    button->GetTransform()->Parent()->GetGameObject()->SetActive(true);
    RunFrames(1);
    // A 1.6 s cycle: 1 s rest, linear up over 0.2 s, down over 0.4 s.
    double now = 0.0;
    // At 1.1 s the button is halfway up, at 1.05. The last look, 2.7 = 1.6 + 1.1, is at the same
    // point of the second cycle.
    for (const Look look :
         {Look{0.9, 1.0f}, Look{1.1, 1.05f}, Look{1.2, 1.1f}, Look{1.6, 1.0f}, Look{2.7, 1.05f}}) {
        RunSeconds(look.at - now);
        now = look.at;
        EXPECT_NEAR(button->GetTransform()->LocalScale().x, look.scale, 0.02f) << look.at << " s";
    }
    nudge->Pause();
    RunSeconds(1.0);
    // Pausing holds the scale in mid-rise instead of returning it to 1.
    EXPECT_NEAR(button->GetTransform()->LocalScale().x, 1.05f, 0.02f);
    nudge->Play();
    RunSeconds(0.1);
    // The remaining 0.1 s of the rise is played from where it stopped; a restart would still be in
    // its 1 s rest.
    EXPECT_NEAR(button->GetTransform()->LocalScale().x, 1.1f, 0.02f);
}

TEST_F(ButtonLoopsTest, AnExtensionRaisesItsEventOnlyWhenItsSwitchChanges) {
    engine::GameObject* object = MakeWidget("Extension", canvas, {0, 0, 200, 200});
    auto* button = object->AddComponent<ButtonExtension>();
    std::vector<bool> raised;
    button->InteractableChanged.Subscribe([&raised](bool interactable) { raised.push_back(interactable); });
    // The switch starts out on, so the first true raises nothing, and neither do the repeated
    // values; of five calls, two are changes.
    for (const bool value : {true, false, false, true, true}) button->SetIsInteractable(value);
    EXPECT_EQ(raised, (std::vector<bool>{false, true}));
    EXPECT_TRUE(button->GetIsInteractable());
}

}  // namespace
}  // namespace Zentrik
