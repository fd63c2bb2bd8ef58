#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A `<link="id">words</link>` span of a text, located in its plain form.
struct TextLink {
    std::string id;
    std::string text;  // the linked words as shown
    size_t begin = 0;  // byte offsets into the plain text: [begin, end)
    size_t end = 0;
};

// Rich text taken apart into what is shown and where its links are.
struct TextMarkup {
    std::string plain;
    std::vector<TextLink> links;

    // With `richText`, strips the tags b, i, u, s, color, size and link (ids may be quoted with " or
    // ', or bare); any other tag stays as written, as does everything when `richText` is false. A
    // link left open runs to the end; a new link closes the one before.
    static TextMarkup Parse(std::string_view source, bool richText);
};

}  // namespace engine
