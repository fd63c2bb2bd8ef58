#pragma once

#include "engine/render/Image.h"
#include "engine/runtime/Math.h"

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

// Insets in pixels from each edge of a sprite that stay unscaled when it is drawn 9-sliced.
// All zero: the sprite is stretched as a whole.
struct SliceBorder {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    constexpr bool operator==(const SliceBorder&) const = default;
    constexpr bool IsSliced() const { return left > 0 || top > 0 || right > 0 || bottom > 0; }
};

// One named picture inside an atlas image.
struct Sprite {
    std::string name;
    // Where the sprite lies in the atlas image, in pixels (top-left origin, y down).
    PixelRect rect;
    // Anchor point as a fraction of the rect: (0, 0) top-left, (1, 1) bottom-right, (0.5, 0.5) centre.
    Vector2 pivot{0.5f, 0.5f};
    // Pixels per world unit; values <= 0 given to Pack read as 100.
    float pixelsPerUnit = 100.0f;
    SliceBorder border;

    // Size in world units.
    Vector2 WorldSize() const {
        return {static_cast<float>(rect.width) / pixelsPerUnit,
                static_cast<float>(rect.height) / pixelsPerUnit};
    }
};

// One picture handed to `SpriteAtlas::Pack`; `image` is copied into the atlas.
struct SpriteSource {
    std::string name;
    Image image;
    Vector2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100.0f;
    SliceBorder border;
};

// One picture whose size is known before its pixels: `draw` paints it onto a transparent image of
// width x height when the atlas's pixels are first needed. It may run on any thread.
struct SpriteRecipe {
    std::string name;
    int width = 0;
    int height = 0;
    std::function<void(Image&)> draw;
    Vector2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100.0f;
    SliceBorder border;
};

// Many named sprites packed into one RGBA image, so the renderer binds a single texture.
class SpriteAtlas {
public:
    SpriteAtlas();
    SpriteAtlas(SpriteAtlas&&) noexcept;
    SpriteAtlas& operator=(SpriteAtlas&&) noexcept;
    ~SpriteAtlas();

    struct PackOptions {
        // Pixels around each sprite, filled by repeating its edge so filtering never bleeds in a neighbour.
        int padding = 2;
        // Largest width and height of the atlas image, in pixels.
        int maxSize = 4096;
    };

    // Replaces the atlas with `sources`, packed by a skyline packer into the smallest power-of-two-wide
    // image that holds them. Sources with an empty image or a name already taken are left out, and so
    // are all sources when they do not fit in `maxSize`; each is logged as an error and makes the
    // result false.
    bool Pack(std::vector<SpriteSource> sources, PackOptions options);
    bool Pack(std::vector<SpriteSource> sources) { return Pack(std::move(sources), PackOptions{}); }
    // Packs as Pack does, from the recipes' sizes: the sprites are found at once, their pixels are
    // drawn (on several threads) by DrawInBackground or, failing that, by the first Texture call. A
    // recipe of no pixels is left out as an empty source is.
    bool PackRecipes(std::vector<SpriteRecipe> recipes, PackOptions options);
    bool PackRecipes(std::vector<SpriteRecipe> recipes) {
        return PackRecipes(std::move(recipes), PackOptions{});
    }
    // Starts drawing the recipes' pixels on worker threads, so Texture waits less or not at all.
    // Call it where the atlas stays (the main slot); it does nothing once drawing has begun.
    void DrawInBackground() const;

    // The sprite named `name`, or null. Valid until the next Pack or the atlas's destruction.
    const Sprite* Find(std::string_view name) const;
    std::span<const Sprite> Sprites() const { return _sprites; }
    int Count() const { return static_cast<int>(_sprites.size()); }
    // The packed pixels, straight alpha; waits for recipes still being drawn.
    const Image& Texture() const;

    // The atlas the renderer draws from, or null before start-up set one. Main thread only.
    static const SpriteAtlas* Main();
    // Installs the atlas the renderer draws from (null clears it); it lives while installed.
    static void SetMain(std::shared_ptr<const SpriteAtlas> atlas);

private:
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };

    struct Pending;

    // Keeps the first of each name and the ones with pixels, logging the rest; false when one was left out.
    template <class Source, class HasPixels>
    bool KeepNamed(std::vector<Source>& sources, HasPixels hasPixels);
    // Places `sizes` (padding included) in the narrowest power-of-two width that holds them.
    static bool Place(const std::vector<std::pair<int, int>>& sizes, PackOptions options,
                      std::vector<PixelRect>& places, int& width, int& height);

    std::vector<Sprite> _sprites;
    std::unordered_map<std::string, size_t, NameHash, std::equal_to<>> _index;
    Image _texture;
    // Recipes and the texture they are drawn into, for an atlas packed from recipes; null otherwise.
    std::unique_ptr<Pending> _pending;
};

}  // namespace engine
