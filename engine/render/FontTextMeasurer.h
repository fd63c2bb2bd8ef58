#pragma once

#include "engine/render/FontLibrary.h"
#include "engine/widgets/TextMeasurer.h"

#include <memory>

namespace engine {

// Measures widget text with the font the renderer draws it in (DejaVu Sans), so link hit tests and
// wrapping match what shows. Without the font it answers as MonospaceTextMeasurer does.
class FontTextMeasurer final : public TextMeasurer {
public:
    FontTextMeasurer();

    float Advance(char32_t codepoint, float fontSize) const override;
    float LineHeight(float fontSize) const override;

private:
    // Opening fonts at new sizes is a cache fill, not a change anyone sees.
    mutable FontLibrary _fonts;
};

}  // namespace engine
