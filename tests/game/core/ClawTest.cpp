/*
 * Runs the claw through a whole round on simulated time: the drop to the depth block, steering by
 * finger, the slow and the fast way up, pause, tutorial and golden skin. Calls such as GoDown and
 * GoUp start motions that advance while the fixture runs frames, so the checks are tied to the
 * seconds run before them. The fixture joins claw, blocks, toys and upgrades through the core,
 * whose depth follows the claw and moves the block window.
 */
#include "PlayFieldFixture.h"

#include "content/testing/BuiltScreens.h"
#include "engine/runtime/Screen.h"
#include "game/core/UpgradeController.h"
#include "game/screens/MainUI.h"
#include "game/screens/UIController.h"

#include <gtest/gtest.h>

namespace Zentrik::test {
namespace {

class ClawTest : public PlayFieldFixture {
protected:
    void SetUp() override {
        PlayFieldFixture::SetUp();
        // The size fits ScreenAt: 540 pixels at 96 a unit are 5.625 units, half of which is the
        // 2.8125 border.
        engine::Screen::SetSize(540, 960);
        upgrades = SpawnWith<UpgradeController>("Upgrades");
        upgrades->Init();
        core->SetSceneData({.claw = claw, .blocks = blocks, .toys = toys, .upgrades = upgrades});
        SpawnWith<DepthFollower>("DepthFollower");
        blocks->Init();
    }

    float ClawX() const { return claw->ClawBody()->Position().x; }

    // Screen pixels (top-left origin) of world X `x` on the camera's middle row; 96 pixels a unit.
    static engine::Vector2 ScreenAt(float x) { return {270.0f + 96.0f * x, 480.0f}; }

