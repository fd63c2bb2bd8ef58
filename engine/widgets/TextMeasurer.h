#pragma once

#include <memory>

namespace engine {

// Measures glyphs for text layout, in reference pixels. The renderer installs one that knows its
// font; until then a monospace approximation (MonospaceTextMeasurer) is used.
class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    // How far the pen moves after `codepoint` at `fontSize`.
    virtual float Advance(char32_t codepoint, float fontSize) const = 0;
    // Distance from one line's top to the next at `fontSize`, before the text's line spacing.
    virtual float LineHeight(float fontSize) const = 0;

    // The measurer text layout uses now. Valid until SetCurrent.
    static const TextMeasurer& Current();
    // Null goes back to the monospace approximation.
    static void SetCurrent(std::shared_ptr<const TextMeasurer> measurer);
};

}  // namespace engine
