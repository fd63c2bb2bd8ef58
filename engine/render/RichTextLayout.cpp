/*
 * Turns tagged text into positioned runs, each with a single style. Tokenize walks the text, keeps
 * the open tags in a StyleStack and cuts the text between them into words, spaces and breaks;
 * BreakLines wraps those tokens into lines of pieces; the constructor merges pieces into runs,
 * measures them and places them. The horizontal shift comes last, because without a maximum width
 * the box is as wide as the widest line. PlainText and Styles stop after Tokenize, so they need no
 * metrics and know nothing of wrapping.
 */
#include "engine/render/RichTextLayout.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <utility>

namespace engine {
namespace {

// The style in force at one point of the text. Equality over all four fields decides whether
// neighbouring tokens merge, so a new field automatically keeps differing text apart there; the
// run merge in the constructor compares field by field and has to be extended by hand.
struct Style {
    int pixelSize = 16;
    bool bold = false;
    Color color;
    std::string link;

    bool operator==(const Style&) const = default;
};

struct Piece {
    std::string text;
    Style style;
};

// A piece of parsed text: words, spaces and line breaks kept apart for wrapping.
struct Token {
    enum class Kind { Word, Space, Break };
    Kind kind = Kind::Word;
    Piece piece;
};

struct NamedColor {
    std::string_view name;
    Color color;
};

// Names match exactly, in lower case, since ParseColor compares them as they stand.
constexpr std::array kNamedColors{
    NamedColor{"red", Color{1, 0, 0, 1}},           NamedColor{"green", Color{0, 0.5f, 0, 1}},
    NamedColor{"blue", Color{0, 0, 1, 1}},          NamedColor{"white", Color{1, 1, 1, 1}},
    NamedColor{"black", Color{0, 0, 0, 1}},         NamedColor{"yellow", Color{1, 0.92f, 0.016f, 1}},
    NamedColor{"cyan", Color{0, 1, 1, 1}},          NamedColor{"magenta", Color{1, 0, 1, 1}},
    NamedColor{"grey", Color{0.5f, 0.5f, 0.5f, 1}}, NamedColor{"gray", Color{0.5f, 0.5f, 0.5f, 1}},
    NamedColor{"orange", Color{1, 0.65f, 0, 1}},    NamedColor{"purple", Color{0.5f, 0, 0.5f, 1}},
};

// Reads two characters, which the caller must have checked are there. Parsing that stops early is
// a failure: "80" gives 128 / 255, about 0.502, while "1g" stops after one digit and is refused,
// leaving `channel` as it was.
bool ParseHexByte(std::string_view text, float& channel) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + 2, value, 16);
    if (error != std::errc() || end != text.data() + 2) return false;
    channel = static_cast<float>(value) / 255.0f;
    return true;
}

// Strips one pair of matching quotes, so "red", 'red' and red mean the same in a tag. A lone or
// mismatched quote stays part of the value.
std::string_view Unquote(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

// Applies one tag to the style stacks; false when it is not a tag we know (it then shows as text).
class StyleStack {
public:
    explicit StyleStack(const RichTextLayout::Options& options) {
        _styles.push_back(Style{options.pixelSize, options.bold, options.color, {}});
    }

    const Style& Current() const { return _styles.back(); }

    // `tag` is the text between the angle brackets. Changes are made to a copy of the current
    // style, so a refused tag leaves the stacks untouched.
    bool Apply(std::string_view tag) {
        if (!tag.empty() && tag.front() == '/') return Close(tag.substr(1));
        size_t equals = tag.find('=');
        std::string_view name = tag.substr(0, equals);
        std::string_view value =
            equals == std::string_view::npos ? std::string_view{} : Unquote(tag.substr(equals + 1));
        Style next = Current();
        if (name == "b" && equals == std::string_view::npos) {
            next.bold = true;
        } else if ((name == "i" || name == "u" || name == "s") && equals == std::string_view::npos) {
            // Italics, underlines and strike-throughs are drawn plain: the tag only has to disappear.
        } else if (name == "color") {
            if (!RichTextLayout::ParseColor(value, next.color)) return false;
        } else if (name == "size") {
            int size = 0;
            auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), size);
            // The whole value has to be a positive number: "20" is accepted, while "20px", "0" and
            // an empty value make the tag show as text.
            if (error != std::errc() || end != value.data() + value.size() || size <= 0) return false;
            next.pixelSize = size;
        } else if (name == "link") {
            if (value.empty()) return false;
            next.link = std::string(value);
        } else {
            return false;
        }
        // Pushed even when the style did not change, as with "i", so that the closing tag finds
        // its own entry. The two stacks grow together, which keeps _styles exactly one longer than
        // _names.
        _styles.push_back(std::move(next));
        _names.emplace_back(name);
        return true;
    }

