/*
 * Draws the sprite atlas once and checks both its records and its pixels. The list of sprite names
 * and the atlas must match one to one, and each rect must lie inside the texture without touching
 * another's area. Tests of the artwork crop a sprite out by name and compare pixels: toy looks
 * must differ enough, and shaft pieces must stack without a visible join. A second build must give
 * identical pixels, and the last test writes the texture to disk.
 */
#include "content/art/BuildSpriteAtlas.h"
#include "content/art/SpriteNames.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

namespace content {
namespace {

// The atlas is built once for the suite: drawing it is the slow part.
class SpriteAtlasArtTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { _atlas = new engine::SpriteAtlas(BuildSpriteAtlas()); }
    // Clears the pointer after deleting, so nothing is left pointing at the freed atlas.
    static void TearDownTestSuite() {
        delete _atlas;
        _atlas = nullptr;
    }
    static const engine::SpriteAtlas& Atlas() { return *_atlas; }
    // The name must exist in the atlas, because the result of the lookup is used without a null
    // check.
    static engine::Image Pixels(std::string_view name) {
        return Atlas().Texture().Crop(Atlas().Find(name)->rect);
    }

private:
    static engine::SpriteAtlas* _atlas;
};

engine::SpriteAtlas* SpriteAtlasArtTest::_atlas = nullptr;

TEST_F(SpriteAtlasArtTest, EveryNamedSpriteIsDrawnAndNothingElse) {
    std::vector<std::string_view> names = sprites::AllSpriteNames();
    // The set drops repeats, so a smaller size means a name is listed twice. With unique names,
    // equal counts and every name found, no unlisted sprite can remain.
    std::set<std::string_view> unique(names.begin(), names.end());
    EXPECT_EQ(unique.size(), names.size()) << "a name is listed twice";
    EXPECT_EQ(Atlas().Count(), static_cast<int>(names.size())) << "every drawing has a listed name";
    for (std::string_view name : names) {
        const engine::Sprite* sprite = Atlas().Find(name);
        ASSERT_NE(sprite, nullptr) << name;
        EXPECT_FALSE(sprite->rect.Empty()) << name;
        engine::Image image = Pixels(name);
        int visible = 0;
        for (const engine::Pixel& p : image.Pixels()) visible += p.a > 0 ? 1 : 0;
        // More than a twentieth of the area must have some alpha: a 100 by 100 sprite needs over
        // 500 such pixels.
        EXPECT_GT(visible, sprite->rect.width * sprite->rect.height / 20)
            << name << " is (nearly) transparent";
    }
}

TEST_F(SpriteAtlasArtTest, SpritesDoNotOverlapAndHaveSaneFrames) {
    auto all = Atlas().Sprites();
    for (size_t i = 0; i < all.size(); ++i) {
        const engine::Sprite& a = all[i];
        // Clipping to the texture leaves a rect unchanged only if it lies wholly inside.
        EXPECT_EQ(a.rect.Intersection(Atlas().Texture().Bounds()), a.rect) << a.name;
        EXPECT_GE(a.pivot.x, 0.0f) << a.name;
        EXPECT_LE(a.pivot.x, 1.0f) << a.name;
        EXPECT_GE(a.pivot.y, 0.0f) << a.name;
        EXPECT_LE(a.pivot.y, 1.0f) << a.name;
        // The comparison is strict because borders that meet leave nothing to stretch: a 40 wide
        // sprite may have borders of 19 and 20, but not 20 and 20.
        EXPECT_LT(a.border.left + a.border.right, a.rect.width) << a.name << ": no stretchable middle";
        EXPECT_LT(a.border.top + a.border.bottom, a.rect.height) << a.name << ": no stretchable middle";
        // Starting after i tests each pair once and never a sprite against itself.
        for (size_t j = i + 1; j < all.size(); ++j) {
            EXPECT_FALSE(a.rect.Overlaps(all[j].rect)) << a.name << " and " << all[j].name;
        }
    }
}

TEST_F(SpriteAtlasArtTest, PanelsAndButtonsRecordNineSliceBorders) {
    for (std::string_view name :
         {sprites::kPanel, sprites::kPanelDark, sprites::kButtonGreen, sprites::kButtonOrange,
          sprites::kButtonBlue, sprites::kButtonGrey, sprites::kBarTrack, sprites::kBarFill,
          sprites::kMachineTopBar, sprites::kMachineSide}) {
        // Checks only that borders are recorded; the test above checks that they leave a middle.
        EXPECT_TRUE(Atlas().Find(name)->border.IsSliced()) << name;
    }
}

TEST_F(SpriteAtlasArtTest, EachToyLookDiffersFromTheCommonOne) {
    for (int kind = 0; kind < sprites::kToyKindCount; ++kind) {
        engine::Image common = Pixels(sprites::kToys[kind]);
        for (std::string_view look : {sprites::kToysGood[kind], sprites::kToysBad[kind]}) {
            engine::Image other = Pixels(look);
            // The loop below indexes both images by the common toy's pixel count, so a smaller
            // variant would be read past its end. The assertion must stay fatal.
            ASSERT_EQ(other.Pixels().size(), common.Pixels().size()) << look;
            int changed = 0;
            for (size_t i = 0; i < common.Pixels().size(); ++i)
                changed += common.Pixels()[i] == other.Pixels()[i] ? 0 : 1;
            // Over a fifth of the pixels must differ, transparent ones included in the total: 100
            // by 100 pixels need more than 2000 changes. A pixel counts once however large its
            // change.
            EXPECT_GT(changed, static_cast<int>(common.Pixels().size()) / 5)
                << look << " looks like the common toy";
        }
    }
}

// Mean difference of two rows, 0..255 per channel.
float RowStep(const engine::Image& image, int a, int b) {
    float sum = 0.0f;
    for (int x = 0; x < image.Width(); ++x) {
        const engine::Pixel& p = image.At(x, a);
        const engine::Pixel& q = image.At(x, b);
        sum += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) + std::abs(p.a - q.a);
    }
    // Averages over four channels and the width. If ten pixels differ by 8 in alpha alone, the sum
    // is 80 and the result 80 / 40 = 2. The image must not be zero wide.
    return sum / (4.0f * static_cast<float>(image.Width()));
}

