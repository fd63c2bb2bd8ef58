/*
 * Draws shapes into small images and checks the pixels against areas and distances worked out by
 * hand or by brute force. A shape answers with a signed distance, negative inside, and a fill
 * turns that distance into coverage over a ramp one pixel wide, so a mistake in either shows up as
 * wrong alpha. Some tests sum or read alpha after a fill, while others ask the shape or the paint
 * directly. The area sums depend on a new image starting out fully transparent.
 */
#include "engine/render/Painter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace engine {
namespace {

// Opaque, so the alpha a fill leaves on an empty image is the coverage itself.
constexpr Color kRed{1, 0, 0, 1};

// Sum of alpha over the image, in pixels of full coverage.
float CoveredArea(const Image& image) {
    float sum = 0.0f;
    for (const Pixel& p : image.Pixels()) sum += p.a / 255.0f;
    return sum;
}

// Alpha 255 gives exactly 1.0f and alpha 0 exactly 0.0f, which is why the tests below may compare
// those two values with EXPECT_EQ.
float AlphaAt(const Image& image, int x, int y) {
    return image.At(x, y).a / 255.0f;
}

// The shape is held as a function, so it is built when the test runs and not while the case list
// is being set up. The area is in square pixels.
struct AreaCase {
    const char* name;
    std::function<Shape()> shape;
    float area;
};

class ShapeAreaTest : public ::testing::TestWithParam<AreaCase> {};

// Exact area of the filled pixels shows both the distance and the edge ramp are right, and that
// tiles settled from their centre sample agree with per-pixel sampling.
TEST_P(ShapeAreaTest, FilledAreaMatchesGeometry) {
    Image image(128, 128);
    Painter(image).Fill(GetParam().shape(), kRed);
    EXPECT_NEAR(CoveredArea(image), GetParam().area, GetParam().area * 0.01f) << GetParam().name;
}

const float kPi = Mathf::Pi;

INSTANTIATE_TEST_SUITE_P(
    Primitives, ShapeAreaTest,
    ::testing::Values(
        AreaCase{"circle",
                 [] {
                     return Shape::Circle({64, 64}, 40);
                 },
                 kPi * 1600},
        AreaCase{"ellipse",
                 [] {
                     // The turn of 0.7 radians does not change the area: pi * 50 * 20.
                     return Shape::Ellipse({64, 64}, {50, 20}, 0.7f);
                 },
                 kPi * 1000},
        AreaCase{"round_rect",
                 [] {
                     // Each rounded corner gives up a 15 x 15 square less a quarter disc. The four
                     // together lose (4 - pi) * 225, about 193 of the 6000 pixels.
                     return Shape::RoundRect({10, 20, 100, 60}, 15);
                 },
                 100 * 60 - (4 - kPi) * 225},
        AreaCase{"triangle",
                 [] {
                     return Shape::Polygon({{10, 10}, {110, 10}, {10, 90}});
                 },
                 4000},
        AreaCase{"capsule",
                 [] {
                     // An 80 x 20 rectangle between the two end points, plus two half discs of
                     // radius 10.
                     return Shape::Capsule({20, 64}, {100, 64}, 10);
                 },
                 80 * 20 + kPi * 100},
        AreaCase{"ring",
                 [] {
                     // The width straddles the radius: 40 with a width of 10 fills from 35 to 45.
                     return Shape::Ring({64, 64}, 40, 10);
                 },
                 kPi*(45 * 45 - 35 * 35)},
        AreaCase{"half_arc",
                 [] {
                     // Half the ring above, plus two round end caps of radius 5 that make up one
                     // whole disc, pi * 25.
                     return Shape::Arc({64, 64}, 40, 0, kPi, 10);
                 },
                 kPi*(45 * 45 - 35 * 35) / 2 + kPi * 25},
        AreaCase{"union_of_disjoint",
                 [] {
                     return Shape::Circle({30, 30}, 20).Union(Shape::Circle({90, 90}, 20));
                 },
                 2 * kPi * 400},
        AreaCase{"circle_minus_half",
                 [] {
                     // The rectangle covers y from 0 to 64 and so removes the half of the disc
                     // above its centre.
                     return Shape::Circle({64, 64}, 40).Subtract(Shape::RoundRect({0, 0, 128, 64}, 0));
                 },
                 kPi * 800},
        AreaCase{"square_grown",
                 [] {
                     // Growing rounds the corners: four strips of 60 x 10 along the sides and four
                     // quarter discs of radius 10, about 6314 pixels in total.
                     return Shape::RoundRect({34, 34, 60, 60}, 0).Grow(10);
                 },
                 60 * 60 + 4 * 60 * 10 + kPi * 100},
        AreaCase{"scaled_circle",
                 [] {
                     return Shape::Circle({64, 64}, 20).Scaled(2, {64, 64});
                 },
                 kPi * 1600},
        AreaCase{"star",
                 [] {
                     // Ten triangles meet at the centre, each with sides 50 and 25 and an angle of
                     // pi / 5 between them, so the sum is 5 * 50 * 25 * sin(pi / 5), about 3674.
                     return Shape::Star({64, 64}, 50, 25, 5);
                 },
                 5 * 50 * 25 * std::sin(kPi / 5)}),
    [](const auto& info) { return std::string(info.param.name); });

// Filling settles whole blocks of pixels from one distance sample; the result must match sampling
// every pixel, whatever the shape.
TEST(PainterTest, FillAgreesWithSamplingEveryPixel) {
    // Starts from the empty shape, which is far from everywhere, so the first union leaves just
    // the first capsule. The strands stand 9 px apart at the top and 7 px at the bottom, leaving
    // narrow gaps that a block settled too early would fill in.
    Shape strands = Shape::None();
    for (int i = 0; i < 12; ++i)
        strands = strands.Union(Shape::Capsule({10.0f + i * 9, 10}, {20.0f + i * 7, 110}, 2.5f));
    const Shape shapes[] = {
        Shape::Ellipse({64, 64}, {70, 6}, 0.4f),
        Shape::Ellipse({64, 64}, {8, 55}, -1.1f).Grow(3),
        Shape::Ellipse({64, 64}, {50, 24}, 0.3f).Grow(3).Subtract(Shape::Ellipse({60, 60}, {13, 6}, 1.0f)),
        strands,
        strands.Grow(4).Subtract(Shape::Circle({64, 64}, 30)),
        Shape::Star({64, 64}, 60, 20, 7).Grow(2).Intersect(Shape::RoundRect({0, 20, 128, 90}, 20)),
        Shape::Arc({64, 64}, 40, 1.0f, 5.0f, 9).Rotated(0.3f, {64, 64}).Scaled(1.3f, {64, 64}),
    };
    for (size_t i = 0; i < std::size(shapes); ++i) {
        Image image(128, 128);
        Painter(image).Fill(shapes[i], Color::White());
        for (int y = 0; y < 128; ++y) {
            for (int x = 0; x < 128; ++x) {
                // Distance is taken at the pixel's centre, hence the + 0.5f. A centre 0.5 px
                // inside gives 1, one on the outline 0.5, one 0.2 px outside 0.3, and one 0.5 px
                // outside 0. The tolerance is a single step of 8-bit alpha.
                float expected = Mathf::Clamp01(0.5f - shapes[i].Distance({x + 0.5f, y + 0.5f}));
                ASSERT_NEAR(AlphaAt(image, x, y), expected, 1.0f / 255)
                    << "shape " << i << " at " << x << "," << y;
            }
        }
    }
}

TEST(PainterTest, NearKeepsEveryDistanceWithinItsRadius) {
    Shape strands = Shape::None();
    for (int i = 0; i < 12; ++i)
        strands = strands.Union(Shape::Capsule({10.0f + i * 9, 10}, {20.0f + i * 7, 110}, 2.5f));
    const Shape shapes[] = {
        strands.Grow(3),
        strands.Subtract(Shape::Circle({64, 64}, 20)).Moved({3, -2}).Scaled(1.5f, {64, 64}),
        Shape::Circle({30, 30}, 10).Union(Shape::Circle({90, 30}, 10)).Outline(3).Intersect(strands),
    };
    constexpr float kRadius = 6;
    for (const Shape& shape : shapes) {
        for (float cy = 0; cy <= 128; cy += 10) {
            for (float cx = 0; cx <= 128; cx += 10) {
                // Near may give back a simpler shape, but it has to report the same distances as
                // the full one for points up to kRadius from the centre. The shapes here nest
                // unions, subtractions and transforms, so a part dropped by mistake changes a
                // distance.
                Shape near = shape.Near({cx, cy}, kRadius);
                for (float dy = -kRadius; dy <= kRadius; dy += 1.5f) {
                    for (float dx = -kRadius; dx <= kRadius; dx += 1.5f) {
                        // The grid is square but the promise covers a disc. An offset of (4.5,
                        // 4.5) gives 40.5 > 36 and is skipped, while (6, 0) lies exactly on the
                        // radius and is checked.
                        if (dx * dx + dy * dy > kRadius * kRadius) continue;
                        Vector2 p{cx + dx, cy + dy};
                        ASSERT_NEAR(near.Distance(p), shape.Distance(p), 1e-4f) << p.x << "," << p.y;
                    }
                }
            }
        }
    }
}

TEST(PainterTest, CircleCoversItsInsideWithSoftEdges) {
    Image image(64, 64);
    Painter(image).Fill(Shape::Circle({32, 32}, 20), kRed);
    int partial = 0;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            // With radius 20 the ramp runs from 19.5 to 20.5. The limits 19.2 and 20.8 leave 0.3
            // px of slack on either side, and pixels between them are not held to an exact value.
            float d = std::hypot(x + 0.5f - 32, y + 0.5f - 32);
            float a = AlphaAt(image, x, y);
            if (d < 19.2f) {
                ASSERT_EQ(a, 1.0f) << x << "," << y;
            }
            if (d > 20.8f) {
                ASSERT_EQ(a, 0.0f) << x << "," << y;
            }
            if (a > 0.05f && a < 0.95f) ++partial;
        }
    }
    // The edge ramp reaches all round the circle: roughly one partial pixel per pixel of perimeter.
    EXPECT_GT(partial, 60);
    EXPECT_EQ(image.At(32, 32), (Pixel{255, 0, 0, 255}));
}

