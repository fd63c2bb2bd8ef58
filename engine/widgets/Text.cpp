/*
 * Keeps the written text beside its parsed markup and parses again whenever the text or the rich
 * text flag is set, so the plain text and links stay in step. Layouts are built on request from
 * the plain text, and LinkAt uses one to get from a screen point to a character and then to a
 * link.
 */
#include "engine/widgets/Text.h"

#include "engine/widgets/RectTransform.h"
#include "engine/widgets/TextMeasurer.h"

#include <nlohmann/json.hpp>

namespace engine {

void Text::SetText(std::string text) {
    _text = std::move(text);
    _markup = TextMarkup::Parse(_text, _richText);
}

void Text::SetRichText(bool richText) {
    _richText = richText;
    _markup = TextMarkup::Parse(_text, _richText);
}

// Nothing is cached, so changes to the size, font or wrapping take effect on the next call, and
// each call pays for a full layout.
TextLayout Text::Layout() const {
    TextLayout::Settings settings{.fontSize = static_cast<float>(_fontSize),
                                  .alignment = _alignment,
                                  .wrap = _wrap,
                                  .lineSpacing = _lineSpacing};
    return TextLayout::Build(_markup.plain, GetRectTransform()->Size(), settings, TextMeasurer::Current());
}

int Text::LinkAt(Vector2 screenPoint) const {
    if (_markup.links.empty()) return -1;
    RectTransform* rect = GetRectTransform();
    std::optional<Vector2> local = rect->ScreenToLocal(screenPoint);
    if (!local) return -1;
    Rect box = rect->LocalRect();
    // Moves the origin to the top-left corner and turns y downward. In a box at (-50, -20) with
    // height 40, the local point (-30, 10) becomes (20, 10).
    std::optional<size_t> offset = Layout().CharacterAt({local->x - box.x, box.y + box.height - local->y});
    if (!offset) return -1;
    for (size_t i = 0; i < _markup.links.size(); ++i) {
        const TextLink& link = _markup.links[i];
        // The end is exclusive: a link with begin 4 and end 9 covers offsets 4 to 8.
        if (*offset >= link.begin && *offset < link.end) return static_cast<int>(i);
    }
    return -1;
}

void Text::Describe(nlohmann::json& state) const {
    Graphic::Describe(state);
    state["text"] = _text;
    state["fontSize"] = _fontSize;
}

}  // namespace engine
