/*
 * Packs small generated images into a SpriteAtlas and compares the sprites and texture that come
 * back with the sources that went in. Sources are either finished pictures handed to Pack or
 * recipes handed to PackRecipes, whose pictures are drawn later, in the background or when the
 * texture is asked for. The fixture hooks a capturing log sink in around each test, so a refusal
 * can be checked by its message as well as by the return value. The main atlas is static state, so
 * the test that sets it also clears it.
 */
#include "engine/render/SpriteAtlas.h"

#include "engine/runtime/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
namespace {

// A solid image whose colour encodes its index, with a marked top-left pixel.
Image Tile(int width, int height, std::uint8_t index) {
    Image image(width, height);
    image.Fill({index, static_cast<std::uint8_t>(255 - index), 40, 255});
    // Has to follow Fill, which would wipe it. The mark makes a shifted or mirrored copy differ
    // from its source, which a solid tile would hide. A 1 x 1 tile is nothing but this mark,
    // whatever its index.
    image.At(0, 0) = {1, 2, 3, 200};
    return image;
}

SpriteSource Source(std::string name, Image image) {
    return {std::move(name), std::move(image), {0.5f, 0.5f}, 100, {}};
}

class SpriteAtlasTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so the message counts start from zero, and
    // removing the sink afterwards keeps later tests from logging into this one.
    void SetUp() override { Log::AddSink(_log); }
    void TearDown() override { Log::RemoveSink(_log); }

    std::shared_ptr<CaptureLogSink> _log = std::make_shared<CaptureLogSink>();
};

TEST_F(SpriteAtlasTest, PacksEverySpriteWithoutOverlapAndKeepsItsPixels) {
    std::vector<SpriteSource> sources;
    // Very wide, very tall and single-pixel shapes are mixed so that the packer can't rely on a
    // uniform grid. The eight sizes come round five times among the 40 sprites.
    const int sizes[][2] = {{100, 40}, {7, 90}, {64, 64}, {1, 1}, {300, 12}, {33, 33}, {50, 120}, {16, 16}};
    for (int i = 0; i < 40; ++i) {
        const int* size = sizes[i % 8];
        sources.push_back({"s" + std::to_string(i),
                           Tile(size[0], size[1], static_cast<std::uint8_t>(i)),
                           {0.25f, 1.0f},
                           64.0f,
                           {i % 3, 0, 1, 2}});
    }
    // Pack is given this copy to consume, and the originals stay here to compare against.
    std::vector<SpriteSource> copy = sources;
    SpriteAtlas atlas;
    ASSERT_TRUE(atlas.Pack(std::move(copy), {.padding = 2, .maxSize = 4096}));
    ASSERT_EQ(atlas.Count(), 40);
    const Image& texture = atlas.Texture();
    // A power of two shares no bit with the number below it: 512 & 511 is 0, while 384 & 383 is
    // 256.
    EXPECT_EQ(texture.Width() & (texture.Width() - 1), 0) << "width is a power of two";

    for (size_t i = 0; i < sources.size(); ++i) {
        const Sprite* sprite = atlas.Find(sources[i].name);
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->rect.width, sources[i].image.Width());
        EXPECT_EQ(sprite->rect.height, sources[i].image.Height());
        EXPECT_EQ(sprite->pivot, (Vector2{0.25f, 1.0f}));
        EXPECT_EQ(sprite->pixelsPerUnit, 64.0f);
        EXPECT_EQ(sprite->border, sources[i].border);
        // Clipping to the texture leaves a rectangle unchanged only when no part of it sticks out.
        EXPECT_EQ(sprite->rect.Intersection(texture.Bounds()), sprite->rect) << "inside the texture";
        // std::equal below reads as many source pixels as the crop holds, so the two counts have
        // to agree.
        EXPECT_EQ(texture.Crop(sprite->rect).Pixels().size(), sources[i].image.Pixels().size());
        Image placed = texture.Crop(sprite->rect);
        EXPECT_TRUE(
            std::equal(placed.Pixels().begin(), placed.Pixels().end(), sources[i].image.Pixels().begin()))
            << sprite->name;
        for (size_t j = i + 1; j < sources.size(); ++j) {
            const Sprite* other = atlas.Find(sources[j].name);
            // Growing one of the two by the padding is enough to prove the gap. A sprite covering
            // columns 10 to 16 grows to 8 to 18, so a neighbour in the same rows must end before 8
            // or start after 18.
            PixelRect padded{sprite->rect.x - 2, sprite->rect.y - 2, sprite->rect.width + 4,
                             sprite->rect.height + 4};
            EXPECT_FALSE(padded.Overlaps(other->rect)) << sprite->name << " and " << other->name;
        }
    }
}

