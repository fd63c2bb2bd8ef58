#pragma once

#include "engine/runtime/Math.h"
#include "engine/widgets/TextAnchor.h"

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {

class TextMeasurer;

// Where each character of a plain (tag-free) UTF-8 text lands in a box. Coordinates are reference
// pixels from the box's top-left corner, y down. Lines break at '\n' and, when wrapping, before the
// word that would cross the box's width (a word wider than the box breaks between characters); the
// space a line breaks at is not placed.
class TextLayout {
public:
    struct Settings {
        float fontSize = 40.0f;
        TextAnchor alignment = TextAnchor::UpperLeft;
        bool wrap = true;
        float lineSpacing = 1.0f;  // multiplies the measurer's line height
    };
    struct Glyph {
        size_t offset = 0;  // byte offset of the character in the text
        Rect box;           // pen advance wide, one line high
    };

    static TextLayout Build(std::string_view text, Vector2 boxSize, const Settings& settings,
                            const TextMeasurer& measurer);

    // Placed characters in text order. Valid while this layout lives.
    const std::vector<Glyph>& Glyphs() const { return _glyphs; }
    int LineCount() const { return _lineCount; }
    // Byte offset of the character whose box holds `point`, or none.
    std::optional<size_t> CharacterAt(Vector2 point) const;

private:
    std::vector<Glyph> _glyphs;
    int _lineCount = 0;
};

}  // namespace engine
