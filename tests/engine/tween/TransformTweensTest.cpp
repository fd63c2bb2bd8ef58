/*
 * Tests the ready-made tweens that move, scale, turn, punch and shake a transform. The toy hangs
 * below a parent at (10, 20), so world and local shortcuts must give different results. Ordinary
 * shortcuts have to land on their end value, while punches and shakes have to leave the rest pose
 * and come back to it exactly. The remaining tests cover the link between tween and transform:
 * destroying the object or asking for its tweens by target must reach tweens that were never given
 * a target by hand. Shakes also draw on a seeded random stream, so their paths can be repeated.
 */
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "tests/engine/tween/TweenFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace engine {
namespace {

class TransformTweensTest : public test::TweenFixture {
protected:
    void SetUp() override {
        TweenFixture::SetUp();
        GameObject* parent = Spawn("Parent");
        parent->GetTransform()->SetLocalPosition({10.0f, 20.0f});
        object = Spawn("Toy", parent->GetTransform());
        transform = object->GetTransform();
        transform->SetLocalPosition({1.0f, 2.0f, 3.0f});
    }

    GameObject* object = nullptr;
    Transform* transform = nullptr;
};

// The check compares with == in nearly each case, so a tween has to write the end value itself.
// Adding a scaled difference to the start may miss it by a bit, for example at 1.3 or 0.1.
struct ShortcutCase {
    const char* name;
    std::function<Tween(Transform*)> start;
    std::function<bool(const Transform*)> landed;
};

TEST_F(TransformTweensTest, ShortcutsLandExactlyOnTheirEnd) {
    const std::vector<ShortcutCase> cases{
        {"Move",
         [](Transform* t) {
             return TransformTweens::Move(t, {4.0f, 5.0f, 6.0f}, 0.5f);
         },
         [](const Transform* t) {
             return t->Position() == Vector3{4.0f, 5.0f, 6.0f};
         }},
        {"MoveX", [](Transform* t) { return TransformTweens::MoveX(t, 15.0f, 0.5f); },
         [](const Transform* t) {
             // The toy starts at local (1, 2, 3), which is world (11, 22, 3). Moving x in world
             // space must leave 22 and 3 alone; a tween that mistook 15 for a local x would end at
             // 25.
             return t->Position() == Vector3{15.0f, 22.0f, 3.0f};
         }},
        {"MoveY", [](Transform* t) { return TransformTweens::MoveY(t, -1.0f, 0.5f); },
         [](const Transform* t) {
             return t->Position() == Vector3{11.0f, -1.0f, 3.0f};
         }},
        {"LocalMove",
         [](Transform* t) {
             return TransformTweens::LocalMove(t, {4.0f, 5.0f}, 0.5f);
         },
         [](const Transform* t) {
             // The target gives no z, so z is 0 and the tween also brings it down from 3. The
             // shortcuts for one axis keep it.
             return t->LocalPosition() == Vector3{4.0f, 5.0f, 0.0f};
         }},
        {"LocalMoveX", [](Transform* t) { return TransformTweens::LocalMoveX(t, 7.0f, 0.5f); },
         [](const Transform* t) {
             return t->LocalPosition() == Vector3{7.0f, 2.0f, 3.0f};
         }},
        {"LocalMoveY", [](Transform* t) { return TransformTweens::LocalMoveY(t, 7.0f, 0.5f); },
         [](const Transform* t) {
             return t->LocalPosition() == Vector3{1.0f, 7.0f, 3.0f};
         }},
        {"Scale", [](Transform* t) { return TransformTweens::Scale(t, 1.3f, 0.5f); },
         [](const Transform* t) {
             return t->LocalScale() == Vector3{1.3f, 1.3f, 1.3f};
         }},
        {"Scale per axis",
         [](Transform* t) {
             return TransformTweens::Scale(t, {2.0f, 0.5f, 1.0f}, 0.5f);
         },
         [](const Transform* t) {
             return t->LocalScale() == Vector3{2.0f, 0.5f, 1.0f};
         }},
        {"ScaleX", [](Transform* t) { return TransformTweens::ScaleX(t, 0.1f, 0.5f); },
         [](const Transform* t) {
             return t->LocalScale() == Vector3{0.1f, 1.0f, 1.0f};
         }},
        {"ScaleY", [](Transform* t) { return TransformTweens::ScaleY(t, 0.1f, 0.5f); },
         [](const Transform* t) {
             return t->LocalScale() == Vector3{1.0f, 0.1f, 1.0f};
         }},
        {"LocalRotate", [](Transform* t) { return TransformTweens::LocalRotate(t, 360.0f, 0.5f); },
         [](const Transform* t) { return t->LocalRotation() == 360.0f; }},
        {"Rotate", [](Transform* t) { return TransformTweens::Rotate(t, -45.0f, 0.5f); },
         [](const Transform* t) { return std::fabs(t->Rotation() + 45.0f) < 1e-4f; }},
    };
    for (const ShortcutCase& c : cases) {
        // The cases share one transform, so the pose is reset each time; otherwise the end of one
        // case would be the start of the next.
        transform->SetLocalPosition({1.0f, 2.0f, 3.0f});
        transform->SetLocalScale(Vector3::One());
        transform->SetLocalRotation(0.0f);
        const Tween tween = c.start(transform);
        // The tweens last 0.5 s, which is 8 frames. The check halfway makes sure that the end
        // value was not written at once.
        Frames(4);
        EXPECT_FALSE(c.landed(transform)) << c.name;
        Frames(4);
        EXPECT_TRUE(c.landed(transform)) << c.name;
        EXPECT_FALSE(tween.IsActive()) << c.name;
    }
}

TEST_F(TransformTweensTest, ShortcutTweensDieWithTheirObject) {
    const Tween move = TransformTweens::Move(transform, {100.0f, 0.0f}, 1.0f);
    const Tween shake = TransformTweens::ShakeScale(transform, 1.0f, 0.5f);
    Frames(1);
    // Destruction waits until the end of the frame, so the first of the next two frames still runs
    // the tweens on a live transform. The second is the one in which they must already be gone.
    Object::Destroy(object);
    Frames(2);  // ASan would flag any write through the freed transform
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(shake.IsActive());
}

TEST_F(TransformTweensTest, KillTargetTakesTheTransform) {
    TransformTweens::Move(transform, {100.0f, 0.0f}, 1.0f);
    TransformTweens::Scale(transform, 2.0f, 1.0f);
    // No target is set here: the shortcuts register the transform themselves. The count includes
    // tweens that have not yet had their first frame.
    EXPECT_EQ(Tween::KillTarget(transform), 2);
}

TEST_F(TransformTweensTest, NullTransformIsLoggedAndGivesAnEmptyHandle) {
    // The call gives back an inactive handle instead of failing, so a chained call on it does
    // nothing. The log entry names the shortcut that was called.
    EXPECT_FALSE(TransformTweens::Move(nullptr, {}, 1.0f).IsActive());
    EXPECT_EQ(Logged().Count(LogLevel::Error, "TransformTweens::Move"), 1);
}

struct ShakingCase {
    const char* name;
    std::function<Tween(Transform*)> start;
    float strength;  // no component leaves the start by more
};

// Largest distance from the rest pose over the run, checked each frame; ends where it began.
TEST_F(TransformTweensTest, PunchAndShakeMoveAwayAndEndExactlyAtTheStart) {
    const std::vector<ShakingCase> cases{
        {"PunchPosition",
         [](Transform* t) {
             return TransformTweens::PunchPosition(t, {0.5f, 1.0f, 0.0f}, 1.0f);
         },
         1.0f},
        {"PunchScale",
         [](Transform* t) {
             return TransformTweens::PunchScale(t, {0.3f, 0.3f, 0.0f}, 0.5f, 6, 0.5f);
         },
         0.3f},
        {"PunchRotation",
         [](Transform* t) { return TransformTweens::PunchRotation(t, 30.0f, 0.75f, 4, 0.0f); }, 30.0f},
        {"ShakePosition", [](Transform* t) { return TransformTweens::ShakePosition(t, 1.0f, 0.4f, 12); },
         0.4f},
        {"ShakeScale",
         [](Transform* t) {
             // Each axis has its own strength here, so the bound for the case is the largest of
             // them, 0.2.
             return TransformTweens::ShakeScale(t, 0.5f, {0.2f, 0.1f, 0.0f});
         },
         0.2f},
        {"ShakeRotation",
         [](Transform* t) { return TransformTweens::ShakeRotation(t, 1.0f, 20.0f, 10, 30.0f); }, 20.0f},
    };
    for (const ShakingCase& c : cases) {
        transform->SetLocalPosition({1.0f, 2.0f, 3.0f});
        transform->SetLocalScale(Vector3::One());
        // Starting at 15 degrees rather than 0 tells a tween that returns to its start from one
        // that merely resets the rotation to zero.
        transform->SetLocalRotation(15.0f);
        const Vector3 position = transform->LocalPosition();
        const Vector3 scale = transform->LocalScale();
        const float rotation = transform->LocalRotation();
        const Tween tween = c.start(transform);
        float farthest = 0.0f;
        // Only the end of the tween stops this loop, and its last pass still measures the final
        // pose. The largest single component is kept, not the length of the offset.
        while (tween.IsActive()) {
            Frames(1);
            const Vector3 dp = transform->LocalPosition() - position;
            const Vector3 ds = transform->LocalScale() - scale;
            // Position, scale and rotation are all measured in each case, so a punch of one that
            // also disturbed another would count towards the limit.
            const float parts[] = {dp.x, dp.y, dp.z, ds.x, ds.y, ds.z, transform->LocalRotation() - rotation};
            for (const float part : parts) farthest = std::max(farthest, std::fabs(part));
        }
        // The lower bound catches a tween that hardly moves. The upper one allows a small share
        // for rounding, because the offsets are found by subtracting the start again.
        EXPECT_GT(farthest, 0.2f * c.strength) << c.name;
        EXPECT_LE(farthest, c.strength * 1.0001f) << c.name;
        EXPECT_EQ(transform->LocalPosition(), position) << c.name;
        EXPECT_EQ(transform->LocalScale(), scale) << c.name;
        EXPECT_EQ(transform->LocalRotation(), rotation) << c.name;
    }
}

TEST_F(TransformTweensTest, PunchElasticityZeroNeverSwingsPastTheStart) {
    // With elasticity 0 the punch swings out and returns but does not cross to the other side, so
    // the rotation stays at or above its start of 0. The 16 frames cover the whole second.
    TransformTweens::PunchRotation(transform, 30.0f, 1.0f, 8, 0.0f).SetEase(Ease::Linear);
    for (int frame = 0; frame < 16; ++frame) {
        Frames(1);
        EXPECT_GE(transform->LocalRotation(), 0.0f) << "frame " << frame;
    }
}

// The shake stream is taken from the shared seed when the tween system registers, so each run
// starts from a fresh engine.
TEST_F(TransformTweensTest, TheSameSeedShakesTheSameWay) {
    const auto run = [](uint64_t seed) {
        FrameLoop::Shutdown();
        // The seed has to be set after the shutdown and before the first tween, because that tween
        // brings the tween system up again and with it the shake stream.
        Random::SetSeed(seed);
        Transform* shaken = SceneManager::CreateScene("Run")->CreateGameObject("Shaken")->GetTransform();
        TransformTweens::ShakePosition(shaken, 0.5f, 1.0f);
        std::vector<Vector3> path;
        for (int frame = 0; frame < 8; ++frame) {
            Frames(1);
            path.push_back(shaken->LocalPosition());
        }
        return path;
    };
    const std::vector<Vector3> first = run(5);
    // The whole path is compared exactly, frame by frame. The other seed in the next check guards
    // against a shake that ignores the seed and would pass this one anyway.
    EXPECT_EQ(run(5), first);
    EXPECT_NE(run(6), first);
}

}  // namespace
}  // namespace engine
