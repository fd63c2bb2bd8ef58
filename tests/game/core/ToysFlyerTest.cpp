/*
 * Runs a ToysFlyer on a toy through two flings and checks the toy's sprite name and upward speed
 * after the first, and the speed again after the second.
 */
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Transform.h"
#include "engine/runtime/testing/EngineFixture.h"
#include "game/core/ToysFlyer.h"

#include <gtest/gtest.h>

#include <set>

namespace Zentrik::test {
namespace {

class ToysFlyerTest : public engine::test::EngineFixture {};

TEST_F(ToysFlyerTest, FlingsTheToyUpWithANewLookEveryFewSeconds) {
    engine::Random::SetSeed(3);
    engine::GameObject* toy = Spawn("FlyingToy");
    auto* sprite = toy->AddComponent<engine::SpriteRenderer>();
    auto* body = toy->AddComponent<engine::Rigidbody2D>();
    // Without gravity the speed changes through flings alone, so the readings can be compared
    // directly.
    body->SetGravityScale(0.0f);
    engine::GameObject* flyerObject = Spawn("ToysFlyer");
    // Kept inactive until the scene data is set, so the component starts with its toy and sprites.
    flyerObject->SetActive(false);
    auto* flyer = flyerObject->AddComponent<ToysFlyer>();
    flyer->SetSceneData({.toy = toy, .sprites = {"toy_00", "toy_01", "toy_02"}});
    flyerObject->SetActive(true);
    RunFrames(2);
    EXPECT_NE(sprite->SpriteName(), "");
    EXPECT_GE(body->Velocity().y, 13.0f);
    EXPECT_LE(body->Velocity().y, 18.0f);

    // The next fling comes 6 to 11 seconds later: the upward speed doubles, as gravity is off.
    RunSeconds(5.9);
    const float before = body->Velocity().y;
    RunSeconds(5.2);
    // By now 11.1 s have passed since the first fling, just over the longest wait, so a second
    // push of at least 13 must have been added.
    EXPECT_GE(body->Velocity().y, before + 13.0f);
}

}  // namespace
}  // namespace Zentrik::test
