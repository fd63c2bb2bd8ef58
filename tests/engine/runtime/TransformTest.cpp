#include "engine/runtime/Transform.h"
#include "engine/runtime/testing/EngineFixture.h"

#include <gmock/gmock.h>

#include <functional>
#include <vector>

namespace engine {
namespace {

using ::testing::ElementsAre;

void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

class TransformTest : public test::EngineFixture {
protected:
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
        Vector3 before = grandchild->Position();
        float turnBefore = grandchild->Rotation();
        change.apply();
        // The chain derived afresh, without any kept value.
        Vector3 expected = child->TransformPoint(grandchild->LocalPosition());
        float expectedTurn = grandchild->LocalRotation() + child->LocalRotation() +
                             (child->Parent() != nullptr ? child->Parent()->LocalRotation() : 0.0f);
        EXPECT_EQ(grandchild->Position(), expected) << change.what;
        EXPECT_FLOAT_EQ(grandchild->Rotation(), expectedTurn) << change.what;
        EXPECT_TRUE(grandchild->Position() != before || grandchild->Rotation() != turnBefore) << change.what;
    }
}

TEST_F(TransformTest, SetParentKeepsWorldOrLocalValues) {
    child->SetLocalPosition({1.0f, 0.0f});
    Transform* other = Spawn("Other")->GetTransform();
    Vector3 world = child->Position();
    child->SetParent(other);
    ExpectNear(child->Position(), world);
    EXPECT_FLOAT_EQ(child->Rotation(), 90.0f);
    ExpectNear(child->LocalScale(), {2.0f, 2.0f, 1.0f});

    child->SetParent(parent, false);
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
    EXPECT_EQ(child->GetSiblingIndex(), 2);
    EXPECT_EQ(parent->GetChild(0), second);
    EXPECT_EQ(parent->ChildCount(), 3);

    Transform* root = Spawn("Root")->GetTransform();
    root->SetAsFirstSibling();
    EXPECT_EQ(TestScene().RootObjects().front(), root->GetGameObject());
    EXPECT_EQ(parent->GetSiblingIndex(), 1);
}

}  // namespace
}  // namespace engine