TEST_F(SpriteAtlasTest, PaddingRepeatsTheEdgePixels) {
    SpriteAtlas atlas;
    ASSERT_TRUE(
        atlas.Pack({Source("a", Tile(4, 4, 9)), Source("b", Tile(4, 4, 10))}, {.padding = 2, .maxSize = 64}));
    const Sprite* a = atlas.Find("a");
    ASSERT_NE(a, nullptr);
    const Image& t = atlas.Texture();
    EXPECT_EQ(t.At(a->rect.x - 2, a->rect.y - 2), (Pixel{1, 2, 3, 200}));  // corner repeats the corner
    // Right() is one past the last column, so for a sprite 4 wide at x this compares column x + 5,
    // the outer of the two padding columns, with x + 3. Row y + 2 avoids the marked corner. Tile
    // "b" has a different colour, so padding taken from the neighbour would fail here.
    EXPECT_EQ(t.At(a->rect.Right() + 1, a->rect.y + 2), t.At(a->rect.Right() - 1, a->rect.y + 2));
    EXPECT_EQ(t.At(a->rect.x + 2, a->rect.Bottom() + 1), t.At(a->rect.x + 2, a->rect.Bottom() - 1));
}

TEST_F(SpriteAtlasTest, UnknownNamesGiveNull) {
    SpriteAtlas atlas;
    EXPECT_EQ(atlas.Find("anything"), nullptr);
    ASSERT_TRUE(atlas.Pack({Source("a", Tile(4, 4, 1))}));
    EXPECT_EQ(atlas.Find(""), nullptr);
    EXPECT_EQ(atlas.Find("A"), nullptr);
    EXPECT_NE(atlas.Find("a"), nullptr);
}

TEST_F(SpriteAtlasTest, RefusedSourcesAreLoggedAndLeftOut) {
    SpriteAtlas atlas;
    std::vector<SpriteSource> sources;
    sources.push_back(Source("dup", Tile(4, 4, 1)));
    sources.push_back(Source("dup", Tile(8, 8, 2)));
    sources.push_back(Source("empty", Image()));
    sources.push_back(Source("fine", Tile(2, 2, 3)));
    // False means that some source was refused, not that nothing was packed: the two good ones are
    // still there.
    EXPECT_FALSE(atlas.Pack(std::move(sources)));
    EXPECT_EQ(atlas.Count(), 2);
    ASSERT_NE(atlas.Find("dup"), nullptr);
    EXPECT_EQ(atlas.Find("dup")->rect.width, 4) << "the first keeps the name";
    EXPECT_EQ(atlas.Find("empty"), nullptr);
    EXPECT_NE(atlas.Find("fine"), nullptr);
    // Counts errors by text, so the message has to contain the name of the refused sprite.
    EXPECT_EQ(_log->Count(LogLevel::Error, "dup"), 1);
    EXPECT_EQ(_log->Count(LogLevel::Error, "empty"), 1);
}

TEST_F(SpriteAtlasTest, TooMuchForTheMaximumSizePacksNothing) {
    SpriteAtlas atlas;
    // Packed first to show that a failed Pack also drops what the atlas held before.
    ASSERT_TRUE(atlas.Pack({Source("old", Tile(4, 4, 1))}));
    // Side by side or stacked, two 40-pixel tiles need 80 pixels, more than 64. Their area of 3200
    // would fit into 4096, so a check by area alone would wrongly accept them.
    EXPECT_FALSE(atlas.Pack({Source("a", Tile(40, 40, 1)), Source("b", Tile(40, 40, 2))},
                            {.padding = 0, .maxSize = 64}));
    EXPECT_EQ(atlas.Count(), 0);
    EXPECT_EQ(atlas.Find("a"), nullptr);
    EXPECT_EQ(atlas.Find("old"), nullptr);
    EXPECT_EQ(_log->Count(LogLevel::Error, "do not fit"), 1);
}

TEST_F(SpriteAtlasTest, MainAtlasIsInstalledAndCleared) {
    auto atlas = std::make_shared<SpriteAtlas>();
    ASSERT_TRUE(atlas->Pack({Source("a", Tile(4, 4, 1))}));
    SpriteAtlas::SetMain(atlas);
    ASSERT_EQ(SpriteAtlas::Main(), atlas.get());
    EXPECT_NE(SpriteAtlas::Main()->Find("a"), nullptr);
    SpriteAtlas::SetMain(nullptr);
    EXPECT_EQ(SpriteAtlas::Main(), nullptr);
}

