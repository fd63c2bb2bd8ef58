#pragma once

#include "engine/runtime/Math.h"
#include "engine/widgets/Graphic.h"
#include "engine/widgets/TextAnchor.h"
#include "engine/widgets/TextLayout.h"
#include "engine/widgets/TextMarkup.h"

#include <string>
#include <vector>

namespace engine {

// A text label. With rich text on (the default), tags such as <color=...> and <b> shape how it is
// drawn and `<link="id">words</link>` marks words the player can tap: LinkAt finds the link under
// a screen point. Layout uses TextMeasurer::Current(); the renderer draws the same layout.
class Text final : public Graphic {
public:
    // The text as written, tags included.
    const std::string& GetText() const { return _text; }
    void SetText(std::string text);
    // The text as shown: tags removed. Valid until the text changes.
    const std::string& PlainText() const { return _markup.plain; }
    // Links in text order. Valid until the text changes.
    const std::vector<TextLink>& Links() const { return _markup.links; }

    // Reference pixels.
    int FontSize() const { return _fontSize; }
    void SetFontSize(int size) { _fontSize = size; }
    TextAnchor Alignment() const { return _alignment; }
    void SetAlignment(TextAnchor alignment) { _alignment = alignment; }
    bool RichText() const { return _richText; }
    void SetRichText(bool richText);
    // true (default): lines wrap at the rect's width; false: they run on past it.
    bool Wrap() const { return _wrap; }
    void SetWrap(bool wrap) { _wrap = wrap; }
    float LineSpacing() const { return _lineSpacing; }
    void SetLineSpacing(float spacing) { _lineSpacing = spacing; }

    // The plain text laid out in the current rect (box coordinates: its top-left corner, y down).
    TextLayout Layout() const;
    // Index in Links() of the link under `screenPoint` (pixels, top-left origin), or -1.
    int LinkAt(Vector2 screenPoint) const;

    void Describe(nlohmann::json& state) const override;

private:
    std::string _text;
    TextMarkup _markup;
    int _fontSize = 40;
    TextAnchor _alignment = TextAnchor::UpperLeft;
    bool _richText = true;
    bool _wrap = true;
    float _lineSpacing = 1.0f;
};

}  // namespace engine
