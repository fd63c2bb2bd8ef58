/*
 * Separates rich text into its plain characters and its link spans in one pass from left to right.
 * At a '<', the text up to the next '>' goes to ReadTag: a known tag is skipped, and otherwise
 * just the '<' is copied and scanning goes on at the next byte, so a known tag further inside is
 * still found. Link offsets are lengths of the plain text at the moment a link opens or closes.
 */
#include "engine/widgets/TextMarkup.h"

#include <algorithm>
#include <array>

namespace engine {
namespace {

constexpr std::array<std::string_view, 7> kKnownTags = {"b", "i", "u", "s", "color", "size", "link"};

struct Tag {
    std::string_view name;
    std::string_view value;  // after '=', quotes removed
    bool closing = false;
};

// The tag spelled by `body` (the text between '<' and '>'), or an empty name when it is not one we know.
Tag ReadTag(std::string_view body) {
    Tag tag;
    if (!body.empty() && body.front() == '/') {
        tag.closing = true;
        body.remove_prefix(1);
    }
    // Without '=' this is npos, and substr then takes the whole body as the name. The match is
    // exact, so "B" or "b " is not a known tag.
    size_t equals = body.find('=');
    std::string_view name = body.substr(0, equals);
    if (std::find(kKnownTags.begin(), kKnownTags.end(), name) == kKnownTags.end()) return {};
    tag.name = name;
    if (equals != std::string_view::npos) {
        std::string_view value = body.substr(equals + 1);
        // The size test keeps a lone quote from counting as both the opening and the closing one.
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
            value.back() == value.front()) {
            value = value.substr(1, value.size() - 2);
        }
        tag.value = value;
    }
    return tag;
}

}  // namespace

TextMarkup TextMarkup::Parse(std::string_view source, bool richText) {
    TextMarkup markup;
    if (!richText) {
        markup.plain = source;
        return markup;
    }
    bool linkOpen = false;
    auto closeLink = [&] {
        if (!linkOpen) return;
        TextLink& link = markup.links.back();
        link.end = markup.plain.size();
        link.text = markup.plain.substr(link.begin, link.end - link.begin);
        linkOpen = false;
    };
    size_t at = 0;
    while (at < source.size()) {
        size_t close = source[at] == '<' ? source.find('>', at) : std::string_view::npos;
        Tag tag = close != std::string_view::npos ? ReadTag(source.substr(at + 1, close - at - 1)) : Tag{};
        if (tag.name.empty()) {
            markup.plain.push_back(source[at++]);
            continue;
        }
        if (tag.name == "link") {
            // Has to run before the push below, since closeLink finishes whichever link is last in
            // the list. A stray closing tag finds no open link and changes nothing.
            closeLink();
            if (!tag.closing) {
                // The end is provisional until closeLink sets it. "Hi <link=a>you</link>!" gives
                // the plain text "Hi you!" and a link over [3, 6).
                markup.links.push_back(
                    {std::string(tag.value), {}, markup.plain.size(), markup.plain.size()});
                linkOpen = true;
            }
        }
        at = close + 1;
    }
    closeLink();
    return markup;
}

}  // namespace engine
