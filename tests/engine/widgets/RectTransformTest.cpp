/*
 * Checks how anchors, pivot, position, size, scale and rotation turn into rectangles, in the
 * canvas's reference pixels and in screen pixels. The tests build small trees of rects under
 * canvases and compare the results with hand-worked values. The fixture's screen gives half a
 * screen pixel per reference pixel; the scaling test changes screen size and scale mode to check
 * that factor itself.
 */
#include "engine/widgets/testing/WidgetFixture.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <string>

namespace engine {
namespace {

using test::WidgetFixture;

class RectTransformTest : public WidgetFixture {};

void ExpectRect(const Rect& expected, const Rect& actual) {
    EXPECT_NEAR(expected.x, actual.x, 1e-3f);
    EXPECT_NEAR(expected.y, actual.y, 1e-3f);
    EXPECT_NEAR(expected.width, actual.width, 1e-3f);
    EXPECT_NEAR(expected.height, actual.height, 1e-3f);
}

struct LayoutCase {
    const char* name;
    Vector2 anchorMin;
    Vector2 anchorMax;
    Vector2 pivot;
    // Moves the pivot away from the anchor point with y pointing up, unlike `expected`: {10, -20}
    // from the top-left corner ends 20 pixels down.
    Vector2 anchoredPosition;
    // Added to the span between the anchors, so it is the full size when they coincide and a
    // margin when they stretch: -40 on a width of 1080 gives 1040.
    Vector2 sizeDelta;
    Rect expected;  // reference pixels, top-left origin, inside a 1080 x 1920 canvas
};

TEST_F(RectTransformTest, RootCanvasesKeepTheSafeAreaClearUnlessTheyIgnoreIt) {
    Canvas::SetSafeAreaInsets({.bottom = 150.0f, .top = 40.0f});
    Canvas* screens = MakeCanvas("Screens");
    Canvas* banner = MakeCanvas("Banner");
    banner->SetIgnoresSafeArea(true);
    auto bottomStrip = [this](Canvas* canvas) {
        RectTransform* rect = RectTransform::Ensure(Spawn("Strip", canvas->GetTransform()));
        // Anchor y runs upwards, so this is the bottom edge, and the strip grows up from it. On a
        // 960 pixel high screen its top is at 960 - 75 - 50 = 835 above the inset, or at 910
        // without it.
        rect->SetAnchors({0, 0}, {1, 0});
        rect->SetPivot({0.5f, 0});
        rect->SetSizeDelta({0, 100});
        return rect->ScreenRect();
    };
    // Half a screen pixel per reference pixel: the strips are 75 and 20 pixels.
    ExpectRect({0, 835, 540, 50}, bottomStrip(screens));
    ExpectRect({0, 910, 540, 50}, bottomStrip(banner));
    EXPECT_NEAR(1920.0f - 190.0f, screens->Size().y, 1e-3f);
    EXPECT_NEAR(1920.0f, banner->Size().y, 1e-3f);

    RectTransform* whole = RectTransform::Ensure(Spawn("Whole", screens->GetTransform()));
    // What is left between the insets is 960 - 20 - 75 = 865 screen pixels high.
    whole->FillParent();
    ExpectRect({0, 20, 540, 865}, whole->ScreenRect());
}

TEST_F(RectTransformTest, LaysOutAgainstTheCanvasFromAnchorsPivotPositionAndSize) {
    // In "offset up and right" the anchor is at (540, 960); 100 right and 50 up puts the pivot at
    // (640, 910), and going back half the size gives (540, 860).
    const LayoutCase cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {440, 910, 200, 100}},
        {"offset up and right",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {100, 50},
         {200, 100},
         {540, 860, 200, 100}},
        {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {10, -20}, {50, 60}, {10, 20, 50, 60}},
        {"bottom-right pivot", {1, 0}, {1, 0}, {1, 0}, {0, 0}, {100, 40}, {980, 1880, 100, 40}},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -100}, {20, 50, 1040, 1820}},
        {"top strip", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 300}, {0, 0, 1080, 300}},
    };
    Canvas* canvas = MakeCanvas("Canvas");
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        RectTransform* rect = RectTransform::Ensure(Spawn(c.name, canvas->GetTransform()));
        rect->SetAnchors(c.anchorMin, c.anchorMax);
        rect->SetPivot(c.pivot);
        rect->SetAnchoredPosition(c.anchoredPosition);
        rect->SetSizeDelta(c.sizeDelta);
        ExpectRect(c.expected, rect->ReferenceRect());
        Rect screen = rect->ScreenRect();
        ExpectRect({c.expected.x / 2, c.expected.y / 2, c.expected.width / 2, c.expected.height / 2}, screen);
    }
}

