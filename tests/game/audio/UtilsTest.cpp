/*
 * Checks two helpers: one that turns the screen's aspect ratio into a 0 to 1 factor, and one that
 * finds an animation clip's length by name.
 */
#include "game/audio/Utils.h"

#include "engine/render/Animator.h"
#include "engine/render/AnimatorController.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Screen.h"
#include "engine/runtime/testing/EngineFixture.h"

#include <gtest/gtest.h>

namespace Quillmoss::Audio {
namespace {

class UtilsTest : public engine::test::EngineFixture {
protected:
    void TearDown() override {
        // The screen size is shared state that outlives a test, so it is set back before the next
        // one.
        engine::Screen::SetSize(540, 960);
        EngineFixture::TearDown();
    }
};

TEST_F(UtilsTest, AspectDeltaIsLinearBetweenTheBoundsAndZeroWithoutACamera) {
    EXPECT_EQ(Utils::GetAspectDelta(4.0f / 3.0f), 0.0f);
    SpawnWith<engine::Camera>("Main Camera");
    struct Case {
        int width;
        int height;
        float expected;
    };
    const float halfway = (4.0f / 3.0f + 16.0f / 9.0f) / 2.0f;
    // Ratios outside the bounds are held to 0 or 1. The midpoint is about 1.5556, or some 14000 by
    // 9000; cutting the width to whole pixels shifts the result by less than the 1e-3 tolerance.
    for (Case c : {Case{1200, 1200, 0.0f}, Case{1600, 1200, 0.0f}, Case{1920, 1080, 1.0f}, Case{3000, 1000, 1.0f},
                   Case{static_cast<int>(halfway * 9000.0f), 9000, 0.5f}}) {
        engine::Screen::SetSize(c.width, c.height);
        EXPECT_NEAR(Utils::GetAspectDelta(4.0f / 3.0f, 16.0f / 9.0f), c.expected, 1e-3f) << c.width << "x" << c.height;
    }
}

TEST_F(UtilsTest, ClipLengthByNameAndALoggedZeroForAMissingClip) {
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->AddClip(engine::AnimationClip("move", 0.75f));
    auto* animator = SpawnWith<engine::Animator>("Claw", controller);
    EXPECT_FLOAT_EQ(Utils::GetClipLength(*animator, "move"), 0.75f);
    // A missing clip gives 0 instead of throwing, so the log entry is what tells it from a clip of
    // no length.
    EXPECT_EQ(Utils::GetClipLength(*animator, "jump"), 0.0f);
    EXPECT_TRUE(Logged().Contains("Animator[Claw have no clip with name: jump"));
}

}  // namespace
}  // namespace Quillmoss::Audio
