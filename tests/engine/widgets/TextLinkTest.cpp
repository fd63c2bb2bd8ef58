/*
 * Follows a link from markup to the screen: parsing strips the tags and records each link's range,
 * layout breaks the plain text into lines and places glyphs, and LinkAt maps a screen point back
 * to a link index, or -1 for none. Expected positions rest on the measurer's glyph widths, which
 * is process-wide state. A test that installs its own measurer therefore has to put the default
 * back.
 */
#include "engine/widgets/Text.h"
#include "engine/widgets/TextMarkup.h"
#include "engine/widgets/TextMeasurer.h"
#include "engine/widgets/testing/WidgetFixture.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
namespace {

using test::WidgetFixture;

// One source string with the plain text and the links expected from it, the links in order of
// appearance. An unclosed link runs to the next link or to the end of the text, and a tag that is
// not recognised stays in the plain text.
struct MarkupCase {
    const char* source;
    const char* plain;
    std::vector<std::pair<std::string, std::string>> links;  // id, text
};

TEST(TextMarkupTest, StripsKnownTagsAndLocatesLinks) {
    const MarkupCase cases[] = {
        {"plain", "plain", {}},
        {"<color=red>Hot</color> <b>deal</b>", "Hot deal", {}},
        {"Read <link=\"we\">our terms</link>.", "Read our terms.", {{"we", "our terms"}}},
        {"<link='a'>A</link> and <link=b>B</link>", "A and B", {{"a", "A"}, {"b", "B"}}},
        {"<link=\"a\"><color=#00f>blue</color></link>", "blue", {{"a", "blue"}}},
        {"<link=\"open\">runs on", "runs on", {{"open", "runs on"}}},
        {"<link=\"one\">1<link=\"two\">2</link>", "12", {{"one", "1"}, {"two", "2"}}},
        {"a < b <unknown> c>", "a < b <unknown> c>", {}},
    };
    for (const MarkupCase& c : cases) {
        SCOPED_TRACE(c.source);
        TextMarkup markup = TextMarkup::Parse(c.source, true);
        EXPECT_EQ(c.plain, markup.plain);
        ASSERT_EQ(c.links.size(), markup.links.size());
        for (size_t i = 0; i < c.links.size(); ++i) {
            EXPECT_EQ(c.links[i].first, markup.links[i].id);
            EXPECT_EQ(c.links[i].second, markup.links[i].text);
            // The begin and end offsets index the plain text, not the source. In "Read our terms."
            // the link is 5..14, although its tag also starts at 5 in the source.
            EXPECT_EQ(c.links[i].second, markup.plain.substr(markup.links[i].begin,
                                                             markup.links[i].end - markup.links[i].begin));
        }
    }
    // With the second argument false the source passes through with its tags intact.
    EXPECT_EQ("<b>as is</b>", TextMarkup::Parse("<b>as is</b>", false).plain);
}

// The default measurer at font size 40: 22 reference pixels per glyph, lines 48 apart.
class TextLinkTest : public WidgetFixture {
protected:
    // The first call creates the canvas and later calls in the same test reuse it.
    Text* MakeText(Rect area, std::string text, TextAnchor alignment = TextAnchor::UpperLeft) {
        if (_canvas == nullptr) _canvas = MakeCanvas("Canvas");
        auto* label = MakeWith<Text>("Label", _canvas, area);
        label->SetText(std::move(text));
        label->SetAlignment(alignment);
        return label;
    }
    // Tests give points in the canvas's reference units, while the label expects screen points,
    // hence the conversion.
    int LinkAt(const Text* label, Vector2 reference) const { return label->LinkAt(ToScreen(reference)); }