TEST_F(RectTransformTest, NestsInsideItsParentAndScalesAboutItsPivot) {
    Canvas* canvas = MakeCanvas("Canvas");
    GameObject* panel = MakeWidget("Panel", canvas, {100, 200, 400, 400});
    GameObject* child = MakeWidget("Child", panel->GetTransform(), {50, 50, 100, 100});
    ExpectRect({150, 250, 100, 100}, child->GetComponent<RectTransform>()->ReferenceRect());

    // Scaling the panel about its top-left pivot doubles the child's offset and size.
    panel->GetTransform()->SetLocalScale({2, 2, 1});
    // The offset becomes 100 + 2 * 50 = 200 across and 200 + 2 * 50 = 300 down. The child now ends
    // at x = 400, and the points below lie on either side of that edge.
    ExpectRect({200, 300, 200, 200}, child->GetComponent<RectTransform>()->ReferenceRect());
    EXPECT_TRUE(child->GetComponent<RectTransform>()->ContainsScreenPoint(ToScreen({390, 490})));
    EXPECT_FALSE(child->GetComponent<RectTransform>()->ContainsScreenPoint(ToScreen({410, 490})));
}

TEST_F(RectTransformTest, RotationTurnsTheRectAboutItsPivotForHitTesting) {
    Canvas* canvas = MakeCanvas("Canvas");
    RectTransform* bar = RectTransform::Ensure(Spawn("Bar", canvas->GetTransform()));
    bar->SetSizeDelta({400, 40});  // centred, wide and flat
    EXPECT_TRUE(bar->ContainsScreenPoint(ToScreen({540 + 180, 960})));
    // The bar first covers x 340 to 740 and y 940 to 980; a quarter turn about (540, 960) makes
    // that x 520 to 560 and y 760 to 1160.
    bar->GetTransform()->SetLocalRotation(90.0f);
    EXPECT_FALSE(bar->ContainsScreenPoint(ToScreen({540 + 180, 960})));
    EXPECT_TRUE(bar->ContainsScreenPoint(ToScreen({540, 960 - 180})));
    ExpectRect({520, 760, 40, 400}, bar->ReferenceRect());
}

struct ScaleCase {
    int width;
    int height;
    CanvasScaleMode mode;
    float expectedScale;
};

TEST_F(RectTransformTest, RootCanvasScalesTheReferenceResolutionToTheScreen) {
    // At 1080 x 2400 the width ratio is 1 and the height ratio 1.25: matching gives their
    // geometric mean, about 1.118, while Fit takes the smaller, 1.
    const ScaleCase cases[] = {
        {540, 960, CanvasScaleMode::MatchWidthOrHeight, 0.5f},
        {1080, 1920, CanvasScaleMode::MatchWidthOrHeight, 1.0f},
        {1080, 2400, CanvasScaleMode::MatchWidthOrHeight, std::sqrt(1.25f)},  // halfway in log space
        {1080, 2400, CanvasScaleMode::Fit, 1.0f},
        {2160, 1920, CanvasScaleMode::Fit, 1.0f},
    };
    Canvas* canvas = MakeCanvas("Canvas");
    for (const ScaleCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        // One canvas serves all the cases, so its scale must follow both a new screen size and a
        // new mode.
        Screen::SetSize(c.width, c.height);
        canvas->SetScaleMode(c.mode);
        EXPECT_NEAR(c.expectedScale, canvas->ScaleFactor(), 1e-4f);
        Vector2 size = canvas->Size();
        EXPECT_NEAR(c.width / c.expectedScale, size.x, 1e-2f);
        EXPECT_NEAR(c.height / c.expectedScale, size.y, 1e-2f);
        // A stretched child always covers the whole screen.
        RectTransform* full = RectTransform::Ensure(Spawn("Full", canvas->GetTransform()));
        full->FillParent();
        ExpectRect({0, 0, float(c.width), float(c.height)}, full->ScreenRect());
    }
}

TEST_F(RectTransformTest, DescribesItsRectInReferencePixels) {
    Canvas* canvas = MakeCanvas("Canvas");
    GameObject* panel = MakeWidget("Panel", canvas, {100, 200, 300, 400});
    nlohmann::json state;
    panel->GetComponent<RectTransform>()->Describe(state);
    // The array holds x, y, width and height. Whole numbers this small are exact in floating
    // point, so they are compared without a tolerance.
    EXPECT_EQ(nlohmann::json({100.0, 200.0, 300.0, 400.0}), state["rect"]);
}

}  // namespace
}  // namespace engine
