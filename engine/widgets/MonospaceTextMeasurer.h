#pragma once

#include "engine/widgets/TextMeasurer.h"

namespace engine {

// Every glyph 0.55 x the font size wide, lines 1.2 x the font size apart: close enough to a sans
// font for hit-testing links when no real font is loaded.
class MonospaceTextMeasurer final : public TextMeasurer {
public:
    static constexpr float kAdvance = 0.55f;
    static constexpr float kLineHeight = 1.2f;

    float Advance(char32_t codepoint, float fontSize) const override;
    float LineHeight(float fontSize) const override { return fontSize * kLineHeight; }
};

}  // namespace engine
