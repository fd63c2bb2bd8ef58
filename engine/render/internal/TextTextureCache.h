#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {
class FontLibrary;
}  // namespace engine

namespace engine::internal {

// Rendered text strings as textures of one SDL_Renderer, keyed by text, pixel size, face and colour
// (opaque: alpha is applied when drawing, so fades reuse the texture). The least recently used ones
// are destroyed past the capacity.
class TextTextureCache {
public:
    struct Entry {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
    };

    TextTextureCache(SDL_Renderer* renderer, FontLibrary& fonts, size_t capacity = 256);
    ~TextTextureCache();
    TextTextureCache(const TextTextureCache&) = delete;
    TextTextureCache& operator=(const TextTextureCache&) = delete;

    // The texture of `utf8` (one line) drawn at `pixelSize` in colour r, g, b; a null texture when it
    // cannot be drawn (empty text, no font). Valid until the next Get.
    Entry Get(std::string_view utf8, int pixelSize, bool bold, uint8_t r, uint8_t g, uint8_t b);

    size_t Size() const { return _entries.size(); }
    void Clear();

private:
    using Lru = std::list<std::pair<std::string, Entry>>;

    SDL_Renderer* _renderer;
    FontLibrary& _fonts;
    size_t _capacity;
    Lru _order;  // most recent first
    std::unordered_map<std::string, Lru::iterator> _entries;
    std::string _key;  // reused for lookups
};

}  // namespace engine::internal
