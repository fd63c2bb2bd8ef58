/*
 * Checks that a hinge holds a hanging toy at a fixed distance from a moving claw, lets go and
 * takes hold again, and keeps to its angle limits. The fixture joins the two bodies; the tests
 * then move the claw through its transform frame by frame and read the toy's place, its angle or
 * the hinge's own state. Letting go is expected at once, without a frame between the call and the
 * check.
 */
#include "engine/physics/HingeJoint2D.h"
#include "tests/engine/physics/PhysicsFixture.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

using test::Carrier;

// Measured between the objects' origins. While the hinge holds, this equals the anchor's 2 units
// however far the toy swings.
float Distance(GameObject* a, GameObject* b) {
    return Vector3::Distance(a->GetTransform()->Position(), b->GetTransform()->Position());
}

// A kinematic claw at (0, 5) holding a dynamic toy 2 units below it by a hinge at the claw.
class HingeJoint2DTest : public test::PhysicsFixture {
protected:
    void SetUp() override {
        PhysicsFixture::SetUp();
        // The claw is a trigger, so it can carry the toy without its collider pushing against it.
        claw = MakeBox("Claw", Carrier::Kinematic, true, {0.0f, 5.0f});
        toy = MakeBox("Toy", Carrier::Dynamic, false, {0.0f, 3.0f});
        // MakeBox switches gravity off, and without it the toy would float instead of hanging.
        toy->GetComponent<Rigidbody2D>()->SetGravityScale(1.0f);
        hinge = toy->AddComponent<HingeJoint2D>();
        // In the toy's own space: 2 above its origin at y 3 is y 5, exactly where the claw is.
        hinge->SetAnchor({0.0f, 2.0f});
        hinge->SetConnectedBody(claw->GetComponent<Rigidbody2D>());
    }

    GameObject* claw = nullptr;
    GameObject* toy = nullptr;
    HingeJoint2D* hinge = nullptr;
};

TEST_F(HingeJoint2DTest, HangsBelowAndSwingsWhenTheKinematicBodyMoves) {
    RunSeconds(1.0);
    EXPECT_TRUE(hinge->IsConnected());
    EXPECT_NEAR(toy->GetTransform()->Position().x, 0.0f, 1e-3f);
    EXPECT_NEAR(toy->GetTransform()->Position().y, 3.0f, 0.02f);
    // The matching anchor in the claw's space is its origin, which shows that the hinge worked it
    // out from the toy's anchor.
    EXPECT_NEAR(hinge->ConnectedAnchor().y, 0.0f, 1e-4f);

    // The claw slides 2 units right in half a second; the toy trails behind and turns.
    for (int frame = 1; frame <= 30; ++frame) {
        MoveTo(claw, {2.0f * frame / 30.0f, 5.0f});
        RunFrames(1);
    }
    EXPECT_LT(toy->GetTransform()->Position().x, claw->GetTransform()->Position().x - 0.2f);
    EXPECT_GT(std::fabs(toy->GetTransform()->Rotation()), 5.0f);
    EXPECT_NEAR(Distance(toy, claw), 2.0f, 0.05f);

    // Then it swings past the point below the claw, still 2 units from it.
    float farthest = 0.0f;
    // A pendulum 2 units long takes about 2.8 s for a full swing, so 90 frames, 1.5 s, are enough
    // to carry the toy from one side to the other.
    for (int frame = 0; frame < 90; ++frame) {
        RunFrames(1);
        farthest = std::max(farthest, toy->GetTransform()->Position().x);
    }
    EXPECT_GT(farthest, 2.5f);
    EXPECT_NEAR(Distance(toy, claw), 2.0f, 0.05f);
}

TEST_F(HingeJoint2DTest, DisconnectAndDisableLetGoReconnectHoldsAgain) {
    RunSeconds(0.2);
    hinge->SetConnectedBody(nullptr);
    EXPECT_FALSE(hinge->IsConnected());
    RunSeconds(0.5);
    // Half a second of free fall is about 1.2 units, which takes the toy from 3 to below 2.
    EXPECT_LT(toy->GetTransform()->Position().y, 2.0f);

    hinge->SetConnectedBody(claw->GetComponent<Rigidbody2D>());
    // The hinge takes hold at the toy's present height; it does not pull it back up to 2 units
    // below the claw.
    float heldAt = toy->GetTransform()->Position().y;
    RunSeconds(0.5);
    EXPECT_TRUE(hinge->IsConnected());
    EXPECT_NEAR(toy->GetTransform()->Position().y, heldAt, 0.1f);

    hinge->SetEnabled(false);
    EXPECT_FALSE(hinge->IsConnected());
    RunSeconds(0.3);
    // A fall of 0.3 s from rest is about 0.44 units, well past the 0.2 asked for.
    EXPECT_LT(toy->GetTransform()->Position().y, heldAt - 0.2f);
    hinge->SetEnabled(true);
    EXPECT_TRUE(hinge->IsConnected());
}

TEST_F(HingeJoint2DTest, ReconnectsWhenTheConnectedObjectComesBack) {
    RunSeconds(0.2);
    claw->SetActive(false);
    EXPECT_FALSE(hinge->IsConnected());
    claw->SetActive(true);
    // Disconnecting is checked at once, but the hinge is given a few frames to find the body
    // again.
    RunSeconds(0.1);
    EXPECT_TRUE(hinge->IsConnected());
    nlohmann::json state;
    hinge->Describe(state);
    EXPECT_EQ(state["connected"], true);
    EXPECT_EQ(state["connectedBody"], "Claw");
}

// The parameter tells whether the limits are in use.
class HingeLimitTest : public HingeJoint2DTest, public ::testing::WithParamInterface<bool> {};

// The claw jerks sideways: free, the toy swings far; limited to 10 degrees, it overshoots only by
// what Box2D's position correction lets through under such a jerk.
TEST_P(HingeLimitTest, LimitsKeepTheAngleInRange) {
    bool limited = GetParam();
    // The range is set in both runs and only this switch differs, so the free run also shows that
    // limits do nothing while unused.
    hinge->SetUseLimits(limited);
    hinge->SetLimits({-10.0f, 10.0f});
    float widest = 0.0f;
    for (int frame = 1; frame <= 60; ++frame) {
        // Four units in the first 30 frames, then the claw stands still while the toy swings on
        // for another 30.
        MoveTo(claw, {std::min(4.0f * frame / 30.0f, 4.0f), 5.0f});
        RunFrames(1);
        // The toy may swing to either side, so the size of the angle counts and not its sign.
        widest = std::max(widest, std::fabs(hinge->JointAngle()));
    }
    if (limited) {
        EXPECT_LE(widest, 15.0f);
    } else {
        EXPECT_GT(widest, 30.0f) << widest;
    }
}

INSTANTIATE_TEST_SUITE_P(FreeAndLimited, HingeLimitTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Limited" : "Free"; });

TEST_F(HingeJoint2DTest, NeedsARigidbodyOnItsObject) {
    // Spawn gives a bare object, so the hinge has no body of its own to attach.
    Spawn("Loose")->AddComponent<HingeJoint2D>()->SetConnectedBody(claw->GetComponent<Rigidbody2D>());
    EXPECT_EQ(Logged().Count(LogLevel::Error, "needs a Rigidbody2D"), 1);
}

}  // namespace
}  // namespace engine
