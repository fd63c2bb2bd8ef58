/*
 * Renders small scenes offscreen and reads back pixels to check placement, tint, layering,
 * blending, text and screenshots. The fixture fixes the camera so that world positions turn into
 * pixels by simple arithmetic: x becomes 270 + 100x and y becomes 480 - 100y, since pixel rows run
 * downwards. Sprite places a sprite from a test atlas, and Frame draws once and returns the image.
 * The atlas and the canvas pass are shared by the whole process, so the fixture resets both after
 * a test.
 */
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/runtime/Screen.h"
#include "engine/runtime/Transform.h"
#include "engine/runtime/testing/EngineFixture.h"
#include "tests/engine/render/TestAtlas.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace engine {
namespace {

// Compares red, green and blue but not alpha. The tolerance, 8 steps by default, absorbs rounding
// in blending.
bool Near(Pixel actual, Pixel expected, int tolerance = 8) {
    return std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance &&
           std::abs(actual.b - expected.b) <= tolerance;
}

// Offscreen frames of 540 x 960 with no display at all, under a camera showing 100 pixels per unit
// with world (0, 0) at pixel (270, 480).
class SdlRendererTest : public test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Offscreen drawing must not need a display: take away any a desktop session would lend us.
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        Screen::SetSize(540, 960);
        SpriteAtlas::SetMain(test::MakeTestAtlas());
        GameObject* object = Spawn("Main Camera");
        object->GetTransform()->SetPosition({0, 0, -10});
        camera = object->AddComponent<Camera>();
        // Half the view's height in units: 9.6 units over 960 px gives the 100 px per unit the
        // tests count on.
        camera->SetOrthographicSize(4.8f);
        camera->SetBackgroundColor(Color::FromBytes(0, 0, 80));
        renderer = SdlRenderer::CreateOffscreen(540, 960);
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the
        // renderer without checking it.
        ASSERT_NE(renderer, nullptr);
        // The process id keeps test processes running at the same time from sharing, and deleting,
        // one folder.
        folder = std::filesystem::temp_directory_path() / ("zentrik-render-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
    }
    void TearDown() override {
        // The renderer goes first, while the atlas and the engine it drew from still exist.
        renderer.reset();
        SpriteAtlas::SetMain(nullptr);
        // An empty pass replaces the one a test may have set; otherwise it would draw into later
        // tests too.
        Renderer::SetCanvasPass({});
        std::filesystem::remove_all(folder);
        EngineFixture::TearDown();
    }

    SpriteRenderer* Sprite(const std::string& sprite, Vector3 position) {
        // The object takes the sprite's name, so a test can find it again with GameObject::Find.
        auto* drawn = SpawnWith<SpriteRenderer>(sprite, sprite);
        drawn->GetTransform()->SetPosition(position);
        return drawn;
    }
    Image Frame() {
        renderer->RenderFrame();
        return renderer->ReadPixels();
    }

    Camera* camera = nullptr;
    std::unique_ptr<SdlRenderer> renderer;
    std::filesystem::path folder;
};

