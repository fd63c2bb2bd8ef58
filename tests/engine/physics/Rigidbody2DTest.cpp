/*
 * Checks how rigid bodies answer to forces, gravity, velocity and their transforms, and how they
 * enter and leave the physics world. Most tests build boxes with MakeBox, whose bodies have no
 * gravity until a test sets it, then run exact fixed steps or a stretch of time and compare
 * positions. Overlaps are read from the trigger probes, and body and collider counts from
 * Physics2D.
 */
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "tests/engine/physics/PhysicsFixture.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <string>

namespace engine {
namespace {

using test::Carrier;

class Rigidbody2DTest : public test::PhysicsFixture {
protected:
    Rigidbody2D* MakeFloatingBody(float mass) {
        GameObject* object = MakeBox("Body", Carrier::Dynamic, false, {0.0f, 0.0f});
        auto* body = object->GetComponent<Rigidbody2D>();
        body->SetMass(mass);
        // Without angular drag a spin is not slowed, so it changes only by what the test applies.
        body->SetAngularDrag(0.0f);
        return body;
    }
};

TEST_F(Rigidbody2DTest, ImpulseChangesVelocityAtOnceAndForceOverOneStep) {
    Rigidbody2D* body = MakeFloatingBody(2.0f);
    // An impulse is the default mode and acts at once: 4 / 2 = 2 units a second, before any step.
    body->AddForce({4.0f, 0.0f});
    EXPECT_FLOAT_EQ(body->Velocity().x, 2.0f);

    // A force acts over the next step only: 100 / 2 * 0.02 adds 1 and gives 3. The second step
    // must leave it at 3, which shows that the force was used up.
    body->AddForce({100.0f, 0.0f}, ForceMode2D::Force);
    StepOnce();
    EXPECT_NEAR(body->Velocity().x, 2.0f + 100.0f / 2.0f * Time::FixedDeltaTime(), 1e-4f);
    StepOnce();
    EXPECT_NEAR(body->Velocity().x, 3.0f, 1e-4f);
    EXPECT_GT(body->GetTransform()->Position().x, 0.05f);
}

TEST_F(Rigidbody2DTest, TorqueImpulseSpinsAndFreezeRotationStopsIt) {
    Rigidbody2D* body = MakeFloatingBody(1.0f);
    body->AddTorque(1.0f, ForceMode2D::Impulse);
    EXPECT_GT(body->AngularVelocity(), 0.0f);
    RunSeconds(0.2);
    EXPECT_GT(body->GetTransform()->Rotation(), 1.0f);

    body->SetFreezeRotation(true);
    // Clears the spin left from before, so anything but 0 after the impulse would have come from
    // the impulse.
    body->SetAngularVelocity(0.0f);
    body->AddTorque(1.0f, ForceMode2D::Impulse);
    EXPECT_FLOAT_EQ(body->AngularVelocity(), 0.0f);
}

// One gravity scale and how far a body falls with it, as a positive distance.
struct GravityCase {
    float scale;
    float drop;  // after one second, semi-implicit Euler at 0.02 s
};

class GravityScaleTest : public test::PhysicsFixture, public ::testing::WithParamInterface<GravityCase> {};

TEST_P(GravityScaleTest, FallsByItsShareOfGravity) {
    GameObject* object = MakeBox("Body", Carrier::Dynamic, false, {0.0f, 0.0f});
    auto* body = object->GetComponent<Rigidbody2D>();
    body->SetGravityScale(GetParam().scale);
    for (int i = 0; i < 50; ++i) StepOnce();
    EXPECT_NEAR(object->GetTransform()->Position().y, -GetParam().drop, 0.01f);
    EXPECT_FLOAT_EQ(object->GetTransform()->Position().x, 0.0f);
}

// Each step adds to the speed first and then moves, so 50 steps cover g * 0.02 * 0.02 * (1 + 2 +
// ... + 50), and that sum is 1275. At scale 1 this is about 5.003, while the continuous formula
// gives 4.905, outside the test's tolerance of 0.01.
INSTANTIATE_TEST_SUITE_P(Scales, GravityScaleTest,
                         ::testing::Values(GravityCase{0.0f, 0.0f},
                                           GravityCase{1.0f, 9.81f * 0.0004f * 1275.0f},
                                           GravityCase{2.0f, 2.0f * 9.81f * 0.0004f * 1275.0f}),
                         [](const auto& info) {
                             // The cast keeps a decimal point out of the test name. Scales that
                             // differ only after the point would get the same name.
                             return "Scale" + std::to_string(static_cast<int>(info.param.scale));
                         });

TEST_F(Rigidbody2DTest, DynamicBodyRestsOnStaticGroundAndTeleportsWithItsTransform) {
    GameObject* ground = MakeBox("Ground", Carrier::None, false, {0.0f, -1.0f});
    // The ground is centred at -1 and 1 high, so its top is at -0.5 and a ball of radius 0.5 comes
    // to rest at y 0.
    ground->GetComponent<BoxCollider2D>()->SetSize({10.0f, 1.0f});
    GameObject* ball = Spawn("Ball");
    ball->GetTransform()->SetPosition({0.0f, 2.0f});
    ball->AddComponent<CircleCollider2D>()->SetRadius(0.5f);
    auto* body = ball->AddComponent<Rigidbody2D>();
    RunSeconds(2.0);
    EXPECT_NEAR(ball->GetTransform()->Position().y, 0.0f, 0.05f);
    EXPECT_EQ(ball->GetComponent<CircleCollider2D>()->AttachedRigidbody(), body);
    EXPECT_EQ(Physics2D::BodyCount(), 2);  // the ball's own static body went when its Rigidbody2D came

    // The ball has been at rest for over a second and may be asleep. A downward speed after one
    // step shows that the move set it falling again.
    MoveTo(ball, {4.0f, 3.0f});
    StepOnce();
    EXPECT_NEAR(ball->GetTransform()->Position().x, 4.0f, 1e-4f);
    EXPECT_LT(body->Velocity().y, 0.0f);
}

TEST_F(Rigidbody2DTest, KinematicBodiesMoveByVelocityOrMovePositionAndTheirTransformFollows) {
    GameObject* object = MakeBox("Lift", Carrier::Kinematic, true, {0.0f, 0.0f});
    auto* body = object->GetComponent<Rigidbody2D>();
    body->SetVelocity({0.0f, 2.0f});
    RunSeconds(1.0);
    EXPECT_NEAR(object->GetTransform()->Position().y, 2.0f, 0.05f);

    // Stops the earlier motion, so the step's whole movement comes from the two Move calls.
    body->SetVelocity({0.0f, 0.0f});
    body->MovePosition({5.0f, 1.0f});
    body->MoveRotation(30.0f);
    StepOnce();
    EXPECT_NEAR(object->GetTransform()->Position().x, 5.0f, 1e-4f);
    EXPECT_NEAR(object->GetTransform()->Rotation(), 30.0f, 1e-3f);
    EXPECT_NEAR(body->Position().y, 1.0f, 1e-4f);
}

TEST_F(Rigidbody2DTest, CollidersOnChildrenMoveWithTheParentsBody) {
    GameObject* parent = Spawn("Toy");
    auto* body = parent->AddComponent<Rigidbody2D>();
    body->SetGravityScale(0.0f);
    GameObject* child = Spawn("Hitbox", parent->GetTransform());
    // The hitbox reaches to x 1.5 and the target begins at 2.5. At 4 units a second the gap of 1
    // closes in 0.25 s, and both still overlap at 0.4 s.
    child->GetTransform()->SetLocalPosition({1.0f, 0.0f});
    auto* box = child->AddComponent<BoxCollider2D>();
    box->SetIsTrigger(true);
    auto* parentProbe = parent->AddComponent<test::TriggerProbe>();
    GameObject* target = MakeBox("Target", Carrier::None, true, {3.0f, 0.0f});
    EXPECT_EQ(box->AttachedRigidbody(), body);

    body->SetVelocity({4.0f, 0.0f});
    RunSeconds(0.4);
    // The target hears the name of the collider's own object, not that of the parent that carries
    // the body.
    EXPECT_THAT(Hits(target), ::testing::ElementsAre("Hitbox"));
    // The body's object hears of its children's overlaps too.
    EXPECT_THAT(parentProbe->hits, ::testing::ElementsAre("Target"));
}

TEST_F(Rigidbody2DTest, InactiveBodiesLeaveTheWorldAndComeBack) {
    GameObject* block = Spawn("Block");
    // Toy0, Toy1 and Toy2 stand at x 0, 2 and 4 under the block, so one call can switch them all
    // off.
    for (int i = 0; i < 3; ++i)
        MakeBox("Toy" + std::to_string(i), Carrier::Kinematic, true, {2.0f * i, 0.0f}, block->GetTransform());
    MakeBox("Prize", Carrier::Dynamic, false, {0.0f, 5.0f}, block->GetTransform());
    GameObject* claw = MakeBox("Claw", Carrier::Kinematic, true, {0.0f, 10.0f});
    RunSeconds(0.1);
    // Three toys, the prize and the claw make 5. The prize is the only dynamic one, so it alone is
    // simulated.
    EXPECT_EQ(Physics2D::EnabledBodyCount(), 5);
    EXPECT_EQ(Physics2D::ColliderCount(), 5);
    EXPECT_EQ(Physics2D::SimulatedBodyCount(), 1);  // trigger-only kinematic bodies stay out of Box2D

    block->SetActive(false);
    // Only the claw is left, as it is not under the block. BodyCount stays at 5 because it
    // includes the inactive bodies.
    EXPECT_EQ(Physics2D::EnabledBodyCount(), 1);
    EXPECT_EQ(Physics2D::ColliderCount(), 1);
    EXPECT_EQ(Physics2D::SimulatedBodyCount(), 0);
    EXPECT_EQ(Physics2D::BodyCount(), 5);

    // Moved while inactive: found at the new place when back.
    MoveTo(claw, {4.0f, 3.0f});
    // Raises the toys to y 3, which puts Toy2 at 4, 3 right on the claw. Toy1 ends at x 2.5 and
    // the claw begins at 3.5, so no other toy touches it.
    block->GetTransform()->SetPosition({0.0f, 3.0f});
    RunSeconds(0.1);
    EXPECT_THAT(Hits(claw), ::testing::IsEmpty());
    block->SetActive(true);
    RunSeconds(0.1);
    EXPECT_EQ(Physics2D::EnabledBodyCount(), 5);
    EXPECT_EQ(Physics2D::SimulatedBodyCount(), 1);
    EXPECT_THAT(Hits(claw), ::testing::ElementsAre("Toy2"));
}

TEST_F(Rigidbody2DTest, FreshWorldAfterShutdown) {
    // A gravity unlike the default, to show that shutting down resets it along with the bodies.
    Physics2D::SetGravity({0.0f, -1.0f});
    MakeBox("Body", Carrier::Dynamic, false, {0.0f, 0.0f});
    FrameLoop::Shutdown();
    EXPECT_EQ(Physics2D::BodyCount(), 0);

    // The shutdown ended the earlier scene, so a new one is made before any object is created.
    SceneManager::CreateScene("Again");
    GameObject* object = MakeBox("Body", Carrier::Dynamic, false, {0.0f, 0.0f});
    object->GetComponent<Rigidbody2D>()->SetGravityScale(1.0f);
    EXPECT_FLOAT_EQ(Physics2D::Gravity().y, -9.81f);
    RunSeconds(0.5);
    // At 9.81 the body falls about 1.2 units in half a second; at the earlier gravity of 1 it
    // would fall only about 0.13.
    EXPECT_LT(object->GetTransform()->Position().y, -1.0f);
}

TEST_F(Rigidbody2DTest, DescribesItsState) {
    GameObject* object = MakeBox("Body", Carrier::Kinematic, true, {0.0f, 0.0f});
    object->GetComponent<Rigidbody2D>()->SetVelocity({1.0f, 0.0f});
    nlohmann::json body;
    object->GetComponent<Rigidbody2D>()->Describe(body);
    EXPECT_EQ(body["bodyType"], "Kinematic");
    // Vectors are described as arrays of two numbers, x first.
    EXPECT_EQ(body["velocity"], nlohmann::json({1.0f, 0.0f}));
    nlohmann::json collider;
    object->GetComponent<BoxCollider2D>()->Describe(collider);
    EXPECT_EQ(collider["isTrigger"], true);
    EXPECT_EQ(collider["enabled"], true);
    EXPECT_EQ(collider["size"], nlohmann::json({1.0f, 1.0f}));
}

}  // namespace
}  // namespace engine