TEST(PainterTest, ShapesOutsideTheImageAreClipped) {
    Image image(32, 32);
    Painter painter(image);
    // Reaches no further than -80 on either axis, so no pixel may be touched.
    painter.Fill(Shape::Circle({-100, -100}, 20), kRed);
    EXPECT_EQ(CoveredArea(image), 0.0f);
    // Centred on the image's corner, so a quarter of the disc is visible: pi * 256 / 4, about 201
    // pixels.
    painter.Fill(Shape::Circle({0, 0}, 16), kRed);
    EXPECT_NEAR(CoveredArea(image), kPi * 256 / 4, 3.0f);
}

// Near the outline the distance decides coverage; far from it, an overstated distance would settle
// whole blocks of pixels wrongly. Long thin ellipses are where estimates go wrong.
TEST(PainterTest, EllipseDistanceIsTrueNearAndFar) {
    const Vector2 radii{60, 5};
    Shape ellipse = Shape::Ellipse({0, 0}, radii, 0.0f);
    for (Vector2 p : {Vector2{70, 3}, Vector2{61, 0.5f}, Vector2{40, 12}, Vector2{-58, -4}, Vector2{0, 30},
                      Vector2{30, 1}, Vector2{59, 0}, Vector2{5, -20}, Vector2{50, 0}, Vector2{-40, 2},
                      Vector2{0, 5.4f}, Vector2{20, -4.2f}, Vector2{90, 40}}) {
        // Brute force: the distance to the closest of 20000 points round the outline. Neighbouring
        // points are at most about 0.02 px apart, well below the tolerances used.
        float nearest = 1e9f;
        for (int i = 0; i < 20000; ++i) {
            float a = 2 * kPi * i / 20000;
            nearest = std::min(nearest, std::hypot(p.x - radii.x * std::cos(a), p.y - radii.y * std::sin(a)));
        }
        // The outline sum gives the sign. (59, 0) is inside and 1 px from the tip, yet only about
        // 0.91 px from the flank above it, so it falls under the wider 0.3 tolerance.
        bool inside = (p.x / radii.x) * (p.x / radii.x) + (p.y / radii.y) * (p.y / radii.y) < 1;
        // Within a pixel of the outline the cheap estimate is used: close, not exact.
        EXPECT_NEAR(ellipse.Distance(p), inside ? -nearest : nearest, nearest < 1.0f ? 0.3f : 0.06f)
            << p.x << "," << p.y;
    }
}