TEST_F(SdlRendererTest, ScreenshotIsAPngOfTheFrameSize) {
    Sprite("red", {0, 0, 0});
    // Once attached, the renderer is driven by the frame loop, without a direct call to
    // RenderFrame.
    renderer->Attach();
    RunFrames(1);  // drawn in the frame loop's draw phase
    std::string path = (folder / "shot.png").string();
    ASSERT_TRUE(renderer->SaveScreenshot(path));

    std::ifstream file(path, std::ios::binary);
    char signature[8] = {};
    file.read(signature, 8);
    // A PNG file begins with one non-text byte followed by the letters PNG, hence the + 1.
    EXPECT_EQ(std::string(signature + 1, 3), "PNG");
    Image shot = Image::LoadPng(path);
    ASSERT_EQ(shot.Width(), 540);
    ASSERT_EQ(shot.Height(), 960);
    EXPECT_TRUE(Near(shot.At(270, 480), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(shot.At(5, 5), {0, 0, 80, 255}));
}

TEST_F(SdlRendererTest, DifferentScenesGiveDifferentPictures) {
    Sprite("red", {-1, 0, 0});
    Image first = Frame();
    // Removed at once, so the next frame cannot still show the red sprite.
    Object::DestroyImmediate(GameObject::Find("red"));
    Sprite("green", {1, 2, 0});
    Image second = Frame();
    ASSERT_FALSE(first.Empty());
    // Comparing from one begin iterator is valid because both frames are 540 x 960.
    EXPECT_FALSE(std::equal(first.Pixels().begin(), first.Pixels().end(), second.Pixels().begin()));
    EXPECT_TRUE(Near(first.At(170, 480), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(second.At(170, 480), {0, 0, 80, 255}));
    // World (1, 2) is pixel (270 + 100, 480 - 200).
    EXPECT_TRUE(Near(second.At(370, 280), {0, 255, 0, 255}));
}

TEST_F(SdlRendererTest, SpritesAreTurnedTintedAndLayered) {
    SpriteRenderer* arrow = Sprite("arrow", {0, 0, 0});  // red then blue, pivot on its left edge
    arrow->GetTransform()->SetRotation(90.0f);           // now pointing up: red below blue
    SpriteRenderer* tinted = Sprite("white", {-2, -2, 0});
    tinted->SetColor(Color{1, 1, 0, 1});
    SpriteRenderer* under = Sprite("green", {-2, -2, 0});
    under->SetSortingOrder(-1);  // hidden under the tinted square
    Image frame = Frame();
    // With the pivot on the left edge, the turned arrow rises from (270, 480). 25 px up is in its
    // red half and 75 px up in its blue half.
    EXPECT_TRUE(Near(frame.At(270, 455), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(frame.At(270, 405), {0, 0, 255, 255}));
    EXPECT_TRUE(Near(frame.At(320, 480), {0, 0, 80, 255}));  // where it pointed before turning
    EXPECT_TRUE(Near(frame.At(70, 680), {255, 255, 0, 255}));
}

TEST_F(SdlRendererTest, SpritesLookTheSameOnceBakedForReuse) {
    // The first frame draws them directly, later ones copy the baked pictures.
    SpriteRenderer* arrow = Sprite("arrow", {-1, 1, 0});
    arrow->GetTransform()->SetRotation(33.0f);
    arrow->GetTransform()->SetLocalScale({1.3f, 0.7f, 1});
    SpriteRenderer* tinted = Sprite("panel", {1, -1, 0});
    tinted->SetColor(Color{1, 0.5f, 0.25f, 0.75f});
    tinted->SetFlipX(true);
    // Three frames of an unchanged scene: the first against the second compares direct drawing
    // with baked copies, the second against the third checks that copying is repeatable to the
    // last bit.
    Image direct = Frame();
    Image baked = Frame();
    Image again = Frame();
    int differing = 0;
    for (int y = 0; y < direct.Height(); ++y) {
        for (int x = 0; x < direct.Width(); ++x)
            differing += Near(direct.At(x, y), baked.At(x, y), 48) ? 0 : 1;
    }
    EXPECT_LT(differing, 400);  // edges may round the other way (a few hundred of half a million pixels)
    EXPECT_TRUE(std::equal(baked.Pixels().begin(), baked.Pixels().end(), again.Pixels().begin()));
    // Red is 0.75 * 255 = 191 and green 0.5 * 0.75 * 255 = 96. Blue is 0.25 * 0.75 * 255 = 48 plus
    // a quarter of the background's 80, making 68.
    EXPECT_TRUE(Near(baked.At(370, 580), {191, 96, 68, 255}));  // tinted, three quarters over the background
    // The pivot is at (170, 380). This point is 33 px right and 22 px up of it, about 34 degrees,
    // so it lies close to the arrow's middle line.
    EXPECT_TRUE(Near(baked.At(203, 358), {255, 0, 0, 255}));    // along the turned arrow
    EXPECT_TRUE(Near(direct.At(203, 358), {255, 0, 0, 255}));
}

TEST_F(SdlRendererTest, HalfTransparentSpritesBlendWithTheBackground) {
    Sprite("white", {0, 0, 0})->SetColor(Color{1, 1, 1, 0.5f});
    // Half of white plus half of the background: 127.5 for red and green, 127.5 + 40 for blue.
    EXPECT_TRUE(Near(Frame().At(270, 480), {128, 128, 168, 255}));
}

TEST_F(SdlRendererTest, LinesAndSlicedPanelsAreDrawn) {
    auto* line = SpawnWith<LineRenderer>("Line");
    line->SetPositions({{-2, 3, 0}, {2, 3, 0}});
    // 0.1 units is 10 px, so the line at y = 3 covers rows 175 to 185; row 180 is on it and row
    // 170 is clear.
    line->SetWidth(0.1f);
    line->SetColor(Color{1, 1, 0, 1});
    SpriteRenderer* panel = Sprite("panel", {0, -2, 0});
    panel->SetDrawMode(SpriteDrawMode::Sliced);
    // 3 x 1 units is 300 x 100 px centred on (270, 680), so the left edge is at 120. Column 124
    // falls in the border and column 140 past it.
    panel->SetSize({3, 1});
    Image frame = Frame();
    EXPECT_TRUE(Near(frame.At(270, 180), {255, 255, 0, 255}));
    EXPECT_TRUE(Near(frame.At(270, 170), {0, 0, 80, 255}));
    EXPECT_TRUE(Near(frame.At(124, 680), {0, 0, 0, 255}));        // the border stays 10 px wide
    EXPECT_TRUE(Near(frame.At(140, 680), {255, 255, 255, 255}));  // then the stretched middle
}

TEST_F(SdlRendererTest, WorldTextIsDrawnWithTheDejaVuFont) {
    ASSERT_TRUE(renderer->Fonts().IsLoaded()) << "install fonts-dejavu-core";
    // On black, a bright red channel can come from nothing but the text.
    camera->SetBackgroundColor(Color::Black());
    auto* text = SpawnWith<TextMesh>("Label", "HELLO");
    text->SetFontSize(8);
    text->SetAnchor(TextAnchor::MiddleCenter);
    Image frame = Frame();
    int lit = 0;
    int outside = 0;
    for (int y = 0; y < frame.Height(); ++y) {
        for (int x = 0; x < frame.Width(); ++x) {
            bool on = frame.At(x, y).r > 128;
            // A box of about 400 x 120 px round the middle of the frame. Lit pixels outside it
            // would mean wrong anchoring or size.
            bool near = std::abs(x - 270) < 200 && std::abs(y - 480) < 60;
            (near ? lit : outside) += on ? 1 : 0;
        }
    }
    EXPECT_GT(lit, 1000);
    EXPECT_EQ(outside, 0);
}

TEST_F(SdlRendererTest, CanvasShapesDrawOverTheWorld) {
    Sprite("white", {0, 0, 0});
    // Canvas points are in pixels from the top left corner, not world units, and the pass is drawn
    // after the world.
    Renderer::SetCanvasPass([](DrawList& list) {
        // The right half of the white square, in red from the atlas.
        const Vector2 points[] = {{270, 380}, {370, 380}, {370, 580}, {270, 580}};
        // Positions within the sprite, from its top left (0, 0) to its bottom right (1, 1), one
        // for each point in the same order.
        const Vector2 fractions[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        list.AddSpritePolygon(*list.Atlas()->Find("red"), points, fractions, Color::White());
    });
    Image frame = Frame();
    EXPECT_TRUE(Near(frame.At(300, 480), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(frame.At(240, 480), {255, 255, 255, 255}));
}

TEST_F(SdlRendererTest, ScreenshotsFailClearlyWhenThereIsNoFrame) {
    // Nothing has been drawn yet, so saving returns false, logs one error and leaves no file
    // behind.
    EXPECT_FALSE(renderer->SaveScreenshot((folder / "early.png").string()));
    EXPECT_EQ(Logged().Count(LogLevel::Error, "no frame has been drawn"), 1);
    NullRenderer none;
    // Even after a frame the null renderer has no picture to save, so the error names the kind of
    // renderer needed.
    none.RenderFrame();
    EXPECT_FALSE(none.SaveScreenshot((folder / "none.png").string()));
    EXPECT_EQ(Logged().Count(LogLevel::Error, "offscreen renderer"), 1);
    EXPECT_FALSE(std::filesystem::exists(folder / "early.png"));
}

}  // namespace
}  // namespace engine
