/*
 * Turns a UTF-8 string into character boxes in three stages. Build decodes the text into
 * characters that carry their byte offset and advance, BreakParagraph splits each paragraph into
 * lines, and a last pass aligns the lines and emits a box per character still in them. Since the
 * offsets travel along from decoding onward, CharacterAt can answer with a position in the source
 * text even though trimmed spaces have no box.
 */
#include "engine/widgets/TextLayout.h"

#include "engine/widgets/TextMeasurer.h"

namespace engine {
namespace {

struct Character {
    char32_t codepoint = 0;
    size_t offset = 0;
    float advance = 0.0f;
};

using Line = std::vector<Character>;

// Decodes one UTF-8 sequence at `at`, moving past it; a malformed or cut-off sequence reads as its
// first byte.
char32_t DecodeAt(std::string_view text, size_t& at) {
    auto byte = static_cast<unsigned char>(text[at]);
    // The lead byte tells how many bytes follow. A stray continuation byte (0x80 to 0xBF) gets 0
    // and so reads as itself.
    size_t extra = byte >= 0xF0 ? 3 : byte >= 0xE0 ? 2 : byte >= 0xC0 ? 1 : 0;
    // `at + extra` is the index of the sequence's last byte, so a sequence cut off by the end of
    // the text is never read past it.
    if (at + extra >= text.size()) extra = 0;
    // Masks off the length marker of the lead byte. For 0xC3 0xA9: 0xC3 & 0x1F = 3, then (3 << 6)
    // | 0x29 = 0xE9.
    static constexpr unsigned char kLeadBits[] = {0xFF, 0x1F, 0x0F, 0x07};
    char32_t codepoint = byte & kLeadBits[extra];
    for (size_t i = 1; i <= extra; ++i) {
        auto next = static_cast<unsigned char>(text[at + i]);
        if ((next & 0xC0) != 0x80) {
            // With `extra` back at 0 the caller moves on by one byte, so the bytes after a bad
            // lead are decoded afresh.
            extra = 0;
            codepoint = byte;
            break;
        }
        codepoint = (codepoint << 6) | (next & 0x3F);
    }
    at += 1 + extra;
    return codepoint;
}

float Width(const Line& line) {
    float width = 0.0f;
    for (const Character& c : line) width += c.advance;
    return width;
}

void TrimTrailingSpaces(Line& line) {
    while (!line.empty() && line.back().codepoint == U' ') line.pop_back();
}

// Greedy word wrap of one paragraph (no '\n' inside) into `lines`.
void BreakParagraph(const std::vector<Character>& paragraph, float maxWidth, bool wrap,
                    std::vector<Line>& lines) {
    Line line;
    float lineWidth = 0.0f;
    bool wrapped = false;  // the line was begun by a wrap, so it drops leading spaces
    auto newLine = [&] {
        // Trimmed before the line is stored, because Width feeds the alignment and unseen spaces
        // would shift centred or right-aligned text.
        TrimTrailingSpaces(line);
        lines.push_back(std::move(line));
        // A moved-from vector has unspecified contents; clearing it makes it a known empty line
        // again.
        line.clear();
        lineWidth = 0.0f;
        wrapped = true;
    };
    size_t i = 0;
    while (i < paragraph.size()) {
        if (paragraph[i].codepoint == U' ') {
            if (!line.empty() || !wrapped) {
                line.push_back(paragraph[i]);
                lineWidth += paragraph[i].advance;
            }
            ++i;
            continue;
        }
        size_t end = i;
        float wordWidth = 0.0f;
        while (end < paragraph.size() && paragraph[end].codepoint != U' ')
            wordWidth += paragraph[end++].advance;
        // A word that fits exactly stays: at maxWidth 100, a line of 60 takes a word of 40 but
        // sends one of 50 to the next line.
        if (wrap && !line.empty() && lineWidth + wordWidth > maxWidth) newLine();
        for (; i < end; ++i) {
            // Splits inside a word only when the whole word is wider than the box. The empty-line
            // test puts at least one character on a line, even in a box narrower than that
            // character.
            if (wrap && !line.empty() && lineWidth + paragraph[i].advance > maxWidth && wordWidth > maxWidth)
                newLine();
            line.push_back(paragraph[i]);
            lineWidth += paragraph[i].advance;
        }
    }
    TrimTrailingSpaces(line);
    // Stored even when empty, so a blank paragraph still takes up a line.
    lines.push_back(std::move(line));
}

// `free` is negative when the content is larger than the box: -20 at the middle position gives
// -10, spilling equally on both sides.
float AlignOffset(float free, int position) {
    return position == 0 ? 0.0f : position == 1 ? free * 0.5f : free;
}

}  // namespace

TextLayout TextLayout::Build(std::string_view text, Vector2 boxSize, const Settings& settings,
                             const TextMeasurer& measurer) {
    std::vector<Line> lines;
    std::vector<Character> paragraph;
    // Runs one step past the last byte so that the final paragraph is flushed too. Empty text
    // therefore has one line, and "a\n" has two.
    for (size_t at = 0; at <= text.size();) {
        if (at == text.size() || text[at] == '\n') {
            BreakParagraph(paragraph, boxSize.x, settings.wrap, lines);
            paragraph.clear();
            ++at;
            continue;
        }
        size_t offset = at;
        char32_t codepoint = DecodeAt(text, at);
        paragraph.push_back({codepoint, offset, measurer.Advance(codepoint, settings.fontSize)});
    }

    TextLayout layout;
    layout._lineCount = static_cast<int>(lines.size());
    auto anchor = static_cast<int>(settings.alignment);
    float lineHeight = measurer.LineHeight(settings.fontSize) * settings.lineSpacing;
    // The anchors are numbered row by row, three to a row: LowerCenter is 7, so 7 / 3 = 2 puts the
    // block at the bottom and 7 % 3 = 1 centres its lines.
    float top = AlignOffset(boxSize.y - lineHeight * static_cast<float>(lines.size()), anchor / 3);
    for (const Line& line : lines) {
        float pen = AlignOffset(boxSize.x - Width(line), anchor % 3);
        for (const Character& c : line) {
            layout._glyphs.push_back({c.offset, Rect{pen, top, c.advance, lineHeight}});
            pen += c.advance;
        }
        top += lineHeight;
    }
    return layout;
}

std::optional<size_t> TextLayout::CharacterAt(Vector2 point) const {
    for (const Glyph& glyph : _glyphs) {
        if (glyph.box.Contains(point)) return glyph.offset;
    }
    return std::nullopt;
}

}  // namespace engine
