/*
 * Keeps sprites drawn in advance at the size, angle, flips and tint they are shown with. Get
 * rounds a quad to a Key and returns the stored picture or, once the key was also asked for in the
 * frame before, lets Bake draw it with a temporary software renderer. _entries points into the
 * list _order, so both must change together, and _pixels is the total area they hold. NextFrame
 * has to run between frames, or no key ever counts as asked for before.
 */
#include "engine/render/internal/SpriteBakeCache.h"

#include "engine/runtime/Log.h"

#include <algorithm>
#include <cmath>

namespace engine::internal {

SpriteBakeCache::SpriteBakeCache(SDL_Renderer* renderer, size_t pixelBudget)
    : _renderer(renderer), _pixelBudget(pixelBudget) {}

// Baked textures belong to _renderer, so the cache must be destroyed before that renderer is.
SpriteBakeCache::~SpriteBakeCache() {
    Clear();
}

void SpriteBakeCache::SetAtlas(SDL_Surface* atlas) {
    if (atlas == _atlas) return;
    // Keys hold a place in the atlas but not which atlas, so old pictures would match sprites of
    // the new one.
    Clear();
    _atlas = atlas;
}

SpriteBakeCache::Baked SpriteBakeCache::Get(const DrawList::SpriteQuad& quad) {
    if (_atlas == nullptr) return {};
    // Brought to 0..359 together with the key below: -30.4 becomes -30 and then 330, and 360
    // becomes 0.
    int angle = static_cast<int>(std::lround(quad.angle)) % 360;
    // Alpha is left out, so a fading sprite keeps using one picture. Sizes that round to zero are
    // raised to one pixel.
    Key key{quad.source.x,
            quad.source.y,
            quad.source.width,
            quad.source.height,
            std::max(1, static_cast<int>(std::lround(quad.dest.width))),
            std::max(1, static_cast<int>(std::lround(quad.dest.height))),
            angle < 0 ? angle + 360 : angle,
            static_cast<uint8_t>((quad.flipX ? 1 : 0) | (quad.flipY ? 2 : 0)),
            quad.color.r,
            quad.color.g,
            quad.color.b};
    if (auto found = _entries.find(key); found != _entries.end()) {
        // Splicing moves the node without making its iterator invalid, so _entries needs no
        // update.
        _order.splice(_order.begin(), _order, found->second);
        return found->second->second;
    }
    // A sprite at 30 degrees in two frames running is baked in the second. Turned to 31 it has
    // another key and starts over.
    if (!_askedLastFrame.contains(key)) {
        _askedThisFrame.insert(key);
        return {};
    }
    // The turning point scales with the rounded size, so the picture stays where it belongs.
    Vector2 centre{quad.centre.x * static_cast<float>(key.destWidth) / quad.dest.width,
                   quad.centre.y * static_cast<float>(key.destHeight) / quad.dest.height};
    Baked baked = Bake(key, centre);
    // A failure is not stored, so after this frame the key must again be asked for in two frames
    // running before another try.
    if (baked.texture == nullptr && baked.pixels == nullptr) return baked;
    size_t pixels = static_cast<size_t>(baked.width) * static_cast<size_t>(baked.height);
    // A picture larger than the whole budget empties the cache and is then stored all the same.
    while (!_order.empty() && _pixels + pixels > _pixelBudget) {
        auto& [oldKey, old] = _order.back();
        _pixels -= static_cast<size_t>(old.width) * static_cast<size_t>(old.height);
        Free(old);
        // oldKey refers into the list node, so the map entry has to go before pop_back.
        _entries.erase(oldKey);
        _order.pop_back();
    }
    _order.emplace_front(key, baked);
    _entries.emplace(key, _order.begin());
    _pixels += pixels;
    return baked;
}

void SpriteBakeCache::NextFrame() {
    // Keys from two frames ago are dropped here, so missing one frame starts the count again.
    std::swap(_askedLastFrame, _askedThisFrame);
    _askedThisFrame.clear();
}

void SpriteBakeCache::Clear() {
    for (auto& [key, baked] : _order) Free(baked);
    _order.clear();
    _entries.clear();
    _askedLastFrame.clear();
    _askedThisFrame.clear();
    _pixels = 0;
}

void SpriteBakeCache::Free(Baked& baked) {
    if (baked.texture != nullptr) SDL_DestroyTexture(baked.texture);
    if (baked.pixels != nullptr) SDL_FreeSurface(baked.pixels);
    baked = {};
}

size_t SpriteBakeCache::KeyHash::operator()(const Key& key) const {
    size_t hash = 1469598103934665603ull;
    // Covers the same fields as the key's equality, with the three colour bytes packed into one
    // number.
    for (int value : {key.x, key.y, key.width, key.height, key.destWidth, key.destHeight, key.angle,
                      static_cast<int>(key.flips), (key.r << 16) | (key.g << 8) | key.b}) {
        hash = (hash ^ static_cast<size_t>(value)) * 1099511628211ull;
    }
    return hash;
}

SpriteBakeCache::Baked SpriteBakeCache::Bake(const Key& key, Vector2 centre) const {
    // The turned rectangle's bounds around the turning point, with a pixel to spare for smoothing.
    float radians = static_cast<float>(key.angle) * Mathf::Deg2Rad;
    float c = std::cos(radians);
    float s = std::sin(radians);
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    for (Vector2 corner : {Vector2{0, 0}, Vector2{static_cast<float>(key.destWidth), 0},
                           Vector2{static_cast<float>(key.destWidth), static_cast<float>(key.destHeight)},
                           Vector2{0, static_cast<float>(key.destHeight)}}) {
        Vector2 d = corner - centre;
        Vector2 turned{d.x * c - d.y * s, d.x * s + d.y * c};
        minX = std::min(minX, turned.x);
        minY = std::min(minY, turned.y);
        maxX = std::max(maxX, turned.x);
        maxY = std::max(maxY, turned.y);
    }
    bool turned = key.angle != 0;
    // For a 10 by 10 picture turned 45 degrees about its middle the bounds are about -7.07 to
    // 7.07. The offset becomes -8 - 1 = -9 and the width 8 + 9 + 1 = 18. Unturned it is -5 and 10,
    // with no spare pixel.
    Vector2 offset{std::floor(minX) - (turned ? 1.0f : 0.0f), std::floor(minY) - (turned ? 1.0f : 0.0f)};
    int width = static_cast<int>(std::ceil(maxX) - offset.x) + (turned ? 1 : 0);
    int height = static_cast<int>(std::ceil(maxY) - offset.y) + (turned ? 1 : 0);

    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    // A view into the atlas memory at 4 bytes per pixel, not a copy; freeing it leaves the atlas
    // pixels alone.
    SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(
        static_cast<uint8_t*>(_atlas->pixels) + key.y * _atlas->pitch + key.x * 4, key.width, key.height, 32,
        _atlas->pitch, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* baker = target != nullptr ? SDL_CreateSoftwareRenderer(target) : nullptr;
    SDL_Texture* picture =
        baker != nullptr && source != nullptr ? SDL_CreateTextureFromSurface(baker, source) : nullptr;
    Baked baked{nullptr, nullptr, width, height, offset};
    if (picture != nullptr) {
        // Copied, not blended: the picture keeps its own straight alpha.
        SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(picture, SDL_ScaleModeLinear);
        SDL_SetTextureColorMod(picture, key.r, key.g, key.b);
        // Puts the turning point at -offset in the target. In the 45 degree example the picture's
        // corner lands at 9 - 5 = 4.
        SDL_FRect dest{-offset.x - centre.x, -offset.y - centre.y, static_cast<float>(key.destWidth),
                       static_cast<float>(key.destHeight)};
        SDL_FPoint pivot{centre.x, centre.y};
        int flip =
            ((key.flips & 1) != 0 ? SDL_FLIP_HORIZONTAL : 0) | ((key.flips & 2) != 0 ? SDL_FLIP_VERTICAL : 0);
        SDL_RenderCopyExF(baker, picture, nullptr, &dest, static_cast<double>(key.angle), &pivot,
                          static_cast<SDL_RendererFlip>(flip));
        SDL_RenderFlush(baker);
        // With no renderer the target itself is the result, and clearing the pointer keeps the
        // clean-up below from freeing it.
        if (_renderer == nullptr) {
            baked.pixels = target;
            target = nullptr;
        } else {
            baked.texture = SDL_CreateTextureFromSurface(_renderer, target);
            if (baked.texture != nullptr) SDL_SetTextureBlendMode(baked.texture, SDL_BLENDMODE_BLEND);
        }
    }
    // Any step that failed above ends here, because each leaves both pointers null.
    if (baked.texture == nullptr && baked.pixels == nullptr) {
        Log::Error(Log::Format("A sprite could not be prepared for drawing: {0}", SDL_GetError()));
    }
    // The texture belongs to the baker and the baker draws into the target, so they are released
    // in that order.
    if (picture != nullptr) SDL_DestroyTexture(picture);
    if (baker != nullptr) SDL_DestroyRenderer(baker);
    if (source != nullptr) SDL_FreeSurface(source);
    if (target != nullptr) SDL_FreeSurface(target);
    return baked;
}

}  // namespace engine::internal
