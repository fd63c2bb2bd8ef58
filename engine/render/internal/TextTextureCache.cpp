/*
 * Renders strings with a font once and hands out the finished textures. Get builds a key in _key,
 * looks it up, and on a miss renders, uploads and stores the result, dropping the oldest entry
 * when full. _order owns the textures and _entries points into it, so both must change together.
 */
#include "engine/render/internal/TextTextureCache.h"

#include "engine/render/FontLibrary.h"
#include "engine/runtime/Log.h"

#include <fmt/format.h>

namespace engine::internal {

TextTextureCache::TextTextureCache(SDL_Renderer* renderer, FontLibrary& fonts, size_t capacity)
    : _renderer(renderer), _fonts(fonts), _capacity(capacity < 1 ? 1 : capacity) {}

TextTextureCache::~TextTextureCache() {
    Clear();
}

TextTextureCache::Entry TextTextureCache::Get(std::string_view utf8, int pixelSize, bool bold, uint8_t r,
                                              uint8_t g, uint8_t b) {
    if (utf8.empty()) return {};
    _key.clear();
    // Bold red "Play" at 24 pixels becomes "24bff0000:Play".
    fmt::format_to(std::back_inserter(_key), "{}{}{:02x}{:02x}{:02x}:", pixelSize, bold ? 'b' : 'r', r, g, b);
    size_t prefix = _key.size();
    _key.append(utf8);
    if (auto found = _entries.find(_key); found != _entries.end()) {
        _order.splice(_order.begin(), _order, found->second);
        return found->second->second;
    }
    TTF_Font* font = _fonts.Get(pixelSize, bold);
    if (font == nullptr) return {};
    // Reads the text from _key because a string_view need not end in a null character, which
    // SDL_ttf needs.
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, _key.c_str() + prefix, SDL_Color{r, g, b, 255});
    if (surface == nullptr) return {};
    Entry entry{SDL_CreateTextureFromSurface(_renderer, surface), surface->w, surface->h};
    SDL_FreeSurface(surface);
    if (entry.texture == nullptr) {
        Log::Error(Log::Format("Text texture could not be made: {0}", SDL_GetError()));
        return {};
    }
    SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
    // The capacity is at least 1, so a full cache has a last entry.
    if (_entries.size() >= _capacity) {
        SDL_DestroyTexture(_order.back().second.texture);
        _entries.erase(_order.back().first);
        _order.pop_back();
    }
    _order.emplace_front(_key, entry);
    _entries.emplace(_key, _order.begin());
    return entry;
}

void TextTextureCache::Clear() {
    for (auto& [key, entry] : _order) SDL_DestroyTexture(entry.texture);
    _order.clear();
    _entries.clear();
}

}  // namespace engine::internal