// A transform moves the shape, so the query point has to follow it: a quarter turn carries the
// dot's centre from (10, 0) to (0, 10), and the old place must then be outside.
TEST(PainterTest, DistanceSignsFollowTransforms) {
    Shape dot = Shape::Circle({10, 0}, 2);
    EXPECT_LT(dot.Moved({5, 5}).Distance({15, 5}), 0.0f);
    EXPECT_LT(dot.Rotated(kPi / 2, {0, 0}).Distance({0, 10}), 0.0f);
    EXPECT_GT(dot.Rotated(kPi / 2, {0, 0}).Distance({10, 0}), 0.0f);
    EXPECT_LT(dot.MirroredX(0).Distance({-10, 0}), 0.0f);
    // Scaling also scales the distances: the centre goes to (30, 0) and the radius from 2 to 6, so
    // the centre reads -6.
    EXPECT_NEAR(dot.Scaled(3, {0, 0}).Distance({30, 0}), -6.0f, 1e-4f);
    // (12, 0) lies on the original outline. Reading -1 there means the width of 2 is split evenly
    // between inside and outside.
    EXPECT_NEAR(dot.Outline(2).Distance({12, 0}), -1.0f, 1e-4f);
    EXPECT_GT(Shape::None().Distance({0, 0}), 1000.0f);
    // Two points enclose no area, so the polygon counts as empty, even at one of its own corners.
    EXPECT_GT(Shape::Polygon({{0, 0}, {1, 1}}).Distance({0, 0}), 1000.0f);
}

