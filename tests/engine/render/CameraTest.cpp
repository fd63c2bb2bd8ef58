/*
 * Checks an orthographic camera's conversions between screen, viewport and world points, its
 * visible rectangle, and which camera counts as the main one. The expected values are worked out
 * from the fixture's screen size, camera position and half-height, so changing one of those
 * changes the cases too. The screen size is shared state, which is why the fixture sets it before
 * each test and puts it back afterwards.
 */
#include "engine/render/Camera.h"

#include "engine/runtime/Screen.h"
#include "engine/runtime/Transform.h"
#include "engine/runtime/testing/EngineFixture.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// The conversions multiply and divide by the view size, so components are compared with a small
// tolerance and not for equality.
void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// A 540 x 960 screen seen by a camera at (1, 20, -10) with half-height 8: the view spans x -3.5..5.5
// and y 12..28, at 60 pixels per unit.
class CameraTest : public test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Screen::SetSize(540, 960);
        GameObject* object = Spawn("Main Camera");
        object->SetTag(Camera::kMainCameraTag);
        object->GetTransform()->SetPosition({1.0f, 20.0f, -10.0f});
        camera = object->AddComponent<Camera>();
        camera->SetOrthographicSize(8.0f);
    }
    void TearDown() override {
        Screen::SetSize(540, 960);
        EngineFixture::TearDown();
    }

    Camera* camera = nullptr;
};

TEST_F(CameraTest, ScreenPointsAreBottomLeftPixelsMappedOntoTheView) {
    struct Case {
        Vector3 screen;
        Vector3 world;
    };
    // The z of a screen point is its distance in front of the camera, so with the camera at -10 a
    // z of 10 gives world z 0. In the last case 60 pixels are 1 unit, so x is -3.5 + 1 = -2.5 and
    // y is 12 + 900 / 60 = 27.
    const Case cases[] = {
        {{0, 0, 10}, {-3.5f, 12.0f, 0.0f}},      // bottom-left corner, on the z = 0 plane
        {{540, 960, 10}, {5.5f, 28.0f, 0.0f}},   // top-right corner
        {{270, 480, 40}, {1.0f, 20.0f, 30.0f}},  // centre, 40 in front of the camera
        {{0, 0.5f, 50}, {-3.5f, 12.0f + 0.5f / 60.0f, 40.0f}},
        {{60, 900, 0}, {-2.5f, 27.0f, -10.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.x << "," << c.screen.y);
        ExpectNear(camera->ScreenToWorldPoint(c.screen), c.world);
        ExpectNear(camera->WorldToScreenPoint(c.world), c.screen);
    }
    EXPECT_FLOAT_EQ(camera->PixelsPerUnit(), 60.0f);
    EXPECT_FLOAT_EQ(camera->Aspect(), 540.0f / 960.0f);
}

TEST_F(CameraTest, ViewportAndScreenRoundTripThroughTheWorld) {
    // The view is 9 wide and 16 high, so x is -3.5 + 0.25 * 9 = -1.25, y is 12 + 0.75 * 16 = 24
    // and z is -10 + 5 = -5.
    ExpectNear(camera->ViewportToWorldPoint({0.25f, 0.75f, 5}), {-1.25f, 24.0f, -5.0f});
    // The second point is far outside the view and the third is at the camera's own depth. Both
    // must survive the round trip, so the conversions may not clamp.
    for (Vector3 world : {Vector3{0, 0, 0}, Vector3{-7.3f, 102.5f, 3}, Vector3{4.25f, 19.0f, -10}}) {
        ExpectNear(camera->ViewportToWorldPoint(camera->WorldToViewportPoint(world)), world);
        ExpectNear(camera->ScreenToWorldPoint(camera->WorldToScreenPoint(world)), world);
        ExpectNear(
            camera->ViewportToScreenPoint(camera->ScreenToViewportPoint(camera->WorldToScreenPoint(world))),
            camera->WorldToScreenPoint(world));
    }
}

TEST_F(CameraTest, ViewFollowsTheCameraAndTheScreenShape) {
    camera->GetTransform()->SetPosition({0.0f, -50.0f, -10.0f});
    Screen::SetSize(1000, 500);
    // The half-height stays 8 and the width follows the screen's shape: 1000 / 500 = 2 makes the
    // half-width 16. The corner is then (0 - 16, -50 - 8).
    Rect view = camera->WorldRect();
    EXPECT_FLOAT_EQ(view.x, -16.0f);
    EXPECT_FLOAT_EQ(view.y, -58.0f);
    EXPECT_FLOAT_EQ(view.width, 32.0f);
    EXPECT_FLOAT_EQ(view.height, 16.0f);
    ExpectNear(camera->ScreenToWorldPoint({1000, 250, 10}), {16.0f, -50.0f, 0.0f});
}

TEST_F(CameraTest, MainPrefersAnEnabledCameraTaggedMainCamera) {
    Camera* plain = SpawnWith<Camera>("Plain");
    EXPECT_EQ(Camera::Main(), camera);  // tagged, though created first anyway

    Camera* tagged = SpawnWith<Camera>("Tagged");
    tagged->GetGameObject()->SetTag(Camera::kMainCameraTag);
    // With the first tagged camera disabled, the other tagged one must win over Plain, although
    // Plain was created earlier.
    camera->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), tagged);

    tagged->GetGameObject()->SetActive(false);
    EXPECT_EQ(Camera::Main(), plain);  // no tagged camera left: the first enabled one

    plain->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), nullptr);

    camera->SetEnabled(true);
    // The camera is enabled again first, so the null result can only come from its destruction.
    // Plain is still disabled and Tagged's object is still inactive.
    Object::DestroyImmediate(camera->GetGameObject());
    EXPECT_EQ(Camera::Main(), nullptr);
}

}  // namespace
}  // namespace engine
