/*
 * Checks how a picture of fixed shape is fitted into a window, how window points map onto it, and
 * how a finished picture is framed with bars. The fit and pointer tests use the 9:16 shape from
 * ForReference, while the framing test also passes a shape of its own. The expected rectangles
 * follow one rule: the picture fills the window's height or width, whichever limits it, and the
 * other side is rounded to whole pixels and centred.
 */
#include "engine/render/Letterbox.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>

namespace engine {
namespace {

struct FitCase {
    const char* name;
    int width;
    int height;
    PixelRect picture;  // where the 9:16 game lies in the window
};

class LetterboxFitTest : public testing::TestWithParam<FitCase> {};

TEST_P(LetterboxFitTest, TheWholePortraitPictureFitsCentredInTheWindow) {
    const FitCase& c = GetParam();
    const Letterbox fit = Letterbox::ForReference(c.width, c.height);

    EXPECT_EQ(fit.Picture(), c.picture);
    EXPECT_EQ(fit.HasBars(), c.picture != (PixelRect{0, 0, c.width, c.height}));
    // Nothing of the picture is cut off, and the bars on either side differ by a pixel at most.
    EXPECT_TRUE(fit.Picture().Intersection({0, 0, c.width, c.height}) == fit.Picture());
    // An odd number of spare pixels cannot be split evenly. A 400 x 400 window has 175 to spare,
    // which makes 87 on the left and 88 on the right.
    EXPECT_LE(std::abs((c.width - fit.Picture().Right()) - fit.Picture().x), 1);
    EXPECT_LE(std::abs((c.height - fit.Picture().Bottom()) - fit.Picture().y), 1);
}

// In the 1000 x 600 window the height limits the picture: 600 * 9 / 16 = 337.5 rounds to 338, and
// (1000 - 338) / 2 puts it at x = 331. In the 400 x 1000 window the width does: 400 * 16 / 9
// rounds to 711, at y = 144. In a 1 x 1 window the width of 0.56 rounds up to 1, so no bars
// remain.
INSTANTIATE_TEST_SUITE_P(WindowSizes, LetterboxFitTest,
                         testing::Values(FitCase{"Native540x960", 540, 960, {0, 0, 540, 960}},
                                         FitCase{"Native1080x1920", 1080, 1920, {0, 0, 1080, 1920}},
                                         FitCase{"Landscape1000x600", 1000, 600, {331, 0, 338, 600}},
                                         FitCase{"Square400x400", 400, 400, {87, 0, 225, 400}},
                                         FitCase{"Taller400x1000", 400, 1000, {0, 144, 400, 711}},
                                         FitCase{"Sliver1x1", 1, 1, {0, 0, 1, 1}}),
                         [](const testing::TestParamInfo<FitCase>& info) {
                             return std::string(info.param.name);
                         });

struct PointerCase {
    const char* name;
    int width;
    int height;
    Vector2 window;                  // a point of the window, in its pixels
    std::optional<Vector2> picture;  // the same point in the game's pixels; none on a bar
    Vector2 clamped;                 // where a finger held down there goes
};

class LetterboxPointerTest : public testing::TestWithParam<PointerCase> {};

TEST_P(LetterboxPointerTest, WindowPointsMapThroughTheSameFit) {
    const PointerCase& c = GetParam();
    const Letterbox fit = Letterbox::ForReference(c.width, c.height);

    EXPECT_EQ(fit.ToPicture(c.window), c.picture);
    EXPECT_EQ(fit.ToPictureClamped(c.window), c.clamped);
    // A clamped point is always on the picture.
    const Vector2 clamped = fit.ToPictureClamped(c.window);
    // The clamped point is in the picture's pixels, while ToPicture takes window pixels, so the
    // picture's corner is added back first.
    const Vector2 back{clamped.x + static_cast<float>(fit.Picture().x),
                       clamped.y + static_cast<float>(fit.Picture().y)};
    EXPECT_TRUE(fit.ToPicture(back).has_value());
}

// The far edges are exclusive, so a point exactly on one is off the picture, and clamping stops
// half a pixel inside it. In the 1000 x 600 window the picture covers x from 331 up to 669: 500
// maps to 500 - 331 = 169, and 990 is clamped to 338 - 0.5 = 337.5. Each axis is clamped
// separately, so a point on a side bar keeps its y.
INSTANTIATE_TEST_SUITE_P(
    WindowSizes, LetterboxPointerTest,
    testing::Values(PointerCase{"NativeIsTheSamePoint", 540, 960, {270, 480}, Vector2{270, 480}, {270, 480}},
                    PointerCase{
                        "NativeFarCornerIsOff", 1080, 1920, {1080, 1920}, std::nullopt, {1079.5f, 1919.5f}},
                    PointerCase{"LandscapeCentre", 1000, 600, {500, 300}, Vector2{169, 300}, {169, 300}},
                    PointerCase{"LandscapeFirstPixel", 1000, 600, {331, 0}, Vector2{0, 0}, {0, 0}},
                    PointerCase{"LandscapeLeftBar", 1000, 600, {330.5f, 300}, std::nullopt, {0, 300}},
                    PointerCase{"LandscapeRightBar", 1000, 600, {990, 10}, std::nullopt, {337.5f, 10}},
                    PointerCase{"SquareLeftBar", 400, 400, {10, 200}, std::nullopt, {0, 200}},
                    PointerCase{"SquareInside", 400, 400, {100, 399}, Vector2{13, 399}, {13, 399}},
                    PointerCase{"TallerTopBar", 400, 1000, {200, 100}, std::nullopt, {200, 0}},
                    PointerCase{"TallerBottomBar", 400, 1000, {200, 900}, std::nullopt, {200, 710.5f}}),
    [](const testing::TestParamInfo<PointerCase>& info) { return std::string(info.param.name); });

TEST(LetterboxTest, FrameSetsThePictureInsideBarsAndLeavesAFullFitAlone) {
    Image picture(2, 3);
    picture.Fill({10, 20, 30, 255});
    const Pixel bars{200, 60, 100, 255};

    // At the full height of 3, a 2:3 picture is 2 wide. The 4 spare columns split into two on each
    // side, which puts the picture in columns 2 and 3.
    const Image framed = Letterbox(6, 3, 2.0f / 3.0f).Frame(picture, bars);

    ASSERT_EQ(framed.Width(), 6);
    ASSERT_EQ(framed.Height(), 3);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 6; ++x) {
            // The picture is one plain colour, so its first pixel can stand for all of it.
            EXPECT_EQ(framed.At(x, y), (x == 2 || x == 3) ? picture.At(0, 0) : bars) << x << "," << y;
        }
    }
    // The picture covers this whole window, so the bar colour must appear nowhere and the pixels
    // must come through unchanged.
    const Image same = Letterbox(2, 3).Frame(picture, bars);
    EXPECT_EQ(same.Width(), 2);
    EXPECT_TRUE(std::equal(same.Pixels().begin(), same.Pixels().end(), picture.Pixels().begin()));
}

}  // namespace
}  // namespace engine
