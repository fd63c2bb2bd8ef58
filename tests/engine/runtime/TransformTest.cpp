/*
 * Checks how a chain of transforms turns local values into world values and back: the parent's
 * scale is applied first, then its turn about z, then its position. The fixture hangs a child
 * below a parent that is moved, turned by 90 degrees and scaled by 2, so a wrong order or sign
 * shows up in the numbers. Some tests compare with a tolerance. The one for frames that only move
 * compares bit for bit against the formula written out again in the helpers. Re-parenting and
 * sibling order start from the same parent and child.
 */
#include "engine/runtime/Transform.h"
#include "engine/runtime/testing/EngineFixture.h"

#include <gmock/gmock.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

namespace engine {
namespace {

using ::testing::ElementsAre;

// The tolerance is needed because a float quarter turn is not exact: the cosine of 90 degrees
// comes out as a tiny non-zero number, which leaks into each rotated component.
void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// The whole formula, step by step, as a frame that turns or scales takes it: the bits a frame that
// only moves must give too.
Vector3 Rotated(Vector3 v, float degrees) {
    const float radians = degrees * Mathf::Deg2Rad;
    // A zero angle skips the trigonometry but not the sums that follow. The sine takes the angle
    // itself, so an angle of -0 gives a sine of -0, and that sign decides the sign of zero
    // results. For v = (-0, -0) and degrees +0, x is -0 - (0 * -0) = +0, where simply returning v
    // would give -0.
    const float c = radians != 0.0f ? std::cos(radians) : 1.0f;
    const float s = radians != 0.0f ? std::sin(radians) : radians;
    return {c * v.x - s * v.y, s * v.x + c * v.y, v.z};
}
// The order is fixed: scale, turn, then move. Turning before an uneven scale would stretch along
// the wrong axes.
Vector3 FullyToParent(Vector3 local, Vector3 position, float degrees, Vector3 scale) {
    return Rotated({local.x * scale.x, local.y * scale.y, local.z * scale.z}, degrees) + position;
}
// Undoes FullyToParent in reverse order: take off the position, turn back, divide by the scale.
// Each scale component must be non-zero. Negating the angle also turns +0 into -0, which reaches
// Rotated as a sine of -0.
Vector3 FullyFromParent(Vector3 inParent, Vector3 position, float degrees, Vector3 scale) {
    const Vector3 v = Rotated(inParent - position, -degrees);
    return {v.x / scale.x, v.y / scale.y, v.z / scale.z};
}

// Comparing floats directly would accept -0 as equal to +0. Casting each component to its 32 bits
// makes the sign of zero and the last rounding bit count.
void ExpectSameBits(Vector3 actual, Vector3 expected, const char* what) {
    EXPECT_EQ(std::bit_cast<uint32_t>(actual.x), std::bit_cast<uint32_t>(expected.x)) << what << " x";
    EXPECT_EQ(std::bit_cast<uint32_t>(actual.y), std::bit_cast<uint32_t>(expected.y)) << what << " y";
    EXPECT_EQ(std::bit_cast<uint32_t>(actual.z), std::bit_cast<uint32_t>(expected.z)) << what << " z";
}

class TransformTest : public test::EngineFixture {
protected:
    // Googletest builds a new fixture object for each test, so the tests may move, turn and
    // re-parent these two freely. The child keeps its initial local values until a test sets them.
    void SetUp() override {
        EngineFixture::SetUp();
        parent = Spawn("Parent")->GetTransform();
        parent->SetLocalPosition({10.0f, 0.0f});
        parent->SetLocalRotation(90.0f);
        parent->SetLocalScale({2.0f, 2.0f, 1.0f});
        child = Spawn("Child", parent)->GetTransform();
    }
    Transform* parent = nullptr;
    Transform* child = nullptr;
};

TEST_F(TransformTest, WorldValuesComposeThroughTheParent) {
    child->SetLocalPosition({1.0f, 0.0f, 3.0f});
    child->SetLocalRotation(45.0f);
    // Local (1, 0, 3) is scaled to (2, 0, 3), turned by 90 degrees to (0, 2, 3) and moved by (10,
    // 0, 0), giving (10, 2, 3). The turns simply add up: 90 + 45 = 135.
    ExpectNear(child->Position(), {10.0f, 2.0f, 3.0f});
    EXPECT_FLOAT_EQ(child->Rotation(), 135.0f);
    ExpectNear(child->LossyScale(), {2.0f, 2.0f, 1.0f});
    ExpectNear(child->Right(), {-0.70710678f, 0.70710678f, 0.0f});
    ExpectNear(parent->Up(), {-1.0f, 0.0f, 0.0f});

    for (Vector3 point : {Vector3{0, 0}, Vector3{1, -2, 4}, Vector3{-3.5f, 7}}) {
        ExpectNear(child->InverseTransformPoint(child->TransformPoint(point)), point);
    }
    child->SetPosition({4.0f, 5.0f});
    ExpectNear(child->Position(), {4.0f, 5.0f});
    child->SetRotation(0.0f);
    // Setting a world rotation stores what is left after the parent's turn: 0 - 90 = -90.
    EXPECT_FLOAT_EQ(child->LocalRotation(), -90.0f);
}

// World values are kept once read; every change above or at a transform must make it derive them
// again, or a grandchild would report where it was before its grandparent moved.
TEST_F(TransformTest, KeptWorldValuesFollowEveryChangeAbove) {
    Transform* grandchild = Spawn("Grandchild", child)->GetTransform();
    child->SetLocalPosition({1.0f, 0.0f});
    grandchild->SetLocalPosition({0.0f, 1.0f});
    Transform* other = Spawn("Other")->GetTransform();
    other->SetLocalPosition({0.0f, 100.0f});
    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    // The changes run in order and build on each other, so moving or removing an entry alters the
    // state that the later ones start from.
    const std::vector<Change> changes = {
        {"parent moved",
         [&] {
             parent->SetPosition({-4.0f, 2.0f});
         }},
        {"parent turned", [&] { parent->SetRotation(30.0f); }},
        {"parent scaled",
         [&] {
             parent->SetLocalScale({3.0f, 1.0f, 1.0f});
         }},
        {"child moved",
         [&] {
             child->SetLocalPosition({2.0f, -1.0f});
         }},
        {"child turned", [&] { child->SetLocalRotation(-60.0f); }},
        {"child re-parented, local kept", [&] { child->SetParent(other, false); }},
        {"child back, world kept", [&] { child->SetParent(parent); }},
    };
    for (const Change& change : changes) {
        // These reads do more than remember the old values: they fill the kept world values just
        // before the change. Without them the grandchild might have nothing stale to report, and
        // the test could pass without proving anything.
        Vector3 before = grandchild->Position();
        float turnBefore = grandchild->Rotation();
        change.apply();
        // The chain derived afresh, without any kept value.
        Vector3 expected = child->TransformPoint(grandchild->LocalPosition());
        // The sum reaches only one level above the child, which is enough because both parent and
        // other are roots.
        float expectedTurn = grandchild->LocalRotation() + child->LocalRotation() +
                             (child->Parent() != nullptr ? child->Parent()->LocalRotation() : 0.0f);
        EXPECT_EQ(grandchild->Position(), expected) << change.what;
        EXPECT_FLOAT_EQ(grandchild->Rotation(), expectedTurn) << change.what;
        // Each change must visibly move or turn the grandchild, or the checks above would hold
        // even for a stale value. This includes the last one: the child keeps its own world
        // values, but the parent's uneven scale of 3 by 1 now stretches the grandchild's offset.
        EXPECT_TRUE(grandchild->Position() != before || grandchild->Rotation() != turnBefore) << change.what;
    }
}

// Frames that only move take a short way through the formula; signed zeros and rounding must come
// out as the whole formula gives them, since scene dumps compare positions bit for bit.
TEST_F(TransformTest, FramesThatOnlyMoveGiveTheWholeFormulasBits) {
    struct Frame {
        Vector3 position;
        float degrees;
    };
    const Vector3 one = Vector3::One();
    const std::vector<Frame> frames = {
        {{0.0f, 0.0f, 0.0f}, 0.0f},
        {{-0.0f, -0.0f, -0.0f}, -0.0f},
        {{0.0f, -3.42f, 0.0f}, 0.0f},
        {{1e-8f, 61.56f, -0.0f}, -0.0f},
    };
    // The points aim at rounding and at zeros. At 1e8 neighbouring floats are 8 apart, so an
    // offset of 3.42 vanishes. A y of 3.42 below a frame at -3.42 cancels to +0, and 1e-30 is lost
    // beside 1e-8.
    const std::vector<Vector3> points = {
        {0.0f, 0.0f, 0.0f},    {-0.0f, -0.0f, -0.0f}, {-0.0f, 5.0f, 0.0f},  {1e-30f, -0.0f, 2.0f},
        {5.6f, -23.94f, 0.0f}, {-5.6f, 1e8f, -0.0f},  {0.1f, 3.42f, 40.0f},
    };
    Transform* top = Spawn("Top")->GetTransform();
    Transform* middle = Spawn("Middle", top)->GetTransform();
    Transform* moved = Spawn("Moved", middle)->GetTransform();
    Transform* nearTop = Spawn("NearTop", top)->GetTransform();
    // The two zeros differ on purpose: adding +0 turns a -0 into +0, while adding -0 leaves either
    // zero as it was.
    const Vector3 step{0.25f, 0.0f, -0.0f};
    for (const Frame& above : frames) {
        // Each frame is paired with each other one and with itself, so moved is tested below two
        // levels and nearTop below one, with both signs of zero at either level.
        for (const Frame& below : frames) {
            top->SetLocalPosition(above.position);
            top->SetLocalRotation(above.degrees);
            middle->SetLocalPosition(below.position);
            middle->SetLocalRotation(below.degrees);
            for (Vector3 point : points) {
                moved->SetPosition(point);
                const Vector3 local =
                    FullyFromParent(FullyFromParent(point, above.position, above.degrees, one),
                                    below.position, below.degrees, one);
                ExpectSameBits(moved->LocalPosition(), local, "local");
                // The expected world position is worked out from the rounded local one, not taken
                // from point. Going down and up again may lose bits, and Position must report that
                // result rather than echo what was passed to SetPosition.
                const Vector3 world = FullyToParent(FullyToParent(local, below.position, below.degrees, one),
                                                    above.position, above.degrees, one);
                ExpectSameBits(moved->Position(), world, "world");
                moved->SetLocalPosition(point);
                ExpectSameBits(moved->Position(),
                               FullyToParent(FullyToParent(point, below.position, below.degrees, one),
                                             above.position, above.degrees, one),
                               "world of a local point");

                nearTop->SetPosition(point);
                const Vector3 nearLocal = FullyFromParent(point, above.position, above.degrees, one);
                ExpectSameBits(nearTop->LocalPosition(), nearLocal, "local below one parent");
                ExpectSameBits(nearTop->Position(), FullyToParent(nearLocal, above.position, above.degrees, one),
                               "world below one parent");
                // From a world position that has to be derived first.
                nearTop->SetLocalPosition(point);
                nearTop->Translate(step);
                // The step is added in world space, so the expected value goes up through the
                // parent, takes the step and comes back down. Adding the step straight to the
                // local position could round differently.
                const Vector3 stepped = FullyToParent(point, above.position, above.degrees, one) + step;
                ExpectSameBits(nearTop->LocalPosition(), FullyFromParent(stepped, above.position, above.degrees, one),
                               "local after a step");
            }
        }
    }
}

TEST_F(TransformTest, SetParentKeepsWorldOrLocalValues) {
    child->SetLocalPosition({1.0f, 0.0f});
    Transform* other = Spawn("Other")->GetTransform();
    Vector3 world = child->Position();
    child->SetParent(other);
    ExpectNear(child->Position(), world);
    EXPECT_FLOAT_EQ(child->Rotation(), 90.0f);
    // Below a parent with no turn or scale of its own, the old world turn of 90 and scale of 2
    // have to become the child's local values.
    ExpectNear(child->LocalScale(), {2.0f, 2.0f, 1.0f});

    child->SetParent(parent, false);
    // With false the local values stay and the world ones change. The child's local position was
    // already equal to its world position (10, 2, 0) below other, and it carries that over
    // unchanged.
    ExpectNear(child->LocalPosition(), world);
    EXPECT_EQ(child->Root(), parent);
    EXPECT_TRUE(child->IsChildOf(parent));
    EXPECT_FALSE(parent->IsChildOf(child));
}

TEST_F(TransformTest, SiblingOrderCanBeChanged) {
    Transform* second = Spawn("Second", parent)->GetTransform();
    Transform* third = Spawn("Third", parent)->GetTransform();
    third->SetAsFirstSibling();
    EXPECT_THAT(parent->Children(), ElementsAre(third, child, second));
    third->SetAsLastSibling();
    EXPECT_THAT(parent->Children(), ElementsAre(child, second, third));
    child->SetSiblingIndex(99);
    // An index past the end is clamped to the last place, so 99 becomes 2 among three children and
    // second moves up to the front.
    EXPECT_EQ(child->GetSiblingIndex(), 2);
    EXPECT_EQ(parent->GetChild(0), second);
    EXPECT_EQ(parent->ChildCount(), 3);

    Transform* root = Spawn("Root")->GetTransform();
    // A transform without a parent is ordered among the scene's root objects, so putting this one
    // first pushes parent from index 0 to 1.
    root->SetAsFirstSibling();
    EXPECT_EQ(TestScene().RootObjects().front(), root->GetGameObject());
    EXPECT_EQ(parent->GetSiblingIndex(), 1);
}

}  // namespace
}  // namespace engine
