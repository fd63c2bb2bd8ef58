/*
 * Runs the descending reward offer on simulated time. The multiplier is read through the label,
 * falls from 5 to 2 with a matching badge sprite, and the plain refusal button appears once the
 * countdown is over. SetUp builds the widgets and leaves the take button inactive, so Run has to
 * show it and start both the countdown and the pulse.
 */
#include "game/screens/DescendingRV.h"

#include "ScreensFixture.h"
#include "engine/runtime/Transform.h"
#include "engine/runtime/testing/LogCapture.h"

#include <gtest/gtest.h>

namespace Zentrik {
namespace {

class DescendingRVTest : public test::ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        engine::GameObject* screen = ScreenObject("FinishUI");
        screen->SetActive(true);
        take = ButtonIn("RvExtension", screen);
        noThanks = ButtonIn("NoThanks", screen);
        label = Label("Text", take->GetGameObject());
        // The badge is the take button's own image, so a change of multiplier swaps the sprite of
        // the button itself.
        badge = take->GetComponent<engine::UIImage>();
        take->GetGameObject()->SetActive(false);
        offer = take->GetGameObject()->AddComponent<DescendingRV>(
            DescendingRV::SceneData{.takeRewardButton = take,
                                    .noThanks = noThanks,
                                    .text = label,
                                    .multiplyer = badge,
                                    .x5 = "badge_x5",
                                    .x4 = "badge_x4",
                                    .x3 = "badge_x3",
                                    .x2 = "badge_x2"});
    }

    engine::Button* take = nullptr;
    engine::Button* noThanks = nullptr;
    engine::Text* label = nullptr;
    engine::UIImage* badge = nullptr;
    DescendingRV* offer = nullptr;
};

TEST_F(DescendingRVTest, CountsDownFromFiveToTwoOneStepASecondThenOffersNoThanks) {
    offer->Run();
    EXPECT_TRUE(take->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(noThanks->GetGameObject()->ActiveSelf());
    struct Mark {
        double at;
        int multiplier;
        const char* sprite;
        bool noThanks;
    };
    double now = 0.0;
    // The samples avoid the step boundaries at whole seconds. The multiplier is 4 from 1 s, 3 from
    // 2 s and 2 from 3 s; the 2 lasts a full second too, so the refusal button comes at 4 s. The
    // sample at 9 s shows that nothing falls below 2.
    for (Mark mark :
         {Mark{0.1, 5, "badge_x5", false}, Mark{1.1, 4, "badge_x4", false}, Mark{2.5, 3, "badge_x3", false},
          Mark{3.5, 2, "badge_x2", false}, Mark{4.1, 2, "badge_x2", true}, Mark{9.0, 2, "badge_x2", true}}) {
        RunSeconds(mark.at - now);
        now = mark.at;
        EXPECT_EQ(offer->GetMultiplier(), mark.multiplier) << mark.at;
        EXPECT_EQ(badge->Sprite(), mark.sprite) << mark.at;
        EXPECT_EQ(noThanks->GetGameObject()->ActiveSelf(), mark.noThanks) << mark.at;
    }
}

// At 4.5 s the first countdown has ended and the button is showing. After the restart 1.5 s give
// 4, the second step, so no time carries over from the first run.
TEST_F(DescendingRVTest, RunningAgainStartsTheCountdownOverAndHidesNoThanks) {
    offer->Run();
    RunSeconds(4.5);
    offer->Run();
    EXPECT_FALSE(noThanks->GetGameObject()->ActiveSelf());
    RunSeconds(1.5);
    EXPECT_EQ(offer->GetMultiplier(), 4);
}

// One pulse takes half a second: 0.25 s up to 1.25 and 0.25 s back to 1.
TEST_F(DescendingRVTest, TheTakeButtonPulsesAQuarterAboveItsScale) {
    offer->Run();
    RunSeconds(0.25);
    EXPECT_NEAR(take->GetTransform()->LocalScale().x, 1.25f, 0.02f);
    RunSeconds(0.25);
    EXPECT_NEAR(take->GetTransform()->LocalScale().x, 1.0f, 0.02f);
}

// Falling back to 1 pays the plain amount, where a 0 would wipe out the reward.
TEST_F(DescendingRVTest, ALabelWithoutANumberClaimsOnceAndIsLogged) {
    engine::test::LogCapture log;
    label->SetText("x");
    EXPECT_EQ(offer->GetMultiplier(), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "DescendingRV"), 1);
}

}  // namespace
}  // namespace Zentrik
