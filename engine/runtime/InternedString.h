#pragma once

#include <string>
#include <string_view>

namespace engine {

// A text stored once for the whole process: equal texts share one copy, so the many objects that
// repeat a few names (tags, sprites, sorting layers) hold one pointer each. Interned texts are never
// freed, so intern only texts drawn from a small set. Copies are cheap; comparison is a pointer test.
class InternedString {
public:
    InternedString();                       // the empty text
    InternedString(std::string_view text);  // NOLINT(google-explicit-constructor)
    InternedString(const std::string& text) : InternedString(std::string_view(text)) {}  // NOLINT
    InternedString(const char* text) : InternedString(std::string_view(text)) {}         // NOLINT

    const std::string& Str() const { return *_text; }
    operator const std::string&() const { return *_text; }  // NOLINT(google-explicit-constructor)
    bool Empty() const { return _text->empty(); }

    // Texts compare as interned texts, so `name == "wall_rocks"` interns its other side.
    bool operator==(const InternedString& other) const { return _text == other._text; }

private:
    const std::string* _text;
};

}  // namespace engine
