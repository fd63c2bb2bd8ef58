/*
 * Runs two looping animations forward in time and compares position or scale with the value
 * expected at chosen moments. Each test spawns its component, sets its scene data, runs one frame
 * and then steps through the loop. The steps add up, so changing one duration moves every later
 * checkpoint.
 */
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Transform.h"
#include "engine/runtime/testing/EngineFixture.h"
#include "game/screens/ArrowTranslateController.h"
#include "game/screens/ButtonNextAnimation.h"

#include <gtest/gtest.h>

namespace Zentrik {
namespace {

class PickerAnimationsTest : public engine::test::EngineFixture {};

TEST_F(PickerAnimationsTest, TheSlidingArrowVisitsBothExtremesAndEndsEachLoopInTheMiddle) {
    engine::Transform* up = Spawn("Up")->GetTransform();
    engine::Transform* down = Spawn("Down")->GetTransform();
    engine::Transform* center = Spawn("Center")->GetTransform();
    up->SetPosition({-3.0f, 0.0f, 0.0f});
    down->SetPosition({3.0f, 0.0f, 0.0f});
    auto* arrow = SpawnWith<ArrowTranslateController>("Arrow");
    arrow->SetSceneData({.upD = up, .downD = down, .center = center, .interval = 0.5f, .speedHalf = 1.0f});
    RunFrames(1);
    // The legs sum to 4.5 s: the 0.5 s interval, 1 s from the centre to one extreme, 2 s across to
    // the other and 1 s back.
    EXPECT_FLOAT_EQ(arrow->Swing().Duration(), 4.5f);
    auto x = [arrow] { return arrow->GetTransform()->Position().x; };
    RunSeconds(1.5);
    EXPECT_NEAR(x(), -3.0f, 0.1f);
    RunSeconds(2.0);
    EXPECT_NEAR(x(), 3.0f, 0.1f);
    arrow->Pause();
    const float frozen = x();
    RunSeconds(1.0);
    EXPECT_FLOAT_EQ(x(), frozen);
    arrow->Play();
    // The paused second does not count: 1.5 + 2 + 1 s of play reaches the loop's end at 4.5 s, in
    // the centre.
    RunSeconds(1.0);
    EXPECT_NEAR(x(), 0.0f, 0.1f);
}

TEST_F(PickerAnimationsTest, TheButtonPulseRestsThenGrowsToOnePointTwoAndBack) {
    auto* pulse = SpawnWith<ButtonNextAnimation>("TakeReward");
    pulse->SetSceneData({.upD = 0.5f, .downD = 0.5f, .interval = 1.0f});
    RunFrames(1);
    auto scale = [pulse] { return pulse->GetTransform()->LocalScale().x; };
    RunSeconds(0.9);
    EXPECT_FLOAT_EQ(scale(), 1.0f);
    RunSeconds(0.6);
    EXPECT_NEAR(scale(), 1.2f, 0.02f);
    RunSeconds(0.5);
    EXPECT_NEAR(scale(), 1.0f, 0.02f);
    pulse->Pause();
    // Unpaused, 1.3 s would cover the 1 s rest plus 0.3 s of growth, well outside the tolerance.
    RunSeconds(1.3);
    EXPECT_NEAR(scale(), 1.0f, 0.02f);
}

}  // namespace
}  // namespace Zentrik