// Recipes of the tiles of PacksEverySprite..., counting the pictures drawn.
std::vector<SpriteRecipe> Recipes(int count, std::shared_ptr<std::atomic<int>> drawn) {
    const int sizes[][2] = {{100, 40}, {7, 90}, {64, 64}, {1, 1}, {300, 12}, {33, 33}};
    std::vector<SpriteRecipe> recipes;
    for (int i = 0; i < count; ++i) {
        // Repeats after six sizes, so recipe 7 is 7 x 90 like recipe 1 but has its own colour.
        const int* size = sizes[i % 6];
        recipes.push_back({.name = "s" + std::to_string(i),
                           .width = size[0],
                           .height = size[1],
                           .draw =
                               [i, drawn](Image& canvas) {
                                   canvas =
                                       Tile(canvas.Width(), canvas.Height(), static_cast<std::uint8_t>(i));
                                   // Copies of the function share this counter through the
                                   // captured pointer. It is atomic because background drawing may
                                   // run on another thread.
                                   ++*drawn;
                               },
                           .pivot = {0.25f, 1.0f},
                           .pixelsPerUnit = 64.0f,
                           .border = {i % 3, 0, 1, 2}});
    }
    return recipes;
}

TEST_F(SpriteAtlasTest, RecipesPackAsTheirPicturesWouldAndAreDrawnOnlyWhenThePixelsAreAskedFor) {
    // Runs once with the drawing left to Texture() and once with it started ahead by
    // DrawInBackground().
    for (bool background : {false, true}) {
        auto drawn = std::make_shared<std::atomic<int>>(0);
        std::vector<SpriteSource> pictures;
        for (SpriteRecipe& recipe : Recipes(30, drawn)) {
            Image image(recipe.width, recipe.height);
            recipe.draw(image);
            pictures.push_back(
                {recipe.name, std::move(image), recipe.pivot, recipe.pixelsPerUnit, recipe.border});
        }
        SpriteAtlas packed;
        ASSERT_TRUE(packed.Pack(std::move(pictures)));
        // Drawing the reference pictures has already counted to 30, so the counter starts again
        // for the recipes.
        drawn->store(0);

        SpriteAtlas later;
        ASSERT_TRUE(later.PackRecipes(Recipes(30, drawn)));
        ASSERT_EQ(later.Count(), 30);
        for (const Sprite& sprite : packed.Sprites()) {
            const Sprite* found = later.Find(sprite.name);
            ASSERT_NE(found, nullptr) << sprite.name;
            EXPECT_EQ(found->rect, sprite.rect);
            EXPECT_EQ(found->pivot, sprite.pivot);
            EXPECT_EQ(found->pixelsPerUnit, sprite.pixelsPerUnit);
            EXPECT_EQ(found->border, sprite.border);
        }
        EXPECT_EQ(drawn->load(), 0) << "nothing drawn before the pixels are needed";
        if (background) later.DrawInBackground();
        // With the background case the drawing may still be under way at this point, so the move
        // has to carry the pending work along with the sprites.
        SpriteAtlas moved = std::move(later);  // the pixels follow the atlas
        EXPECT_TRUE(std::ranges::equal(moved.Texture().Pixels(), packed.Texture().Pixels())) << background;
        // Equal pixel sequences could still be wrapped into rows of another length. With the width
        // equal too, the height must agree.
        EXPECT_EQ(moved.Texture().Width(), packed.Texture().Width());
        EXPECT_EQ(drawn->load(), 30) << "each drawn once";
    }
}

TEST_F(SpriteAtlasTest, RecipesWithoutPixelsOrWithATakenNameAreLoggedAndLeftOut) {
    auto drawn = std::make_shared<std::atomic<int>>(0);
    std::vector<SpriteRecipe> recipes = Recipes(3, drawn);
    // Sets just the fields a refusal depends on and leaves the pivot, scale and border at their
    // defaults.
    auto plain = [](std::string name, int width, int height, std::function<void(Image&)> draw) {
        SpriteRecipe recipe;
        recipe.name = std::move(name);
        recipe.width = width;
        recipe.height = height;
        recipe.draw = std::move(draw);
        return recipe;
    };
    // A zero height and a missing draw function both count as having no pixels, which gives the
    // two messages expected below.
    recipes.push_back(plain("flat", 5, 0, [](Image&) {}));
    recipes.push_back(plain("blank", 5, 5, nullptr));
    recipes.push_back(plain("s1", 2, 2, [](Image&) {}));
    SpriteAtlas atlas;
    EXPECT_FALSE(atlas.PackRecipes(std::move(recipes)));
    EXPECT_EQ(atlas.Count(), 3);
    // Width 7 is that of recipe 1 from Recipes(), so the earlier holder of the name stays and the
    // 2-pixel newcomer is dropped.
    EXPECT_EQ(atlas.Find("s1")->rect.width, 7);
    EXPECT_EQ(_log->Count(LogLevel::Error, "has no pixels"), 2);
    EXPECT_EQ(_log->Count(LogLevel::Error, "used twice"), 1);
    // The refusals don't stop the three accepted recipes from being drawn.
    EXPECT_FALSE(atlas.Texture().Empty());
}

}  // namespace
}  // namespace engine
