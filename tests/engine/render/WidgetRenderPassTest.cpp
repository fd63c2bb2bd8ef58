/*
 * Draws widget canvases with an offscreen SdlRenderer and checks the colours of the pixels read
 * back. Tests place widgets in reference pixels and probe screen pixels, which are half as large
 * in number: a widget at x 600 appears at 300. The fixture installs the widget pass, the test
 * atlas and a camera before creating the renderer, and Frame() then renders and reads back
 * whatever the canvases hold at that moment. The last test needs none of this and measures
 * characters directly.
 */
#include "engine/render/WidgetRenderPass.h"

#include "engine/render/Camera.h"
#include "engine/render/FontTextMeasurer.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/TextureLibrary.h"
#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/RawImage.h"
#include "engine/widgets/ScrollRect.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/UIImage.h"
#include "engine/widgets/internal/WidgetDrawList.h"
#include "engine/widgets/testing/WidgetFixture.h"
#include "tests/engine/render/TestAtlas.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace engine {
namespace {

// Compares each colour channel separately and ignores alpha. With the default tolerance a channel
// may be 8 off, but not 9.
bool Near(Pixel actual, Pixel expected, int tolerance = 8) {
    return std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance &&
           std::abs(actual.b - expected.b) <= tolerance;
}

// Has to stay equal to the camera colour set in SetUp, since tests use it to recognise places
// where nothing was drawn.
constexpr Pixel kBackground{0, 0, 80, 255};

// Canvases drawn offscreen at 540 x 960, half a screen pixel per reference pixel, over a dark blue
// camera background.
class WidgetRenderPassTest : public test::WidgetFixture {
protected:
    void SetUp() override {
        WidgetFixture::SetUp();
        WidgetRenderPass::Install();
        SpriteAtlas::SetMain(test::MakeTestAtlas());
        SpawnWith<Camera>("Main Camera")->SetBackgroundColor(Color::FromBytes(0, 0, 80));
        renderer = SdlRenderer::CreateOffscreen(540, 960);
        ASSERT_NE(renderer, nullptr);
    }
    // The renderer goes first, ahead of the pictures it drew from. The library, the main atlas and
    // the installed pass are static, so they are undone here to keep them out of the next test.
    void TearDown() override {
        renderer.reset();
        TextureLibrary::Clear();
        SpriteAtlas::SetMain(nullptr);
        WidgetRenderPass::Uninstall();
        WidgetFixture::TearDown();
    }

    // Inside the fixture and its tests this name hides the picture class, which is why that one is
    // written engine::Image here.
    UIImage* Image(Component* parent, Rect area, const std::string& sprite) {
        auto* image = MakeWith<UIImage>("Image", parent, area);
        image->SetSprite(sprite);
        return image;
    }
    // Renders anew on each call, so a change made to a widget between two calls shows in the
    // second picture.
    engine::Image Frame() {
        renderer->RenderFrame();
        return renderer->ReadPixels();
    }
    // Pixels in `area` (screen pixels) whose colour is near `colour`.
    static int Count(const engine::Image& frame, PixelRect area, Pixel colour) {
        int count = 0;
        for (int y = area.y; y < area.Bottom(); ++y) {
            // The tolerance of 40 is wider than Near's default, so that slightly blended edge
            // pixels still count. The area must lie within the frame.
            for (int x = area.x; x < area.Right(); ++x) count += Near(frame.At(x, y), colour, 40) ? 1 : 0;
        }
        return count;
    }

