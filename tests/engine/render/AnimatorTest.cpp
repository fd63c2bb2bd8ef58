/*
 * Drives an animator through clips, triggers and exit times, and checks what it writes to a
 * transform, a sprite and a child object. Each AnimatorTest case gets a fresh Claw object running
 * the controller from ClawController. Time is stepped by hand with Advance, except in the test on
 * enabling, where RunFrames lets the engine do the stepping. The last test evaluates a track on
 * its own, with no animator.
 */
#include "engine/render/Animator.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Transform.h"
#include "engine/runtime/testing/EngineFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace engine {
namespace {

// The claw's machine: "Idle" bobs the object up and down; "move" and "idle" switch between it and
// a one-shot "Move" that fades the sprite and swings the "Arm" child, then settles in "Rest".
std::shared_ptr<AnimatorController> ClawController() {
    auto controller = std::make_shared<AnimatorController>("Claw");
    AnimationClip idle("ClawIdle", 2.0f);
    idle.AddTrack(AnimatedProperty::PositionY, {{0.0f, 0.0f}, {1.0f, 0.5f}, {2.0f, 0.0f}});
    AnimationClip move("ClawMove", 0.5f, false);
    move.AddTrack(AnimatedProperty::ColorA, {{0.0f, 1.0f}, {0.5f, 0.0f}});
    // These keys are out of time order, and the test that expects 45 degrees halfway through the
    // clip relies on them being put in order.
    move.AddTrack(AnimatedProperty::Rotation, {{0.5f, 90.0f}, {0.0f, 0.0f}}, "Arm");
    controller->AddClip(std::move(idle)).AddClip(std::move(move)).AddClip(AnimationClip("ClawRest", 1.25f));
    // No default state is named. The tests expect to start in Idle, which is the first one added.
    controller->AddState({"Idle", "ClawIdle"}).AddState({"Move", "ClawMove"}).AddState({"Rest", "ClawRest"});
    // An empty source state lets a transition start from whichever state is current, so "idle"
    // works from Rest too. The last transition has no trigger and is taken once Move has played
    // its 0.5 s clip 1.0 times.
    controller->AddTransition({"", "Move", "move"})
        .AddTransition({"", "Idle", "idle"})
        .AddTransition({"Move", "Rest", "", true, 1.0f});
    return controller;
}

class AnimatorTest : public test::EngineFixture {
protected:
    // The sprite and the Arm child are in place before the animator is added, so the targets of
    // its tracks exist from the start.
    void SetUp() override {
        EngineFixture::SetUp();
        claw = Spawn("Claw");
        sprite = claw->AddComponent<SpriteRenderer>("claw");
        arm = Spawn("Arm", claw->GetTransform());
        animator = claw->AddComponent<Animator>(ClawController());
    }

