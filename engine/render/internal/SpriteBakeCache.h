#pragma once

#include "engine/render/DrawList.h"
#include "engine/runtime/Math.h"

#include <SDL2/SDL.h>

#include <cstdint>
#include <list>
#include <unordered_map>
#include <unordered_set>

namespace engine::internal {

// Sprites scaled, turned, flipped and tinted once, then copied pixel for pixel. SDL's software
// renderer blends same-size copies fast, but scales, turns and tints slowly on every draw; most
// sprites keep their size, angle (to the degree) and tint from frame to frame. A picture is baked
// when it is asked for in two frames running, so a sprite that changes every frame (spinning,
// growing) costs no baking; the least recently used pictures go once the cache holds more than its
// budget of pixels.
class SpriteBakeCache {
public:
    // A baked picture: a texture of the renderer, or with none the pixels themselves (ARGB8888,
    // straight alpha) for blending straight into a frame.
    struct Baked {
        SDL_Texture* texture = nullptr;
        SDL_Surface* pixels = nullptr;
        int width = 0;
        int height = 0;
        Vector2 offset;  // top-left corner from the quad's turning point, pixels
    };

    // Pictures become textures of `renderer`, or stay pixels when it is null.
    explicit SpriteBakeCache(SDL_Renderer* renderer, size_t pixelBudget = size_t{8} << 20);
    ~SpriteBakeCache();
    SpriteBakeCache(const SpriteBakeCache&) = delete;
    SpriteBakeCache& operator=(const SpriteBakeCache&) = delete;

    // The atlas pixels (ARGB8888) sprites are cut from; it must live while set. Changing it clears the cache.
    void SetAtlas(SDL_Surface* atlas);
    // `quad` baked: its colour's red, green and blue are in the picture, its alpha is not; nothing
    // (no texture, no pixels) when it was not asked for in the frame before, and should be drawn
    // directly. Valid until the next Get or SetAtlas.
    Baked Get(const DrawList::SpriteQuad& quad);
    // Starts a frame: what was asked for in the last one may be baked when asked for again.
    void NextFrame();

    size_t Count() const { return _entries.size(); }
    void Clear();

private:
    struct Key {
        int x, y, width, height;    // source in the atlas
        int destWidth, destHeight;  // pixels
        int angle;                  // whole degrees, 0..359
        uint8_t flips, r, g, b;

        bool operator==(const Key&) const = default;
    };
    static void Free(Baked& baked);

    struct KeyHash {
        size_t operator()(const Key& key) const;
    };
    using Lru = std::list<std::pair<Key, Baked>>;

    Baked Bake(const Key& key, Vector2 centre) const;

    SDL_Renderer* _renderer;
    SDL_Surface* _atlas = nullptr;
    size_t _pixelBudget;
    size_t _pixels = 0;
    Lru _order;  // most recent first
    std::unordered_map<Key, Lru::iterator, KeyHash> _entries;
    std::unordered_set<Key, KeyHash> _askedLastFrame;  // not baked, asked for in the frame before
    std::unordered_set<Key, KeyHash> _askedThisFrame;  // not baked, asked for in this frame
};

}  // namespace engine::internal