private:
    bool Close(std::string_view name) {
        static constexpr std::string_view kNames[] = {"b", "i", "u", "s", "color", "size", "link"};
        if (std::find(std::begin(kNames), std::end(kNames), name) == std::end(kNames)) return false;
        // Closing pops back to before the latest tag of that name; an unopened close is just dropped.
        for (size_t i = _names.size(); i-- > 0;) {
            if (_names[i] != name) continue;
            // Tags opened after the closed one end with it. With "b" then "color" open, closing
            // "b" finds i = 0 and leaves one style and no names, so the colour ends as well and
            // its own later close is dropped. At least one style remains, so Current() has
            // something to return.
            _styles.resize(i + 1);
            _names.resize(i);
            return true;
        }
        return true;
    }

    std::vector<Style> _styles;
    std::vector<std::string> _names;  // tag that pushed _styles[i + 1]
};

// Cuts `text` into alternating words and spaces, with one Break for each newline. Only ' ' counts
// as a space; a tab is part of a word and gives no chance to wrap.
void AppendText(std::vector<Token>& tokens, std::string_view text, const Style& style) {
    size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        if (c == '\n') {
            tokens.push_back({Token::Kind::Break, {{}, style}});
            ++i;
            continue;
        }
        bool space = c == ' ';
        size_t end = i;
        while (end < text.size() && text[end] != '\n' && (text[end] == ' ') == space) ++end;
        std::string piece(text.substr(i, end - i));
        Token::Kind kind = space ? Token::Kind::Space : Token::Kind::Word;
        // Neighbouring tokens of one kind and style merge, so a tag that changes nothing splits nothing.
        if (!tokens.empty() && tokens.back().kind == kind && tokens.back().piece.style == style) {
            tokens.back().piece.text += piece;
        } else {
            tokens.push_back({kind, {std::move(piece), style}});
        }
        i = end;
    }
}

// `start` marks the first character not yet handed to AppendText, and `i` looks ahead for the next
// tag. With rich text off, the whole text goes through in the final call.
std::vector<Token> Tokenize(std::string_view text, const RichTextLayout::Options& options) {
    std::vector<Token> tokens;
    StyleStack styles(options);
    size_t start = 0;
    size_t i = 0;
    while (i < text.size()) {
        if (!options.richText || text[i] != '<') {
            ++i;
            continue;
        }
        size_t close = text.find('>', i + 1);
        // With no '>' left there can be no further tag, so the rest is plain text.
        if (close == std::string_view::npos) break;
        // Copied before Apply, since the text in front of the tag belongs to the style that was in
        // force before it, and Apply changes the stack.
        Style before = styles.Current();
        if (styles.Apply(text.substr(i + 1, close - i - 1))) {
            AppendText(tokens, text.substr(start, i - start), before);
            start = close + 1;
            i = close + 1;
        } else {
            // Only the '<' is stepped over, so a real tag behind it is still found: in "a < b
            // <b>c" the first '<' stays as text and "<b>" takes effect.
            ++i;
        }
    }
    AppendText(tokens, text.substr(start), styles.Current());
    return tokens;
}

