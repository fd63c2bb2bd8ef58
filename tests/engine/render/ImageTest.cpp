/*
 * Checks an in-memory image: its creation, clipped copying, cropping, and saving to and loading
 * from PNG. The copy tests start from Numbered, whose pixels hold their own coordinates, so a
 * wrong offset shows up as a wrong value. Each blit case gives the rectangle where pixels should
 * land and the source pixel at its corner, and the test compares the whole target against that.
 */
#include "engine/render/Image.h"

#include "engine/runtime/Log.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace engine {
namespace {

// Each pixel carries its own coordinates, so a copy shows where it came from.
Image Numbered(int width, int height) {
    Image image(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Coordinates are stored in bytes, so sizes above 256 would wrap and repeat. The alpha
            // of 255 tells even pixel (0, 0) apart from an untouched, transparent one.
            image.At(x, y) = {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 7, 255};
        }
    }
    return image;
}

// Uses the system's temporary directory when the variable is not set. A folder that already exists
// is fine, so the tests can call this repeatedly.
std::filesystem::path OutputDir() {
    const char* binary = std::getenv("ZENTRIK_BINARY_DIR");
    std::filesystem::path dir = binary != nullptr ? binary : std::filesystem::temp_directory_path();
    dir /= "test-output";
    std::filesystem::create_directories(dir);
    return dir;
}

TEST(ImageTest, NewImageIsTransparentAndNegativeSizesAreEmpty) {
    Image image(3, 2);
    EXPECT_EQ(image.Pixels().size(), 6u);
    for (const Pixel& p : image.Pixels()) EXPECT_EQ(p, Pixel{});
    // One negative side makes the whole image empty, even though the other side is 5.
    EXPECT_TRUE(Image(-4, 5).Empty());
    EXPECT_EQ(Image(-4, 5).Pixels().size(), 0u);
}

struct BlitCase {
    const char* name;
    PixelRect area;
    int x, y;
    PixelRect expectedTarget;  // where pixels land in the 8x8 target
    int sourceX, sourceY;      // source pixel copied to the target rect's top-left
};

class ImageBlitTest : public ::testing::TestWithParam<BlitCase> {};

TEST_P(ImageBlitTest, CopiesTheClippedAreaOnly) {
    const BlitCase& c = GetParam();
    Image source = Numbered(6, 6);
    Image target(8, 8);
    target.Blit(source, c.area, c.x, c.y);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            // Right and Bottom are exclusive. An empty rectangle, as in the "fully outside" case,
            // contains no pixel, so the whole target must then stay transparent.
            bool inside = x >= c.expectedTarget.x && x < c.expectedTarget.Right() &&
                          y >= c.expectedTarget.y && y < c.expectedTarget.Bottom();
            Pixel expected{};
            if (inside) {
                expected = source.At(c.sourceX + x - c.expectedTarget.x, c.sourceY + y - c.expectedTarget.y);
            }
            ASSERT_EQ(target.At(x, y), expected) << c.name << " at " << x << "," << y;
        }
    }
}

// Clipping on one side must shift the other by the same amount. Drawn at (-2, -3), the 6 x 6
// source loses 2 columns and 3 rows, leaving 4 x 3 pixels that start at source (2, 3). An area
// starting at (-2, -1) loses 2 columns and 1 row before the source begins, so the target corner
// moves from (3, 3) to (5, 4).
INSTANTIATE_TEST_SUITE_P(
    Cases, ImageBlitTest,
    ::testing::Values(BlitCase{"whole", {0, 0, 6, 6}, 1, 1, {1, 1, 6, 6}, 0, 0},
                      BlitCase{"part", {2, 3, 2, 2}, 0, 0, {0, 0, 2, 2}, 2, 3},
                      BlitCase{"off the top left", {0, 0, 6, 6}, -2, -3, {0, 0, 4, 3}, 2, 3},
                      BlitCase{"off the bottom right", {0, 0, 6, 6}, 5, 6, {5, 6, 3, 2}, 0, 0},
                      BlitCase{"area beyond the source", {4, 4, 5, 5}, 0, 0, {0, 0, 2, 2}, 4, 4},
                      BlitCase{"area before the source", {-2, -1, 4, 4}, 3, 3, {5, 4, 2, 3}, 0, 0},
                      BlitCase{"fully outside", {0, 0, 6, 6}, 9, 0, {0, 0, 0, 0}, 0, 0}),
    [](const auto& info) {
        // Googletest does not allow spaces in parameter names, so they become underscores.
        std::string name = info.param.name;
        for (char& ch : name) {
            if (ch == ' ') ch = '_';
        }
        return name;
    });

TEST(ImageTest, CropCopiesTheClippedArea) {
    // The area would reach x = 9 in an image 6 wide, so columns 4 and 5 are what remains of the 5
    // asked for.
    Image crop = Numbered(6, 6).Crop({4, 1, 5, 2});
    ASSERT_EQ(crop.Width(), 2);
    ASSERT_EQ(crop.Height(), 2);
    EXPECT_EQ(crop.At(0, 0), (Pixel{4, 1, 7, 255}));
    EXPECT_EQ(crop.At(1, 1), (Pixel{5, 2, 7, 255}));
}

TEST(ImageTest, PngRoundTripKeepsStraightAlpha) {
    Image image = Numbered(5, 4);
    // Straight alpha means the 200 comes back as 200 and is not scaled by 128 / 255 to about 100.
    image.At(1, 1) = {200, 100, 50, 128};
    image.At(2, 3) = {10, 20, 30, 0};
    std::string path = (OutputDir() / "image_round_trip.png").string();
    ASSERT_TRUE(image.SavePng(path));
    Image loaded = Image::LoadPng(path);
    ASSERT_EQ(loaded.Width(), 5);
    ASSERT_EQ(loaded.Height(), 4);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 5; ++x) {
            // The colour of a fully transparent pixel is not visible and may be lost on the way,
            // so only its alpha is compared.
            if (image.At(x, y).a == 0) {
                EXPECT_EQ(loaded.At(x, y).a, 0);
            } else {
                EXPECT_EQ(loaded.At(x, y), image.At(x, y)) << x << "," << y;
            }
        }
    }
}

TEST(ImageTest, FailedFileOperationsAreLoggedErrors) {
    auto capture = std::make_shared<CaptureLogSink>();
    Log::AddSink(capture);
    EXPECT_FALSE(Image(2, 2).SavePng("/nonexistent-folder/x.png"));
    // The folder exists here, so it is the empty image that makes the save fail.
    EXPECT_FALSE(Image().SavePng((OutputDir() / "empty.png").string()));
    EXPECT_TRUE(Image::LoadPng("/nonexistent-folder/x.png").Empty());
    // The checks above use EXPECT, which carries on after a failure, so the sink is removed in any
    // case and does not linger into later tests.
    Log::RemoveSink(capture);
    EXPECT_EQ(capture->Count(LogLevel::Error, "Image:"), 3);
}

}  // namespace
}  // namespace engine
