/*
 * Checks the geometry an image derives from its rect: the polygon covered by a partial fill and
 * the rect that keeps an aspect ratio. Fill polygons are judged by their area and by one corner
 * they must contain, which pins down amount, origin and direction without fixing the order or
 * number of vertices.
 */
#include "engine/widgets/UIImage.h"
#include "engine/widgets/testing/WidgetFixture.h"

#include <cmath>
#include <vector>

namespace engine {
namespace {

using test::WidgetFixture;

// Sums the cross products of neighbouring vertices, with the modulo joining the last to the first.
// The sign gives the winding, so comparing with a positive area also rejects a clockwise polygon.
float Area(const std::vector<Vector2>& polygon) {
    float twice = 0.0f;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const Vector2& a = polygon[i];
        const Vector2& b = polygon[(i + 1) % polygon.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return twice * 0.5f;  // positive: counter-clockwise
}

// Allows a small distance, because computed vertices need not match a corner exactly.
bool Has(const std::vector<Vector2>& polygon, Vector2 point) {
    for (const Vector2& p : polygon) {
        if (Vector2::Distance(p, point) < 1e-3f) return true;
    }
    return false;
}

class UIImageTest : public WidgetFixture {
protected:
    UIImage* MakeImage() { return MakeWith<UIImage>("Image", MakeCanvas("Canvas"), {0, 0, 200, 200}); }
};

TEST_F(UIImageTest, FilledImagesShowTheirFillAmountOfTheRect) {
    struct Case {
        const char* name;
        FillMethod method;
        int origin;
        bool clockwise;
        float amount;
        float areaFraction;
        Vector2 includes;  // a corner of the own rect (pivot top-left, y up) the fill must reach
    };
    // The own rect spans x 0..200 and y -200..0.
    const Case cases[] = {
        {"left quarter", FillMethod::Horizontal, 0, true, 0.25f, 0.25f, {0, -200}},
        {"right quarter", FillMethod::Horizontal, 1, true, 0.25f, 0.25f, {200, 0}},
        {"top half", FillMethod::Vertical, 1, true, 0.5f, 0.5f, {0, 0}},
        {"eighth clockwise from the bottom", FillMethod::Radial360, 0, true, 0.125f, 0.125f, {0, -200}},
        {"eighth counter-clockwise from the bottom",
         FillMethod::Radial360,
         0,
         false,
         0.125f,
         0.125f,
         {200, -200}},
        {"three quarters from the top", FillMethod::Radial360, 2, true, 0.75f, 0.75f, {200, 0}},
        {"seven eighths from the left", FillMethod::Radial360, 3, true, 0.875f, 0.875f, {0, 0}},
    };
    UIImage* image = MakeImage();
    image->SetType(ImageType::Filled);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        image->SetFillMethod(c.method);
        image->SetFillOrigin(c.origin);
        image->SetFillClockwise(c.clockwise);
        image->SetFillAmount(c.amount);
        std::vector<Vector2> polygon = image->FillPolygon();
        // An eighth clockwise from the bottom starts at (100, -200) and sweeps 45 degrees to the
        // corner (0, -200): a triangle of 100 * 100 / 2 = 5000, an eighth of 40000.
        EXPECT_NEAR(c.areaFraction * 200 * 200, Area(polygon), 1.0f);
        EXPECT_TRUE(Has(polygon, c.includes));
    }
    // Nothing filled means no polygon at all, not one with zero area.
    image->SetFillAmount(0.0f);
    EXPECT_TRUE(image->FillPolygon().empty());
    image->SetFillAmount(2.0f);
    EXPECT_EQ(1.0f, image->FillAmount());
    // A simple image ignores the fill amount, so 0.1 still yields the full rect.
    image->SetType(ImageType::Simple);
    image->SetFillAmount(0.1f);
    EXPECT_NEAR(200.0f * 200.0f, Area(image->FillPolygon()), 1e-2f);
}

TEST_F(UIImageTest, PreservedAspectFitsInsideTheRect) {
    UIImage* image = MakeImage();
    image->GetRectTransform()->SetSizeDelta({400, 200});
    EXPECT_EQ(image->GetRectTransform()->LocalRect(), image->FittedRect(1.0f));
    image->SetPreserveAspect(true);
    // A square in 400 x 200 is limited by the height, leaving 200 x 200 with (400 - 200) / 2 = 100
    // on either side.
    Rect fitted = image->FittedRect(1.0f);
    EXPECT_FLOAT_EQ(200.0f, fitted.width);
    EXPECT_FLOAT_EQ(200.0f, fitted.height);
    EXPECT_FLOAT_EQ(100.0f, fitted.x);  // centred in 0..400
    // At 4 to 1 the width is the limit instead: 400 / 4 = 100 high.
    fitted = image->FittedRect(4.0f);
    EXPECT_FLOAT_EQ(400.0f, fitted.width);
    EXPECT_FLOAT_EQ(100.0f, fitted.height);
}

}  // namespace
}  // namespace engine
