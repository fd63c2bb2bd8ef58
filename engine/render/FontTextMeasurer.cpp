/*
 * Answers text measurements from the regular face at a whole pixel size, then scales the result
 * back to the fractional size requested. When no font or glyph metrics can be had, the monospace
 * measurer answers instead.
 */
#include "engine/render/FontTextMeasurer.h"

#include "engine/widgets/MonospaceTextMeasurer.h"

#include <cmath>

namespace engine {
namespace {

// Rounds to the nearest pixel and at least 1, so 14.4 gives 14 and 0.3 gives 1.
int PixelSize(float fontSize) {
    return static_cast<int>(std::lround(std::max(fontSize, 1.0f)));
}

}  // namespace

FontTextMeasurer::FontTextMeasurer() = default;

float FontTextMeasurer::Advance(char32_t codepoint, float fontSize) const {
    TTF_Font* font = _fonts.Get(PixelSize(fontSize), false);
    int advance = 0;
    if (font == nullptr || TTF_GlyphMetrics32(font, static_cast<Uint32>(codepoint), nullptr, nullptr, nullptr,
                                              nullptr, &advance) != 0) {
        return MonospaceTextMeasurer().Advance(codepoint, fontSize);
    }
    // Measured at a whole pixel size; scaled to the exact one asked for.
    return static_cast<float>(advance) * fontSize / static_cast<float>(PixelSize(fontSize));
}

float FontTextMeasurer::LineHeight(float fontSize) const {
    TTF_Font* font = _fonts.Get(PixelSize(fontSize), false);
    if (font == nullptr) return MonospaceTextMeasurer().LineHeight(fontSize);
    return static_cast<float>(TTF_FontLineSkip(font)) * fontSize / static_cast<float>(PixelSize(fontSize));
}

}  // namespace engine