    GameObject* claw = nullptr;
    GameObject* arm = nullptr;
    SpriteRenderer* sprite = nullptr;
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, StartsInTheDefaultStateAndPlaysItsClip) {
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    animator->Advance(0.5f);
    EXPECT_NEAR(claw->GetTransform()->LocalPosition().y, 0.25f, 1e-5f);
    animator->Advance(2.0f);  // looping: 2.5 s is 0.5 s into the second play
    EXPECT_NEAR(claw->GetTransform()->LocalPosition().y, 0.25f, 1e-5f);
    // 2.5 s of a 2 s clip is 1.25, so the value counts whole plays and does not wrap back at 1.
    EXPECT_NEAR(animator->NormalizedTime(), 1.25f, 1e-5f);
}

TEST_F(AnimatorTest, TriggersMoveBetweenStatesAndAreUsedUp) {
    animator->SetTrigger("move");
    EXPECT_TRUE(animator->IsTriggerSet("move"));
    // The step that takes the trigger only switches state, and Move starts from time 0 after it.
    // The next 0.25 s reaches the middle of the 0.5 s clip, where alpha has gone from 1 to 0.5 and
    // the rotation from 0 to 45.
    animator->Advance(0.25f);
    EXPECT_EQ(animator->CurrentStateName(), "Move");
    EXPECT_FALSE(animator->IsTriggerSet("move"));
    animator->Advance(0.25f);
    EXPECT_NEAR(sprite->GetColor().a, 0.5f, 1e-5f);
    EXPECT_NEAR(arm->GetTransform()->LocalRotation(), 45.0f, 1e-4f);

    // Exit time: one play of the one-shot clip, then on to Rest.
    animator->Advance(0.3f);
    // Move has now played 0.25 + 0.3 = 0.55 s, which is past its exit time of 0.5 s.
    EXPECT_EQ(animator->CurrentStateName(), "Rest");

    // Triggers are acted on when time advances, not when they are set, so a reset before the next
    // Advance leaves the state alone.
    animator->SetTrigger("idle");
    animator->ResetTrigger("idle");
    animator->Advance(0.1f);
    EXPECT_EQ(animator->CurrentStateName(), "Rest");
    animator->SetTrigger("idle");
    animator->Advance(0.1f);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
}

TEST_F(AnimatorTest, RunsEveryFrameOnlyWhileEnabledAndRestartsWhenEnabledAgain) {
    animator->SetTrigger("move");
    RunFrames(1);
    EXPECT_EQ(animator->CurrentStateName(), "Move");

    animator->SetEnabled(false);
    animator->SetTrigger("idle");
    RunFrames(60);
    EXPECT_EQ(animator->CurrentStateName(), "Move");  // nothing runs while disabled

    // Enabling returns to the default state at once, before a frame has run, and drops the trigger
    // set while disabled. Idle is therefore the result of the restart and not of that trigger.
    animator->SetEnabled(true);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    EXPECT_FALSE(animator->IsTriggerSet("idle"));
    animator->SetTrigger("move");
    RunFrames(1);
    EXPECT_EQ(animator->CurrentStateName(), "Move");
}

TEST_F(AnimatorTest, ClipsAreFoundByName) {
    struct Case {
        const char* name;
        float length;
    };
    for (Case c : {Case{"ClawIdle", 2.0f}, Case{"ClawMove", 0.5f}, Case{"ClawRest", 1.25f}}) {
        const AnimationClip* clip = animator->FindClip(c.name);
        ASSERT_NE(clip, nullptr) << c.name;
        EXPECT_FLOAT_EQ(clip->Length(), c.length);
    }
    EXPECT_EQ(animator->FindClip("ClawDance"), nullptr);
    // An animator added without a controller has no clips to search, and the lookup must give null
    // instead of failing.
    EXPECT_EQ(SpawnWith<Animator>("Bare")->FindClip("ClawIdle"), nullptr);
}

TEST_F(AnimatorTest, UnknownTriggersAndStatesAreWarnedAboutAndIgnored) {
    animator->SetTrigger("jump");
    animator->Play("Dance");
    EXPECT_EQ(Logged().Count(LogLevel::Warning, "\"jump\""), 1);
    EXPECT_EQ(Logged().Count(LogLevel::Warning, "\"Dance\""), 1);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");

    // Play switches at once, without an Advance, and starts the state at time 0.
    animator->Play("Rest");
    EXPECT_EQ(animator->CurrentStateName(), "Rest");
    EXPECT_FLOAT_EQ(animator->StateTime(), 0.0f);
}

TEST(AnimationTrackTest, InterpolatesLinearlyAndHoldsTheEnds) {
    AnimationTrack track{"", AnimatedProperty::ScaleX, {{0.5f, 2.0f}, {1.5f, 4.0f}}};
    struct Case {
        float time;
        float value;
    };
    // Time 1.0 is halfway between the keys at 0.5 and 1.5, giving 2 + 0.5 * (4 - 2) = 3. Times
    // before the first key or after the last one take that key's value.
    for (Case c :
         {Case{0.0f, 2.0f}, Case{0.5f, 2.0f}, Case{1.0f, 3.0f}, Case{1.5f, 4.0f}, Case{9.0f, 4.0f}}) {
        EXPECT_FLOAT_EQ(track.Evaluate(c.time), c.value) << c.time;
    }
    // A track with no keys has nothing to hold and evaluates to 0.
    EXPECT_FLOAT_EQ(AnimationTrack{}.Evaluate(1.0f), 0.0f);
}

}  // namespace
}  // namespace engine
