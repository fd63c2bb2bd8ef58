/*
 * Samples the arrow's angle at chosen times to check the swing of ArrowRotateController, its
 * pauses and its start from another angle. The swing is built on the first frame, so limits and
 * times are set before any frame runs. Tolerances of 2 degrees absorb the frame steps.
 */
#include "game/screens/ArrowRotateController.h"

#include "engine/runtime/Transform.h"
#include "engine/runtime/testing/EngineFixture.h"

#include <gtest/gtest.h>

namespace Zentrik {
namespace {

class ArrowRotateControllerTest : public engine::test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        arrow = SpawnWith<ArrowRotateController>("Arrow");
        arrow->upD = 60.0f;
        arrow->downD = -60.0f;
        arrow->interval = 0.5f;
        arrow->speedHalf = 1.0f;
    }
    float Angle() const { return arrow->GetTransform()->LocalRotation(); }

    ArrowRotateController* arrow = nullptr;
};

TEST_F(ArrowRotateControllerTest, OneSwingPausesThenGoesUpDownAndBackInFourAndAHalfSeconds) {
    RunFrames(1);
    // The 0.5 s rest plus four legs of 1 s each: up to 60, back to 0, down to -60, back to 0.
    EXPECT_FLOAT_EQ(arrow->Swing().Duration(), 4.5f);
    struct Mark {
        double at;  // seconds since the first frame
        float angle;
    };
    double now = 0.0;
    // At 1.0 s the arrow is halfway through the first leg, at 30. The mark at 6.0 s is 1.5 s into
    // the second swing and shows that it repeats.
    for (Mark mark : {Mark{0.4, 0.0f}, Mark{1.0, 30.0f}, Mark{1.5, 60.0f}, Mark{2.5, 0.0f}, Mark{3.5, -60.0f},
                      Mark{4.5, 0.0f}, Mark{6.0, 60.0f}}) {
        RunSeconds(mark.at - now);
        now = mark.at;
        EXPECT_NEAR(Angle(), mark.angle, 2.0f) << mark.at;
    }
}

TEST_F(ArrowRotateControllerTest, PauseFreezesTheArrowAndPlayResumesWhereItStopped) {
    RunSeconds(1.0);
    arrow->Pause();
    const float frozen = Angle();
    RunSeconds(1.0);
    EXPECT_FLOAT_EQ(Angle(), frozen);
    arrow->Play();
    RunSeconds(0.25);
    // The rising leg covers 60 degrees in 1 s, so 0.25 s adds 15.
    EXPECT_NEAR(Angle(), frozen + 15.0f, 2.0f);
}

TEST_F(ArrowRotateControllerTest, TestPauseFreezesForTwoSeconds) {
    RunSeconds(1.0);
    arrow->TestPause();
    const float frozen = Angle();
    RunSeconds(1.9);
    EXPECT_FLOAT_EQ(Angle(), frozen);
    // In total 2.2 s since the pause, so the arrow has been moving again for about 0.2 s without a
    // call to Play().
    RunSeconds(0.3);
    EXPECT_GT(Angle(), frozen);
}

TEST_F(ArrowRotateControllerTest, APauseBeforeTheFirstFrameHoldsTheArrowAtRest) {
    arrow->Pause();
    RunSeconds(2.0);
    EXPECT_FLOAT_EQ(Angle(), 0.0f);
    arrow->Play();
    RunSeconds(1.0);
    // The same angle as 1 s after a normal start: the rest is still played in full after the
    // pause.
    EXPECT_NEAR(Angle(), 30.0f, 2.0f);
}

TEST_F(ArrowRotateControllerTest, EachStepTakesTheShorterWayRound) {
    arrow->GetTransform()->SetLocalRotation(350.0f);  // 10 degrees below the rest position
    arrow->interval = 0.0f;
    RunFrames(1);
    RunSeconds(0.5);
    // The first leg spans 70 degrees in 1 s, so after half of it the arrow is at -10 + 35 = 25.
    EXPECT_NEAR(Angle(), 25.0f, 2.0f) << "from -10 up to 60, not down through -290";
}

}  // namespace
}  // namespace Zentrik