// Stacked copies meet without a seam when the step from the last row to the first is no bigger than
// the steps between neighbouring rows inside the picture.
TEST_F(SpriteAtlasArtTest, ShaftPiecesRepeatVerticallyWithoutSeams) {
    for (std::string_view name : {sprites::kBlockTile, sprites::kWallRocks, sprites::kWallWeeds,
                                  sprites::kWallCoral, sprites::kClawLine}) {
        engine::Image image = Pixels(name);
        float largest = 0.0f;
        for (int y = 0; y + 1 < image.Height(); ++y) largest = std::max(largest, RowStep(image, y, y + 1));
        // The slack of 0.5 is in channel levels: if the largest inner step is 3, the join may
        // reach 3.5. It also gives a picture of identical rows, whose largest step is 0, a little
        // room.
        EXPECT_LE(RowStep(image, image.Height() - 1, 0), largest + 0.5f) << name;
    }
}

TEST_F(SpriteAtlasArtTest, BuildingAgainGivesTheSamePixels) {
    engine::SpriteAtlas again = BuildSpriteAtlas();
    const auto& a = Atlas().Texture().Pixels();
    const auto& b = again.Texture().Pixels();
    ASSERT_EQ(a.size(), b.size());
    // This form of equal takes its length from the first range alone, so the size assertion must
    // come before it.
    EXPECT_TRUE(std::equal(a.begin(), a.end(), b.begin()));
}

// Not a check: leaves the atlas as a PNG in the build folder (art/atlas.png; the temporary folder when
// run outside CTest) for a person to look at.
TEST_F(SpriteAtlasArtTest, SavesTheAtlasForLookingAt) {
    const char* binary = std::getenv("ZENTRIK_BINARY_DIR");
    std::filesystem::path dir =
        (binary != nullptr ? std::filesystem::path(binary) : std::filesystem::temp_directory_path()) / "art";
    // An existing folder is fine here; a failure to create one throws and so fails the test.
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(Atlas().Texture().SavePng((dir / "atlas.png").string()));
}

}  // namespace
}  // namespace content
