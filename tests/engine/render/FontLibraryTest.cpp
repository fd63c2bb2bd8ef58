/*
 * Checks font loading, text measurement and the cache of rendered text textures. The measuring and
 * cache tests need the system's DejaVu fonts and stop with an install hint when these are not
 * loaded. The cache is built on an offscreen renderer, so its test needs no window.
 */
#include "engine/render/FontLibrary.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/internal/TextTextureCache.h"
#include "engine/runtime/testing/LogCapture.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(FontLibraryTest, MissingFontsNameThePackageToInstall) {
    test::LogCapture log;
    FontLibrary fonts("/nonexistent/DejaVuSans.ttf", "/nonexistent/DejaVuSans-Bold.ttf");
    EXPECT_FALSE(fonts.IsLoaded());
    EXPECT_EQ(fonts.Get(20, false), nullptr);
    // Two files are missing and Get fails as well, yet one error is expected in total.
    EXPECT_EQ(log.Count(LogLevel::Error, "fonts-dejavu-core"), 1);
}

TEST(FontLibraryTest, MeasuresWithTheSystemDejaVuFont) {
    FontLibrary fonts;
    ASSERT_TRUE(fonts.IsLoaded()) << "install fonts-dejavu-core";
    EXPECT_GT(fonts.Width("WWW", 20, false), fonts.Width("iii", 20, false));
    EXPECT_GT(fonts.Width("Bold", 20, true), fonts.Width("Bold", 20, false));
    // Doubling the size should about double the width. The slack of 3 leaves room for rounding in
    // the glyph sizes.
    EXPECT_NEAR(fonts.Width("coins", 40, false), 2.0f * fonts.Width("coins", 20, false), 3.0f);
    EXPECT_NEAR(fonts.LineHeight(40, false), 40.0f * 1.16f, 3.0f);
    EXPECT_EQ(fonts.Width("", 20, false), 0.0f);
}

TEST(TextTextureCacheTest, ReusesATextureForTheSameStringSizeAndColourUpToItsCapacity) {
    auto renderer = SdlRenderer::CreateOffscreen(64, 64);
    ASSERT_NE(renderer, nullptr);
    ASSERT_TRUE(renderer->Fonts().IsLoaded()) << "install fonts-dejavu-core";
    internal::TextTextureCache cache(renderer->Handle(), renderer->Fonts(), 2);
    SDL_Texture* coins = cache.Get("coins", 20, false, 255, 255, 255).texture;
    ASSERT_NE(coins, nullptr);
    EXPECT_EQ(cache.Get("coins", 20, false, 255, 255, 255).texture, coins);
    // Colour is part of the key, so the same word in red gets its own texture and fills the cache
    // to its capacity of 2.
    internal::TextTextureCache::Entry red = cache.Get("coins", 20, false, 255, 0, 0);
    EXPECT_NE(red.texture, coins);
    EXPECT_GT(red.width, 0);
    cache.Get("coins", 24, false, 255, 255, 255);  // past the capacity: the oldest goes
    EXPECT_EQ(cache.Size(), 2u);
    // Empty text has nothing to draw, so the entry comes back without a texture.
    EXPECT_EQ(cache.Get("", 20, false, 255, 255, 255).texture, nullptr);
}

}  // namespace
}  // namespace engine
