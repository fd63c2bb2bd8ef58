// A dynamic body with no solid shape and no joint flies outside Box2D's solver; its motion must
// stay what Box2D itself gives, to the bit, through pushes, slow apexes and sleep.
#include "tests/engine/physics/PhysicsFixture.h"

#include <box2d/box2d.h>

#include <bit>
#include <cstdint>
#include <string>

namespace engine {
namespace {

// The starting state given to both bodies. The name becomes part of the test's name, so it may
// hold only letters, digits and underscores.
struct FlightCase {
    std::string name;
    float mass;
    float drag;
    float angularDrag;
    float gravityScale;
    bool freezeRotation;
    Vector2 position;
    Vector2 velocity;
    float degreesPerSecond;
};

class FreeFlightTest : public test::PhysicsFixture, public ::testing::WithParamInterface<FlightCase> {
protected:
    // The same body straight in a Box2D world: a shapeless body's mass is a disc of radius 0.5.
    b2Body* MakeReference(const FlightCase& flight, Vector2 position) {
        // Sets up the body in Box2D's own terms, with angles in radians. It has no fixture to take
        // a mass from, so the mass data is given by hand.
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position.Set(position.x, position.y);
        def.linearDamping = flight.drag;
        def.angularDamping = flight.angularDrag;
        def.gravityScale = flight.gravityScale;
        def.fixedRotation = flight.freezeRotation;
        b2Body* body = _reference.CreateBody(&def);
        // A disc's inertia is half its mass times the radius squared: 0.5 * 0.25 = 0.125 per unit
        // of mass, so a mass of 3 gives 0.375.
        b2MassData mass{flight.mass, b2Vec2(0.0f, 0.0f), 0.125f * flight.mass};
        body->SetMassData(&mass);
        body->SetLinearVelocity({flight.velocity.x, flight.velocity.y});
        body->SetAngularVelocity(flight.degreesPerSecond * Mathf::Deg2Rad);
        return body;
    }

