#pragma once

#include "engine/runtime/Math.h"
#include "engine/widgets/TextAnchor.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// How the lines of a block line up with each other.
enum class TextAlignment { Left, Center, Right };

// Horizontal alignment of an anchor's column; vertical fraction (0 top, 1 bottom) of its row.
TextAlignment AlignmentOf(TextAnchor anchor);
float VerticalFractionOf(TextAnchor anchor);
// The block's top-left corner relative to the anchor point, for a block of `size` pixels.
Vector2 AnchorOffset(TextAnchor anchor, Vector2 size);

// Lays a (rich) text out in lines and same-style runs, in pixels from the block's top-left, y down.
// Rich text: <color=#RRGGBB[AA]> or <color=red>, <b>, <size=N>, <link=id> or <link="id">, and <i>,
// <u>, <s> (drawn plain), each closed by its </tag>; anything else shows as written. "\n" breaks a line.
class RichTextLayout {
public:
    // Font measurements, in pixels; the renderer's font library answers them.
    class Metrics {
    public:
        virtual ~Metrics() = default;
        virtual float Width(std::string_view utf8, int pixelSize, bool bold) = 0;
        virtual float LineHeight(int pixelSize, bool bold) = 0;
    };

    struct Options {
        int pixelSize = 16;
        Color color = Color::White();
        bool bold = false;
        bool richText = true;
        // Wrap words onto new lines past this width in pixels; 0 never wraps.
        float maxWidth = 0.0f;
        // Multiplies the font's line height.
        float lineSpacing = 1.0f;
        TextAlignment alignment = TextAlignment::Left;
    };

    // One piece of a line drawn in one style.
    struct Run {
        std::string text;
        Vector2 position;  // top-left, pixels from the block's top-left
        Vector2 size;      // pixels
        int pixelSize = 16;
        bool bold = false;
        Color color;
        std::string link;  // id of the <link> it belongs to, or empty
    };

    RichTextLayout() = default;
    RichTextLayout(std::string_view text, const Options& options, Metrics& metrics);

    const std::vector<Run>& Runs() const { return _runs; }
    // Size of the block: the widest line (or maxWidth when wrapping) by the lines' total height.
    Vector2 Size() const { return _size; }
    int LineCount() const { return _lineCount; }

    // Where the colour or boldness changes in the shown text.
    struct StyleSpan {
        size_t begin = 0;  // byte offset into PlainText(text)
        Color color;
        bool bold = false;
    };

    // `text` without its rich-text tags, as it shows.
    static std::string PlainText(std::string_view text);
    // The style of the shown text from each span's start to the next, for callers that lay the plain
    // text out themselves; never empty.
    static std::vector<StyleSpan> Styles(std::string_view text, const Options& options);
    // Reads "#RRGGBB", "#RRGGBBAA" or a colour name (red, green, blue, white, black, yellow, cyan,
    // magenta, grey, gray, orange, purple); false for anything else.
    static bool ParseColor(std::string_view text, Color& color);

private:
    std::vector<Run> _runs;
    Vector2 _size;
    int _lineCount = 0;
};

}  // namespace engine