    UpgradeController* upgrades = nullptr;
};

TEST_F(ClawTest, DropReachesTheDepthBlockThenReelsUpAtASteadySpeed) {
    ASSERT_EQ(upgrades->DepthUpgrade().Value(), 20);
    const float bottom = blocks->Block(20)->GetTransform()->Position().y;
    claw->GoDown();
    // The state changes in the next frame, not in the call.
    EXPECT_EQ(claw->State(), Claw::ClawState::idle);
    RunFrames(1);
    EXPECT_EQ(claw->State(), Claw::ClawState::rolling);
    RunSeconds(1.55);
    EXPECT_NEAR(claw->NewClawPosY(), bottom, 1e-3f);
    EXPECT_NEAR(camera->GetTransform()->Position().y, bottom, 1e-3f);
    EXPECT_NEAR(core->Depth(), 20.0f, 1e-3f);
    EXPECT_TRUE(blocks->Block(20)->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(blocks->Block(5)->GetGameObject()->ActiveSelf());
    EXPECT_EQ(claw->State(), Claw::ClawState::rolling);
    // The drop has ended by 1.55 seconds, yet the claw stays in rolling at the bottom for a while
    // before it starts to catch.
    RunSeconds(0.7);
    EXPECT_EQ(claw->State(), Claw::ClawState::catching);
    EXPECT_TRUE(claw->Collider2D()->Enabled());
    const float start = claw->NewClawPosY();
    RunSeconds(2.0);
    EXPECT_NEAR(claw->NewClawPosY() - start, 2.0f * Claw::kAscentSpeed, 0.1f);
    // bottom is negative, so this is the time for the entire way up. Two seconds of it are already
    // done, which leaves a margin for arriving.
    RunSeconds(-bottom / Claw::kAscentSpeed);
    EXPECT_FLOAT_EQ(claw->NewClawPosY(), claw->ClawStartPosY());
    EXPECT_FALSE(claw->Collider2D()->Enabled());
}

TEST_F(ClawTest, ATouchDropsTheClawOnlyFromTheMainScreen) {
    const content::ScreenRefs screens = content::test::BuildScreens(TestScene(), claw);
    UIController* ui = screens.ui;
    MainUI* main = screens.main;
    main->SetHideDelay(0.5f);
    // SetUp passed no ui, so the scene data is given again with the one just built.
    core->SetSceneData({.claw = claw, .blocks = blocks, .toys = toys, .upgrades = upgrades, .ui = ui});

    claw->OnTouchStart(ScreenAt(0.0f));
    claw->OnTouchDown(ScreenAt(0.0f));
    RunSeconds(1.0);
    EXPECT_EQ(claw->State(), Claw::ClawState::idle) << "no screen is current yet";

    ui->UpdateUI(main);
    claw->OnTouchStart(ScreenAt(0.0f));
    claw->OnTouchDown(ScreenAt(0.0f));
    // 0.35 * 0.5 = 0.175 seconds of waiting: 0.15 lies before its end, and the 0.05 that follows
    // passes it.
    RunSeconds(0.15);
    EXPECT_EQ(claw->State(), Claw::ClawState::idle)
        << "the main screen slides away for 0.35 of its hide delay";
    RunSeconds(0.05);
    EXPECT_EQ(claw->State(), Claw::ClawState::rolling);
    RunSeconds(1.6);
    EXPECT_NEAR(claw->NewClawPosY(), blocks->Block(20)->GetTransform()->Position().y, 1e-3f);
}

TEST_F(ClawTest, TheFingerSteersTwiceItsOffsetWithinTheBorder) {
    const float border = claw->BorderPoint();
    ASSERT_NEAR(border, 2.8125f, 1e-4f);
    struct Case {
        Claw::ClawState state;
        float clawStart;
        float finger;  // world units from where the touch began
        float expected;
    };
    // The target is the start plus twice the offset, clamped to the border: an offset of 2 would
    // give 4 and stops at 2.8125, and 1 - 6 = -5 stops at -2.8125. In rollingUpFast the finger is
    // ignored and the claw stays at 0.5.
    const std::vector<Case> cases = {
        {Claw::ClawState::catching, 0.0f, 1.0f, 2.0f},     {Claw::ClawState::catching, 0.0f, -0.5f, -1.0f},
        {Claw::ClawState::rolling, 0.0f, 0.25f, 0.5f},     {Claw::ClawState::catching, 0.0f, 2.0f, border},
        {Claw::ClawState::catching, 1.0f, -3.0f, -border}, {Claw::ClawState::rollingUpFast, 0.5f, 1.0f, 0.5f},
    };
    for (const Case& c : cases) {
        claw->ClawBody()->SetPosition({c.clawStart, 0.0f, 0.0f});
        claw->SetState(c.state);
        claw->OnTouchStart(ScreenAt(0.0f));
        claw->OnTouchDown(ScreenAt(c.finger));
        RunSeconds(0.2);
        EXPECT_NEAR(ClawX(), c.expected, 1e-3f) << "finger " << c.finger << " from " << c.clawStart;
    }
}

TEST_F(ClawTest, FastAscentWaitsHalfASecondThenCentresAndReturnsInOneAndAHalf) {
    claw->SetState(Claw::ClawState::catching);
    claw->CalculateClawPos(-34.2f);
    claw->ClawBody()->SetPosition({1.5f, 0.0f, 0.0f});
    claw->EnableCollider(true);
    claw->GoUp(true);
    EXPECT_EQ(claw->State(), Claw::ClawState::rollingUpFast);
    EXPECT_FALSE(claw->Collider2D()->Enabled());
    // Half a second of waiting and 1.5 of travel make 2.0. The checks fall at 0.45, 1.45 and 2.1
    // seconds: still waiting, under way, and home.
    RunSeconds(0.45);
    EXPECT_FLOAT_EQ(claw->NewClawPosY(), -34.2f);
    RunSeconds(1.0);
    EXPECT_GT(claw->NewClawPosY(), -34.2f);
    EXPECT_LT(claw->NewClawPosY(), 0.0f);
    RunSeconds(0.65);
    EXPECT_FLOAT_EQ(claw->NewClawPosY(), claw->ClawStartPosY());
    EXPECT_NEAR(ClawX(), 0.0f, 1e-4f);
}

TEST_F(ClawTest, PauseHoldsTheAscentAndResumeGoesOn) {
    claw->CalculateClawPos(-34.2f);
    claw->SetState(Claw::ClawState::catching);
    claw->GoUp(false);
    RunSeconds(1.0);
    claw->PauseClawUp(nullptr);
    const float held = claw->NewClawPosY();
    EXPECT_FALSE(claw->Collider2D()->Enabled());
    RunSeconds(1.0);
    EXPECT_FLOAT_EQ(claw->NewClawPosY(), held);
    claw->ResumeClawUp();
    EXPECT_TRUE(claw->Collider2D()->Enabled());
    RunSeconds(1.0);
    EXPECT_NEAR(claw->NewClawPosY() - held, Claw::kAscentSpeed, 0.1f);
}

TEST_F(ClawTest, OnlyTheFirstDropOfADeviceShowsTheTutorial) {
    Orvex::StorageModule::SetValue<bool>("tutorial_time", true);
    for (int drop = 0; drop < 2; ++drop) {
        claw->CalculateClawPos(-20.0f);
        claw->GoUp(false);
        claw->ShowTutorial();
        const float held = claw->NewClawPosY();
        RunSeconds(0.5);
        // Holds when the claw stood still in the first drop and moved in the second.
        EXPECT_EQ(claw->NewClawPosY() == held, drop == 0) << "drop " << drop;
        EXPECT_FALSE(Orvex::StorageModule::GetValue<bool>("tutorial_time", true));
        // Ends this drop's ascent, which would otherwise go on moving the claw during the next
        // one.
        claw->RollingUp().Kill();
    }
}

TEST_F(ClawTest, GoldenModeSwitchesTheSkinAndKillsEveryBulbTween) {
    auto* right = claw->GetComponent<engine::SpriteRenderer>();
    engine::Transform* bulb = claw->GetTransform()->Find("AlarmBulb");
    ASSERT_NE(bulb, nullptr);
    // Starting from zero, the width of 1 found later shows that the tween ran.
    bulb->SetLocalScale({0.0f, 1.0f, 1.0f});
    for (int i = 0; i < 3; ++i) claw->EnableGoldenMode(true);
    EXPECT_TRUE(claw->IsGolden());
    EXPECT_EQ(right->SpriteName(), "claw_right_gold");
    RunSeconds(0.3);
    EXPECT_TRUE(bulb->GetGameObject()->ActiveSelf());
    EXPECT_FLOAT_EQ(bulb->LocalScale().x, 1.0f);
    claw->EnableGoldenMode(false);
    EXPECT_FALSE(claw->IsGolden());
    EXPECT_EQ(right->SpriteName(), "claw_right");
    // Kill returns how many tweens it stopped. None is left, though golden mode was switched on
    // three times and off once.
    EXPECT_EQ(engine::Tween::Kill("bulb"), 0);
    RunSeconds(0.3);
    EXPECT_FALSE(bulb->GetGameObject()->ActiveSelf());
}

}  // namespace
}  // namespace Zentrik::test