// Greedy word wrap into lines of pieces.
std::vector<std::vector<Piece>> BreakLines(const std::vector<Token>& tokens, float maxWidth,
                                           RichTextLayout::Metrics& metrics) {
    // Starts with one line, so even empty text yields a line that has a height.
    std::vector<std::vector<Piece>> lines(1);
    float lineWidth = 0.0f;
    std::vector<Piece> spaces;  // spaces waiting for the next word on the same line
    float spacesWidth = 0.0f;
    bool wrapped = false;  // the current line began by wrapping: its leading spaces are dropped
    auto width = [&](const Piece& p) { return metrics.Width(p.text, p.style.pixelSize, p.style.bold); };
    for (size_t i = 0; i < tokens.size();) {
        const Token& token = tokens[i];
        if (token.kind == Token::Kind::Break) {
            // Spaces still waiting are dropped here, as they are at the end of the text, so
            // trailing spaces add no width to a line and do not push aligned text aside.
            lines.emplace_back();
            lineWidth = spacesWidth = 0.0f;
            spaces.clear();
            wrapped = false;
            ++i;
            continue;
        }
        if (token.kind == Token::Kind::Space) {
            if (!(wrapped && lines.back().empty())) {
                spaces.push_back(token.piece);
                spacesWidth += width(token.piece);
            }
            ++i;
            continue;
        }
        // A word is every word token up to the next space or break, whatever their styles.
        size_t end = i;
        float wordWidth = 0.0f;
        while (end < tokens.size() && tokens[end].kind == Token::Kind::Word)
            wordWidth += width(tokens[end++].piece);
        // A word that is too wide for any line is not split: on an empty line it is placed whole
        // and overhangs. Otherwise the waiting spaces count too: with a limit of 100, a line of
        // 60, spaces of 5 and a word of 40 make 105, so the word starts a new line and the spaces
        // vanish.
        if (maxWidth > 0.0f && !lines.back().empty() && lineWidth + spacesWidth + wordWidth > maxWidth) {
            lines.emplace_back();
            lineWidth = 0.0f;
            spaces.clear();
            spacesWidth = 0.0f;
            wrapped = true;
        }
        for (Piece& space : spaces) lines.back().push_back(std::move(space));
        lineWidth += spacesWidth + wordWidth;
        spaces.clear();
        spacesWidth = 0.0f;
        for (; i < end; ++i) lines.back().push_back(tokens[i].piece);
    }
    return lines;
}

// The share of a line's free width that goes to its left.
float AlignmentFraction(TextAlignment alignment) {
    switch (alignment) {
        case TextAlignment::Left:
            return 0.0f;
        case TextAlignment::Center:
            return 0.5f;
        case TextAlignment::Right:
            return 1.0f;
    }
    return 0.0f;
}

}  // namespace

TextAlignment AlignmentOf(TextAnchor anchor) {
    // Reads the anchor's value as a cell in rows of three, left to right and top to bottom. Value
    // 5 gives column 2, right, and VerticalFractionOf gives row 1, a fraction of 0.5. Reordering
    // the enum would break both.
    switch (static_cast<int>(anchor) % 3) {
        case 0:
            return TextAlignment::Left;
        case 1:
            return TextAlignment::Center;
        default:
            return TextAlignment::Right;
    }
}

float VerticalFractionOf(TextAnchor anchor) {
    return static_cast<float>(static_cast<int>(anchor) / 3) * 0.5f;
}

// Moves a box's top-left corner so that the anchor point lands on the origin: a 100 x 40 box with
// anchor value 4, centre column and middle row, gets (-50, -20).
Vector2 AnchorOffset(TextAnchor anchor, Vector2 size) {
    return {-size.x * AlignmentFraction(AlignmentOf(anchor)), -size.y * VerticalFractionOf(anchor)};
}