    // Its gravity has to equal the engine's default, since the test body falls under that.
    b2World _reference{b2Vec2(0.0f, -9.81f)};
};

uint32_t Bits(float value) {
    // Comparing bits is stricter than comparing floats: 0.0 and -0.0 are equal as floats but
    // differ here in the sign bit.
    return std::bit_cast<uint32_t>(value);
}

TEST_P(FreeFlightTest, MovesAsBox2DMovesItToTheBit) {
    const FlightCase& flight = GetParam();
    GameObject* object = Spawn("Body");
    object->GetTransform()->SetPosition(flight.position);
    auto* body = object->AddComponent<Rigidbody2D>();
    body->SetMass(flight.mass);
    body->SetDrag(flight.drag);
    body->SetAngularDrag(flight.angularDrag);
    body->SetGravityScale(flight.gravityScale);
    body->SetFreezeRotation(flight.freezeRotation);
    body->SetVelocity(flight.velocity);
    body->SetAngularVelocity(flight.degreesPerSecond);
    // Takes the position read back from the body, so both start from the very same floats.
    b2Body* reference = MakeReference(flight, body->Position());

    for (int step = 1; step <= 120; ++step) {
        // Pushes go to both bodies before the step, with true to wake the reference. The drifting
        // case moves at 0.005, below Box2D's sleep threshold of 0.01, and falls asleep after about
        // half a second, some 25 steps, so this force also tests waking.
        if (step == 30) {
            body->AddForce({3.0f, 1.0f}, ForceMode2D::Force);
            reference->ApplyForceToCenter({3.0f, 1.0f}, true);
        }
        if (step == 45) {
            body->AddTorque(0.5f, ForceMode2D::Impulse);
            reference->ApplyAngularImpulse(0.5f, true);
        }
        if (step == 60) {
            // Moving the transform teleports the body at the next step, turned as the transform is.
            Transform* transform = object->GetTransform();
            transform->SetPosition({2.0f, 5.0f});
            reference->SetTransform({2.0f, 5.0f}, transform->Rotation() * Mathf::Deg2Rad);
            // SetTransform leaves a sleeping body asleep, so the wake has to be asked for.
            reference->SetAwake(true);
        }
        // Slow enough to count as resting, so a body without gravity can fall asleep again before
        // step 120.
        if (step == 75) {
            body->SetVelocity({0.001f, 0.0f});
            body->SetAngularVelocity(0.0f);
            reference->SetLinearVelocity({0.001f, 0.0f});
            reference->SetAngularVelocity(0.0f);
        }
        StepOnce();
        // Must use the same time step as the engine. The iteration counts change nothing here, as
        // this world has no contacts or joints.
        _reference.Step(Time::FixedDeltaTime(), 8, 3);
        SCOPED_TRACE("step " + std::to_string(step));
        ASSERT_EQ(Bits(body->Position().x), Bits(reference->GetPosition().x));
        ASSERT_EQ(Bits(body->Position().y), Bits(reference->GetPosition().y));
        // Box2D's radians are turned into degrees with one multiplication by the same constant;
        // another way of converting could round differently and fail on the last bit.
        ASSERT_EQ(Bits(body->Rotation()), Bits(reference->GetAngle() * Mathf::Rad2Deg));
        ASSERT_EQ(Bits(body->Velocity().x), Bits(reference->GetLinearVelocity().x));
        ASSERT_EQ(Bits(body->Velocity().y), Bits(reference->GetLinearVelocity().y));
        ASSERT_EQ(Bits(body->AngularVelocity()), Bits(reference->GetAngularVelocity() * Mathf::Rad2Deg));
        ASSERT_EQ(body->IsAwake(), reference->IsAwake());
    }
    EXPECT_EQ(Bits(object->GetTransform()->Position().y), Bits(reference->GetPosition().y));
}

// With steps of 0.02 s, 8000 degrees a second is 160 degrees a step, over Box2D's cap of 90. A
// fall at 99.9 gains 0.1962 in the first step and would cover just over 2 units, Box2D's cap on
// movement in one step. The throw at 4.9 reaches its apex after about 0.5 s, near step 25.
INSTANTIATE_TEST_SUITE_P(
    Flights, FreeFlightTest,
    ::testing::Values(
        FlightCase{"Falling", 1.0f, 0.0f, 0.05f, 1.0f, false, {0.0f, 0.0f}, {0.0f, 0.0f}, 0.0f},
        FlightCase{"ThrownPastItsApex", 1.0f, 0.0f, 0.05f, 1.0f, false, {1.0f, 2.0f}, {0.0f, 4.9f}, 0.0f},
        FlightCase{
            "HeavySpinningAndDamped", 3.0f, 0.3f, 0.5f, 0.5f, false, {-4.0f, 1.5f}, {2.0f, 1.0f}, 200.0f},
        FlightCase{
            "SpunPastTheRotationCap", 1.0f, 0.0f, 0.0f, 0.0f, false, {0.0f, 0.0f}, {0.0f, 0.0f}, 8000.0f},
        FlightCase{"PastTheSpeedCap", 1.0f, 0.0f, 0.05f, 1.0f, false, {0.0f, 0.0f}, {0.0f, -99.9f}, 0.0f},
        FlightCase{"FrozenRotation", 2.0f, 0.0f, 0.05f, 1.0f, true, {0.0f, 0.0f}, {1.0f, 0.0f}, 90.0f},
        FlightCase{"DriftingToSleep", 1.0f, 0.0f, 0.05f, 0.0f, false, {0.0f, 0.0f}, {0.005f, 0.0f}, 0.0f},
        FlightCase{
            "UpsideDownAtNegativeZero", 1.0f, 0.0f, 0.0f, 0.0f, false, {-0.0f, -0.0f}, {0.0f, 0.0f}, 180.0f}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace engine