TEST(PainterTest, BlendsSourceOverWithStraightAlpha) {
    Image image(4, 4);
    Painter painter(image);
    // Edges on whole pixels put the nearest pixel centres exactly half a pixel inside, so coverage
    // is 1 and blending alone decides the result. Half red over opaque blue gives 127.5, rounded
    // to 128, in both channels.
    painter.Fill(Shape::RoundRect({0, 0, 4, 4}, 0), Color{0, 0, 1, 1});
    painter.Fill(Shape::RoundRect({0, 0, 2, 4}, 0), Color{1, 0, 0, 0.5f});
    EXPECT_EQ(image.At(0, 0), (Pixel{128, 0, 128, 255}));
    EXPECT_EQ(image.At(3, 0), (Pixel{0, 0, 255, 255}));

    Image clear(4, 4);
    Painter(clear).Fill(Shape::RoundRect({0, 0, 4, 4}, 0), Color{1, 0.5f, 0, 0.5f});
    // On a transparent pixel the colour keeps its own channels; only alpha is partial.
    EXPECT_EQ(clear.At(1, 1), (Pixel{255, 128, 0, 128}));
}

TEST(PainterTest, GradientsReachTheirColoursAndFadeInPremultipliedSpace) {
    Paint linear = Paint::Linear({0, 0}, kRed, {10, 0}, Color{0, 0, 1, 1});
    // Points before the start or past the end keep the end colours, and moving across the
    // gradient's direction, here in y, changes nothing.
    EXPECT_EQ(linear.At({-5, 3}), kRed);
    EXPECT_EQ(linear.At({15, 3}), (Color{0, 0, 1, 1}));
    Color middle = linear.At({5, 0});
    EXPECT_NEAR(middle.r, 0.5f, 1e-5f);
    EXPECT_NEAR(middle.b, 0.5f, 1e-5f);

    Paint fade = Paint::Radial({0, 0}, 10, kRed, Color::Clear());
    // Halfway out, premultiplied red is 0.5 and alpha is 0.5, and dividing gives back red 1.
    // Mixing the plain channels would give red 0.5.
    Color half = fade.At({0, 5});
    EXPECT_NEAR(half.r, 1.0f, 1e-5f);  // still pure red, not darkened towards the clear black
    EXPECT_NEAR(half.a, 0.5f, 1e-5f);
    EXPECT_EQ(fade.At({0, 20}).a, 0.0f);
}