RichTextLayout::RichTextLayout(std::string_view text, const Options& options, Metrics& metrics) {
    std::vector<std::vector<Piece>> lines = BreakLines(Tokenize(text, options), options.maxWidth, metrics);
    struct Line {
        size_t firstRun;
        float width;
        float height;
    };
    std::vector<Line> placed;
    float y = 0.0f;
    float widest = 0.0f;
    for (auto& pieces : lines) {
        Line line{_runs.size(), 0.0f, 0.0f};
        for (Piece& piece : pieces) {
            // The first test keeps a run from growing across a line break, since the last run may
            // belong to the line before. Within a line, words and the spaces between them join
            // into one run while their style stays the same.
            if (_runs.size() > line.firstRun && _runs.back().bold == piece.style.bold &&
                _runs.back().pixelSize == piece.style.pixelSize && _runs.back().color == piece.style.color &&
                _runs.back().link == piece.style.link) {
                _runs.back().text += piece.text;
                continue;
            }
            _runs.push_back(Run{std::move(piece.text),
                                {},
                                {},
                                piece.style.pixelSize,
                                piece.style.bold,
                                piece.style.color,
                                std::move(piece.style.link)});
        }
        float emptyHeight = metrics.LineHeight(options.pixelSize, options.bold);
        // An empty line takes the height of the base style. A line with runs starts from zero, so
        // one that holds only small type can be lower than the base height.
        line.height = _runs.size() > line.firstRun ? 0.0f : emptyHeight;
        for (size_t r = line.firstRun; r < _runs.size(); ++r) {
            Run& run = _runs[r];
            // Measured on the merged text, so a run's size describes exactly the string it holds.
            run.size = {metrics.Width(run.text, run.pixelSize, run.bold),
                        metrics.LineHeight(run.pixelSize, run.bold)};
            run.position.x = line.width;
            line.width += run.size.x;
            line.height = std::max(line.height, run.size.y);
        }
        // Runs of smaller type sit on the bottom of the line.
        for (size_t r = line.firstRun; r < _runs.size(); ++r)
            _runs[r].position.y = y + line.height - _runs[r].size.y;
        y += line.height * options.lineSpacing;
        widest = std::max(widest, line.width);
        placed.push_back(line);
    }
    float boxWidth = options.maxWidth > 0.0f ? options.maxWidth : widest;
    float fraction = AlignmentFraction(options.alignment);
    for (size_t l = 0; l < placed.size(); ++l) {
        // An empty line has the same firstRun as the line after it, which makes its range empty.
        size_t end = l + 1 < placed.size() ? placed[l + 1].firstRun : _runs.size();
        // Negative for a line wider than the box: 120 in a box of 100, centred, shifts by -10 and
        // overhangs equally on both sides.
        float shift = (boxWidth - placed[l].width) * fraction;
        for (size_t r = placed[l].firstRun; r < end; ++r) _runs[r].position.x += shift;
    }
    // The last line ends at its own height, not at the spacing below it.
    if (!placed.empty()) y += placed.back().height * (1.0f - options.lineSpacing);
    // Two lines of 20 at a spacing of 1.5 bring y to 60; taking back 20 x 0.5 leaves 50, the
    // bottom of the second line, which starts at 30.
    _size = {boxWidth, y};
    _lineCount = static_cast<int>(placed.size());
}

std::string RichTextLayout::PlainText(std::string_view text) {
    std::string plain;
    // The default Options decide here whether tags are parsed. Spaces that wrapping would drop are
    // kept.
    for (const Token& token : Tokenize(text, Options{}))
        plain += token.kind == Token::Kind::Break ? "\n" : token.piece.text;
    return plain;
}

// Each span runs from its `begin` to the next span's, counted in bytes of the text after tags are
// taken out, with a break as one. When tags are parsed, "ab<b>cd</b>" gives a plain span at 0 and
// a bold one at 2. Size and link changes start no span.
std::vector<RichTextLayout::StyleSpan> RichTextLayout::Styles(std::string_view text, const Options& options) {
    std::vector<StyleSpan> spans;
    size_t at = 0;
    for (const Token& token : Tokenize(text, options)) {
        const Style& style = token.piece.style;
        if (spans.empty() || spans.back().color != style.color || spans.back().bold != style.bold) {
            if (!spans.empty() && spans.back().begin == at) spans.pop_back();
            spans.push_back({at, style.color, style.bold});
        }
        at += token.kind == Token::Kind::Break ? 1 : token.piece.text.size();
    }
    // Empty text still gets one span, so a caller can rely on a style at offset 0.
    if (spans.empty()) spans.push_back({0, options.color, options.bold});
    return spans;
}

// Accepts '#' with six or eight hex digits, or a known name. `color` is written only on success,
// so a caller's value survives a refusal.
bool RichTextLayout::ParseColor(std::string_view text, Color& color) {
    if (!text.empty() && text.front() == '#') {
        std::string_view hex = text.substr(1);
        if (hex.size() != 6 && hex.size() != 8) return false;
        // White brings an alpha of 1, which stands when only six digits are given.
        Color parsed = Color::White();
        if (!ParseHexByte(hex.substr(0, 2), parsed.r) || !ParseHexByte(hex.substr(2, 2), parsed.g) ||
            !ParseHexByte(hex.substr(4, 2), parsed.b)) {
            return false;
        }
        if (hex.size() == 8 && !ParseHexByte(hex.substr(6, 2), parsed.a)) return false;
        color = parsed;
        return true;
    }
    for (const NamedColor& named : kNamedColors) {
        if (named.name == text) {
            color = named.color;
            return true;
        }
    }
    return false;
}

}  // namespace engine
