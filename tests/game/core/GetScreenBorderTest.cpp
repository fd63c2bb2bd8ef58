/*
 * Checks the components that place or size things by the visible width of the main camera. The
 * fixture fixes the screen size and an off-centre camera, so left and right edges lie at different
 * distances from zero and a mixed-up side or a forgotten camera offset shows. Some components act
 * as soon as they are added, while others need a frame to run first.
 */
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Screen.h"
#include "engine/runtime/Transform.h"
#include "engine/runtime/testing/EngineFixture.h"
#include "game/core/ClawHolder.h"
#include "game/core/GetScreenBorder.h"
#include "game/core/ObjectToCameraBorder.h"
#include "game/core/SpriteToScreenWidth.h"

#include <gtest/gtest.h>

namespace Zentrik::test {
namespace {

// A 540 x 960 screen and a camera 5 units high at (0.5, 2, -10): 2.8125 units to either side.
class GetScreenBorderTest : public engine::test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Screen::SetSize(540, 960);
        engine::GameObject* object = Spawn("MainCamera");
        object->SetTag(engine::Camera::kMainCameraTag);
        object->GetTransform()->SetPosition({0.5f, 2.0f, -10.0f});
        // Half the visible width is the half height times the aspect ratio: 5 * 540 / 960 =
        // 2.8125.
        object->AddComponent<engine::Camera>()->SetOrthographicSize(5.0f);
    }
};

// The left edge is at 0.5 - 2.8125 = -2.3125, and its distance from zero is the same for both
// arguments.
TEST_F(GetScreenBorderTest, BorderIsTheDistanceOfTheLeftEdgeFromZero) {
    EXPECT_NEAR(GetScreenBorder::GetScreenBorderAt(0.0f), 2.3125f, 1e-5f);
    EXPECT_NEAR(GetScreenBorder::GetScreenBorderAt(40.0f), 2.3125f, 1e-5f);
}

// A plain TEST, so the fixture's camera is not spawned and the border falls back to zero.
TEST(GetScreenBorderWithoutCamera, IsZero) {
    EXPECT_FLOAT_EQ(GetScreenBorder::GetScreenBorderAt(0.0f), 0.0f);
}

TEST_F(GetScreenBorderTest, ObjectsSnapToTheChosenBorderKeepingYAndZ) {
    for (auto [border, x] : std::vector<std::pair<ObjectToCameraBorder::Border, float>>{
             {ObjectToCameraBorder::Border::left, 0.5f - 2.8125f},
             {ObjectToCameraBorder::Border::rigt, 0.5f + 2.8125f}}) {
        engine::GameObject* object = Spawn("Wall");
        object->GetTransform()->SetPosition({9.0f, -3.0f, 4.0f});
        // No frame runs before the checks, so the snap has to happen while the component is being
        // added, after the position is set.
        object->AddComponent<ObjectToCameraBorder>(border);
        EXPECT_NEAR(object->GetTransform()->Position().x, x, 1e-5f);
        EXPECT_FLOAT_EQ(object->GetTransform()->Position().y, -3.0f);
        EXPECT_FLOAT_EQ(object->GetTransform()->Position().z, 4.0f);
    }
}

TEST_F(GetScreenBorderTest, SpriteStretchesToTwiceTheVisibleWidth) {
    engine::GameObject* object = Spawn("Backdrop");
    auto* sprite = object->AddComponent<engine::SpriteRenderer>();
    sprite->SetSize({1.0f, 3.0f});
    object->AddComponent<SpriteToScreenWidth>();
    RunFrames(1);
    // The visible width is 2 * 2.8125 = 5.625, and twice that is 11.25; the height of 3 is left
    // alone.
    EXPECT_NEAR(sprite->Size().x, 4.0f * 2.8125f, 1e-4f);
    EXPECT_FLOAT_EQ(sprite->Size().y, 3.0f);
}

TEST_F(GetScreenBorderTest, ClawHolderSwaysBetweenTheBordersInThreeSeconds) {
    engine::Transform* holder = Spawn("ClawHolder")->GetTransform();
    holder->GetGameObject()->AddComponent<ClawHolder>();
    RunFrames(1);
    // The holder turns 1.5 units inside the border, at 0.8125. It starts on the positive side and
    // takes three seconds each way, so six seconds bring it back.
    const float edge = 2.3125f - 1.5f;
    EXPECT_NEAR(holder->LocalPosition().x, edge, 0.05f);
    RunSeconds(3.0);
    EXPECT_NEAR(holder->LocalPosition().x, -edge, 0.05f);
    RunSeconds(3.0);
    EXPECT_NEAR(holder->LocalPosition().x, edge, 0.05f);
}

}  // namespace
}  // namespace Zentrik::test