TEST(PainterTest, ShadowIsSoftOffsetAndKeepsItsWeight) {
    Image image(96, 96);
    Shape square = Shape::RoundRect({28, 28, 30, 30}, 0);
    // The offset takes the square from 28..58 to 34..64 on both axes. The image leaves 32 px
    // beyond it for the blur, so hardly any weight is lost at the border and the total stays near
    // 30 * 30.
    Painter(image).Shadow(square, Color{0, 0, 0, 1}, {6, 6}, 8);
    // Blurring spreads the coverage but keeps its total.
    EXPECT_NEAR(CoveredArea(image), 900.0f, 20.0f);
    EXPECT_GT(AlphaAt(image, 49, 49), 0.9f);                    // the moved square's centre
    EXPECT_GT(AlphaAt(image, 66, 49), 0.0f);                    // beyond the moved square's edge
    EXPECT_LT(AlphaAt(image, 63, 49), AlphaAt(image, 57, 49));  // softer towards the outside
    EXPECT_EQ(AlphaAt(image, 20, 20), 0.0f);                    // nothing on the side it moved away from
}

TEST(PainterTest, InnerShadowStaysInsideAndDarkensTheFarSide) {
    Image image(96, 96);
    Shape disc = Shape::Circle({48, 48}, 30);
    // The shade falls where the disc is not covered by its own copy moved up 8 px. The disc ends
    // at y = 78 and the copy at 70, so pixel (48, 74) lies in the uncovered crescent, while (48,
    // 22) is well inside both.
    Painter(image).InnerShadow(disc, Color{0, 0, 0, 1}, {0, -8}, 6);
    for (int y = 0; y < 96; ++y) {
        for (int x = 0; x < 96; ++x) {
            // One pixel past the radius of 30, beyond the edge ramp, so alpha must be exactly 0
            // however far the blur spreads.
            if (std::hypot(x + 0.5f - 48, y + 0.5f - 48) > 31) {
                ASSERT_EQ(image.At(x, y).a, 0) << x << "," << y;
            }
        }
    }
    // Light moved up leaves the bottom uncovered: the bottom edge shades, the top stays clear.
    EXPECT_GT(AlphaAt(image, 48, 74), 0.5f);
    EXPECT_LT(AlphaAt(image, 48, 22), 0.05f);
    EXPECT_LT(AlphaAt(image, 48, 48), 0.05f);
}

TEST(PainterTest, StrokeFollowsTheOutline) {
    Image image(64, 64);
    // A width of 4 fills from radius 18 to 22, and pi * (22 * 22 - 18 * 18) equals 2 * pi * 20 *
    // 4, about 503 pixels.
    Painter(image).Stroke(Shape::Circle({32, 32}, 20), 4, kRed);
    EXPECT_EQ(AlphaAt(image, 32, 12), 1.0f);  // on the outline
    EXPECT_EQ(AlphaAt(image, 32, 32), 0.0f);  // hollow inside
    EXPECT_NEAR(CoveredArea(image), 2 * kPi * 20 * 4, 8.0f);
}

}  // namespace
}  // namespace engine