    std::unique_ptr<SdlRenderer> renderer;
};

TEST_F(WidgetRenderPassTest, ImagesDrawSimpleSlicedFilledAndPlain) {
    Canvas* canvas = MakeCanvas("Canvas");
    UIImage* panel = Image(canvas, {100, 100, 400, 200}, "panel");  // screen 50, 50, 200 x 100
    panel->SetType(ImageType::Sliced);
    UIImage* dial = Image(canvas, {600, 100, 200, 200}, "red");  // screen 300, 50, 100 x 100
    dial->SetType(ImageType::Filled);
    dial->SetFillMethod(FillMethod::Radial360);
    dial->SetFillOrigin(2);
    dial->SetFillAmount(0.5f);
    UIImage* plain = Image(canvas, {100, 600, 200, 200}, "");  // screen 50, 300
    plain->SetColor(Color{1, 1, 0, 1});
    Image(canvas, {600, 600, 200, 100}, "arrow");  // screen 300, 300, 100 x 50

    engine::Image frame = Frame();
    EXPECT_TRUE(Near(frame.At(52, 100), {0, 0, 0, 255}));  // a 10-pixel border stays 5 pixels on screen
    // If the whole sprite were stretched to 200 pixels, its 10 of 60 border pixels would cover
    // about 33, and this point would be black.
    EXPECT_TRUE(Near(frame.At(57, 100), {255, 255, 255, 255}));
    // Close to the opposite corner at (250, 150), to show that the right and bottom borders keep
    // their thickness too.
    EXPECT_TRUE(Near(frame.At(247, 148), {0, 0, 0, 255}));
    // The dial spans 300 to 400 with its centre at 350. Half a turn from this origin fills the
    // right side, so 375 is red and 325 shows the background.
    EXPECT_TRUE(Near(frame.At(375, 100), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(frame.At(325, 100), kBackground));
    EXPECT_TRUE(Near(frame.At(100, 350), {255, 255, 0, 255}));
    // The arrow changes colour at 350, halfway across, so the probes at 320 and 380 would swap if
    // it were drawn mirrored.
    EXPECT_TRUE(Near(frame.At(320, 325), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(frame.At(380, 325), {0, 0, 255, 255}));
}

TEST_F(WidgetRenderPassTest, CanvasesStackBySortingOrderAndFadeWithTheirGroups) {
    // Created before the canvas it must cover, so creation order would give the opposite result.
    Canvas* top = MakeCanvas("Top", 5);
    Canvas* bottom = MakeCanvas("Bottom", 1);
    Image(top, {0, 0, 200, 200}, "green");
    Image(bottom, {100, 0, 200, 200}, "red");
    engine::Image frame = Frame();
    // On screen "Top" covers columns 0 to 99 and "Bottom" 50 to 149, so 75 lies in both and 125 in
    // the lower one alone.
    EXPECT_TRUE(Near(frame.At(75, 50), {0, 255, 0, 255}));   // both: the higher order on top
    EXPECT_TRUE(Near(frame.At(125, 50), {255, 0, 0, 255}));  // the lower one alone

    top->GetGameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.0f);
    EXPECT_TRUE(Near(Frame().At(75, 50), {255, 0, 0, 255}));
}

TEST_F(WidgetRenderPassTest, CanvasesDrawNothingInTheSafeAreaAndScrollViewsOnlyInTheirViewport) {
    Canvas::SetSafeAreaInsets({.bottom = 200.0f});  // the bottom 100 screen pixels
    Canvas* screens = MakeCanvas("Screens");
    Canvas* banner = MakeCanvas("Banner", 1);
    banner->SetIgnoresSafeArea(true);
    // Reaching past the canvas's bottom edge (1720 reference pixels tall) into the kept strip.
    Image(screens, {0, 1520, 400, 400}, "red");
    Image(banner, {600, 1720, 200, 200}, "green");
    // A scroll view showing the upper half of a taller content.
    GameObject* view = MakeWidget("View", screens, {0, 200, 400, 400});
    auto* scroll = view->AddComponent<ScrollRect>();
    // The view serves as its own viewport. On screen it shows rows 100 to 299, while the content
    // runs on to 499, so without clipping the probe at 350 would be green.
    scroll->SetViewport(view->GetComponent<RectTransform>());
    UIImage* content = Image(scroll, {0, 0, 400, 800}, "green");

    engine::Image frame = Frame();
    EXPECT_TRUE(Near(frame.At(100, 850), {255, 0, 0, 255})) << "above the strip";
    EXPECT_EQ(Count(frame, {0, 860, 200, 100}, {255, 0, 0, 255}), 0) << "in the strip";
    EXPECT_TRUE(Near(frame.At(350, 900), {0, 255, 0, 255})) << "a banner draws in the strip";
    EXPECT_TRUE(Near(frame.At(100, 250), {0, 255, 0, 255})) << "inside the viewport";
    EXPECT_TRUE(Near(frame.At(100, 350), kBackground)) << "content past the viewport";
    // What is cut away takes no touches either.
    EXPECT_EQ(internal::WidgetDrawList::RaycastTop({100, 250}), content);
    EXPECT_EQ(internal::WidgetDrawList::RaycastTop({100, 350}), nullptr);
}

TEST_F(WidgetRenderPassTest, RawImagesShowNamedPicturesElseSpritesElseTheirColour) {
    Canvas* canvas = MakeCanvas("Canvas");
    auto picture = std::make_shared<engine::Image>(2, 1);
    picture->At(0, 0) = {0, 255, 0, 255};
    picture->At(1, 0) = {255, 0, 255, 255};
    TextureLibrary::Set("promo", picture);
    // The two pixels are stretched to 50 screen pixels each. The probes at 20 and 80 keep away
    // from the seam, where scaling may blend them.
    MakeWith<RawImage>("Promo", canvas, {0, 0, 200, 100})->SetTexture("promo");
    auto* right = MakeWith<RawImage>("Right", canvas, {0, 200, 200, 100});
    // No picture of this name was put in the library, so the lookup has to go on to the atlas.
    right->SetTexture("arrow");
    right->SetUvRect({0.5f, 0.0f, 0.5f, 1.0f});  // only the blue half, stretched
    MakeWith<RawImage>("Missing", canvas, {0, 400, 200, 100})->SetTexture("nothing");

    engine::Image frame = Frame();
    EXPECT_TRUE(Near(frame.At(20, 25), {0, 255, 0, 255}));
    EXPECT_TRUE(Near(frame.At(80, 25), {255, 0, 255, 255}));
    // With the whole sprite shown, column 10 would fall in its red half.
    EXPECT_TRUE(Near(frame.At(10, 125), {0, 0, 255, 255}));
    // The name is in neither place, so the widget draws as a plain rectangle in its colour, which
    // this test leaves at white.
    EXPECT_TRUE(Near(frame.At(50, 225), {255, 255, 255, 255}));
}

TEST_F(WidgetRenderPassTest, TextIsDrawnWhereItsLayoutPutsItWithItsColourTags) {
    ASSERT_TRUE(renderer->Fonts().IsLoaded()) << "install fonts-dejavu-core";
    Canvas* canvas = MakeCanvas("Canvas");
    auto* label = MakeWith<Text>("Label", canvas, {0, 0, 1080, 200});
    label->SetFontSize(80);
    label->SetText("<color=#FF0000>WWWW</color>WWWW");
    TextLayout layout = label->Layout();
    // One glyph for each W: the tags must not leave glyphs of their own.
    ASSERT_EQ(layout.Glyphs().size(), 8u);
    // Screen pixels of the red and the white halves, from the widget's own layout.
    int split = static_cast<int>(layout.Glyphs()[4].box.x * 0.5f);
    int end = static_cast<int>((layout.Glyphs()[7].box.x + layout.Glyphs()[7].box.width) * 0.5f);

    engine::Image frame = Frame();
    // A low bar rather than an exact count, because the number of covered pixels depends on the
    // font's shapes and smoothing.
    EXPECT_GT(Count(frame, {0, 0, split, 60}, {255, 0, 0, 255}), 200);
    EXPECT_EQ(Count(frame, {0, 0, split, 60}, {255, 255, 255, 255}), 0);
    EXPECT_GT(Count(frame, {split, 0, end - split, 60}, {255, 255, 255, 255}), 200);
    // Starts 2 pixels past the last glyph to allow for rounding and soft edges, then runs to the
    // right side of the 540-pixel frame.
    EXPECT_EQ(Count(frame, {end + 2, 0, 540 - end - 2, 100}, {255, 255, 255, 255}), 0);
}

TEST(FontTextMeasurerTest, MeasuresWithTheDrawnFont) {
    FontTextMeasurer measurer;
    EXPECT_GT(measurer.Advance(U'W', 40.0f), measurer.Advance(U'i', 40.0f));
    // Doubling the size should double the advance, with one pixel allowed for rounding.
    EXPECT_NEAR(measurer.Advance(U'W', 80.0f), 2.0f * measurer.Advance(U'W', 40.0f), 1.0f);
    // Expects 46.4 pixels, so anything from 43.4 to 49.4 passes.
    EXPECT_NEAR(measurer.LineHeight(40.0f), 40.0f * 1.16f, 3.0f);
}

}  // namespace
}  // namespace engine