    Canvas* _canvas = nullptr;
};

TEST_F(TextLinkTest, FindsTheLinkUnderAScreenPoint) {
    Text* label = MakeText({100, 100, 1000, 200}, "Read <link=\"we\">our terms</link> now");
    // Character i of the first line is centred at x = 100 + 22 i + 11, y = 124.
    auto at = [](int character) { return Vector2{100.0f + 22.0f * character + 11.0f, 124.0f}; };
    // "Read " takes characters 0 to 4, so the link covers 5 to 13. Both of its ends are probed,
    // then character 15, the "n" of "now".
    EXPECT_EQ(-1, LinkAt(label, at(2)));
    EXPECT_EQ(0, LinkAt(label, at(5)));
    EXPECT_EQ(0, LinkAt(label, at(13)));
    EXPECT_EQ(-1, LinkAt(label, at(15)));
    EXPECT_EQ(-1, LinkAt(label, at(40)));               // past the end of the line
    EXPECT_EQ(-1, LinkAt(label, {at(6).x, 100 + 60}));  // below the only line
    EXPECT_EQ("we", label->Links()[0].id);
}

TEST_F(TextLinkTest, FollowsWrappingAndAlignment) {
    // 220 wide: ten glyphs a line. "aaaa bbbb" fills the first line, the link goes to the second.
    Text* label = MakeText({0, 0, 220, 200}, "aaaa bbbb <link=\"x\">cccc</link>", TextAnchor::MiddleCenter);
    EXPECT_EQ(2, label->Layout().LineCount());
    // Two lines of 48 centred in 200: the second spans y 100..148; "cccc" (88 wide) spans x 66..154.
    EXPECT_EQ(0, LinkAt(label, {70, 120}));
    EXPECT_EQ(0, LinkAt(label, {150, 120}));
    EXPECT_EQ(-1, LinkAt(label, {60, 120}));
    // The first line spans y 52..100 and holds plain text only, so a point within the link's x
    // range still finds nothing.
    EXPECT_EQ(-1, LinkAt(label, {100, 70}));  // first line
}

TEST_F(TextLinkTest, UsesTheInstalledMeasurer) {
    // Makes each glyph as wide as the font size, 40 here instead of 22, so that a change of
    // measurer visibly moves the link.
    class WideMeasurer final : public TextMeasurer {
    public:
        float Advance(char32_t, float fontSize) const override { return fontSize; }
        float LineHeight(float fontSize) const override { return fontSize; }
    };
    Text* label = MakeText({0, 0, 1000, 100}, "ab<link=\"x\">c</link>");
    // By default "c" spans x 44..66, so 90 lies past the end of the text.
    EXPECT_EQ(-1, LinkAt(label, {90, 20}));
    // The label itself is not touched, so its answer can change only if it notices the new
    // measurer and lays the text out again.
    TextMeasurer::SetCurrent(std::make_shared<WideMeasurer>());
    EXPECT_EQ(0, LinkAt(label, {90, 20}));  // "c" now spans 80..120
    // Null brings back the default measurer. Without this, later tests would measure with the wide
    // one.
    TextMeasurer::SetCurrent(nullptr);
    EXPECT_EQ(-1, LinkAt(label, {90, 20}));
}

TEST(TextLayoutTest, BreaksLinesAtSpacesNewlinesAndInsideOverlongWords) {
    struct Case {
        const char* text;
        float width;
        int lines;
    };
    const Case cases[] = {
        {"", 100, 1},
        {"one line", 1000, 1},
        {"first\nsecond", 1000, 2},
        {"aaaa bbbb cccc", 220, 2},
        {"aaaaaaaaaaaaaaaaaaaaaaaaa", 220, 3},  // 25 glyphs, 10 a line
        {"no wrap at all here", 22, 1},
    };
    // The widths below count on 22 per glyph, so the default is selected first, whatever was
    // installed before.
    TextMeasurer::SetCurrent(nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TextLayout::Settings settings;
        // One case runs with wrapping off: at 22 wide only a single glyph fits, yet the text stays
        // on one line.
        settings.wrap = std::string(c.text) != "no wrap at all here";
        EXPECT_EQ(c.lines,
                  TextLayout::Build(c.text, {c.width, 500}, settings, TextMeasurer::Current()).LineCount());
    }
}

TEST(TextLayoutTest, CountsMultiByteCharactersAsOneGlyph) {
    TextLayout layout = TextLayout::Build("é€x", {1000, 100}, {}, TextMeasurer::Current());
    ASSERT_EQ(3u, layout.Glyphs().size());
    // Offsets count UTF-8 bytes while positions count glyphs. The characters take 2, 3 and 1
    // bytes, giving offsets 0, 2 and 5, and the third glyph sits at 2 * 22 = 44.
    EXPECT_EQ(0u, layout.Glyphs()[0].offset);
    EXPECT_EQ(2u, layout.Glyphs()[1].offset);
    EXPECT_EQ(5u, layout.Glyphs()[2].offset);
    EXPECT_FLOAT_EQ(44.0f, layout.Glyphs()[2].box.x);
}

}  // namespace
}  // namespace engine
