#include "engine/render/RichTextLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// Every character is half the pixel size wide (a bold one a pixel wider); lines are 1.25 x the size.
class MonoMetrics final : public RichTextLayout::Metrics {
public:
    // Counts bytes, not characters, so the expected widths hold for ASCII text.
    float Width(std::string_view utf8, int pixelSize, bool bold) override {
        return static_cast<float>(utf8.size()) *
               (static_cast<float>(pixelSize) * 0.5f + (bold ? 1.0f : 0.0f));
    }
    float LineHeight(int pixelSize, bool) override { return static_cast<float>(pixelSize) * 1.25f; }
};

// Lays out at 20 px: characters 10 px wide, lines 25 px high.
RichTextLayout Lay(std::string_view text, RichTextLayout::Options options = {}) {
    // Static, so the metrics outlive the layouts handed back to the tests.
    static MonoMetrics metrics;
    // Replaces whatever size the caller's options carried; the other options are kept.
    options.pixelSize = 20;
    return RichTextLayout(text, options, metrics);
}

std::vector<std::string> Texts(const RichTextLayout& layout) {
    std::vector<std::string> texts;
    for (const auto& run : layout.Runs()) texts.push_back(run.text);
    return texts;
}

TEST(RichTextLayoutTest, RichTextTagsSplitRunsByStyle) {
    RichTextLayout layout =
        Lay("<color=#FF000080>Red</color> and <b>bold <size=40>big</size></b><link=\"shop\">!</link>");
    ASSERT_EQ(Texts(layout), (std::vector<std::string>{"Red", " and ", "bold ", "big", "!"}));
    const auto& runs = layout.Runs();
    EXPECT_EQ(runs[0].color, (Color{1, 0, 0, 128 / 255.0f}));
    EXPECT_EQ(runs[1].color, Color::White());
    EXPECT_TRUE(runs[2].bold);
    EXPECT_TRUE(runs[3].bold);
    EXPECT_EQ(runs[3].pixelSize, 40);
    EXPECT_FALSE(runs[4].bold);
    EXPECT_EQ(runs[4].link, "shop");
    // Runs follow each other; the smaller type sits on the bottom of the 50 px line.
    EXPECT_FLOAT_EQ(runs[1].position.x, 30.0f);
    // Widths add up: "Red" takes 30 and " and " 50, so bold starts at 80. Five bold characters of
    // 11 px lead to 135. At 40 px a bold character is 21 px, so "big" takes 63 and the last "!"
    // another 10, 208 in all.
    EXPECT_FLOAT_EQ(runs[2].position.x, 80.0f);
    EXPECT_FLOAT_EQ(runs[3].position.x, 135.0f);
    EXPECT_FLOAT_EQ(runs[0].position.y, 25.0f);
    EXPECT_FLOAT_EQ(runs[3].position.y, 0.0f);
    EXPECT_EQ(layout.Size(), (Vector2{135.0f + 63.0f + 10.0f, 50.0f}));
}

TEST(RichTextLayoutTest, UnknownOrBrokenTagsShowAsWritten) {
    struct Case {
        const char* text;
        const char* shown;
    };
    const Case cases[] = {
        {"a <wave>b</wave>", "a <wave>b</wave>"},
        {"<color=nope>x</color>", "<color=nope>x"},  // a close without an open just disappears
        {"<size=0>x", "<size=0>x"},
        {"2 < 3 and <b>4 > 3", "2 < 3 and 4 > 3"},
        {"open <b", "open <b"},
    };
    // PlainText and the laid-out runs must agree on which tags count as markup, or positions in
    // one would not fit the other.
    for (const Case& c : cases) {
        EXPECT_EQ(RichTextLayout::PlainText(c.text), c.shown) << c.text;
        std::string joined;
        for (const std::string& text : Texts(Lay(c.text))) joined += text;
        EXPECT_EQ(joined, c.shown) << c.text;
    }
    RichTextLayout::Options plain;
    plain.richText = false;
    EXPECT_EQ(Texts(Lay("<b>x</b>", plain)), (std::vector<std::string>{"<b>x</b>"}));
}

TEST(RichTextLayoutTest, WrapsWholeWordsAndAlignsLines) {
    RichTextLayout::Options options;
    options.maxWidth = 80.0f;  // eight characters
    options.alignment = TextAlignment::Center;
    // "one two" is 70 px, and adding " three" would make 130, past 80, so the line breaks there
    // and the space is dropped. Centring leaves (80 - 70) / 2 = 5 px before the first line and (80
    // - 50) / 2 = 15 before the second. The reported width is the maximum width, not that of the
    // widest line.
    RichTextLayout layout = Lay("one two three\nfour", options);
    ASSERT_EQ(Texts(layout), (std::vector<std::string>{"one two", "three", "four"}));
    EXPECT_EQ(layout.LineCount(), 3);
    const auto& runs = layout.Runs();
    EXPECT_FLOAT_EQ(runs[0].position.x, 5.0f);
    EXPECT_FLOAT_EQ(runs[1].position.x, 15.0f);
    EXPECT_FLOAT_EQ(runs[1].position.y, 25.0f);
    EXPECT_FLOAT_EQ(runs[2].position.y, 50.0f);
    EXPECT_EQ(layout.Size(), (Vector2{80.0f, 75.0f}));

    options.maxWidth = 30.0f;  // a word longer than the width gets a line of its own, unbroken
    EXPECT_EQ(Texts(Lay("a verylong b", options)), (std::vector<std::string>{"a", "verylong", "b"}));
}

TEST(RichTextLayoutTest, EmptyLinesKeepTheirHeight) {
    RichTextLayout layout = Lay("a\n\nb");
    EXPECT_EQ(layout.LineCount(), 3);
    // The empty line has no run, so run 1 is already "b", on the third line at 2 * 25.
    EXPECT_FLOAT_EQ(layout.Runs()[1].position.y, 50.0f);
    EXPECT_FLOAT_EQ(layout.Size().y, 75.0f);
    EXPECT_EQ(Lay("").LineCount(), 1);
}

TEST(RichTextLayoutTest, StylesMarkWhereColourAndBoldChangeInThePlainText) {
    RichTextLayout::Options options;
    // The base colour, which text returns to once a colour tag closes.
    options.color = Color::Black();
    const char* text = "Get <color=red>2x</color> <u>now</u>, <b><color=#00FF00>free</color></b>!";
    ASSERT_EQ(RichTextLayout::PlainText(text), "Get 2x now, free!");
    auto styles = RichTextLayout::Styles(text, options);
    // An entry starts where colour or bold changes, counted in the plain text "Get 2x now, free!".
    // The bold and green tags open at the same place, 12, and share one entry.
    ASSERT_EQ(styles.size(), 5u);
    EXPECT_EQ(styles[0].begin, 0u);
    EXPECT_EQ(styles[0].color, Color::Black());
    EXPECT_EQ(styles[1].begin, 4u);
    EXPECT_EQ(styles[1].color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(styles[2].begin, 6u);  // underlining changes nothing drawn
    EXPECT_EQ(styles[3].begin, 12u);
    EXPECT_TRUE(styles[3].bold);
    EXPECT_EQ(styles[3].color, (Color{0, 1, 0, 1}));
    EXPECT_EQ(styles[4].begin, 16u);
    EXPECT_FALSE(styles[4].bold);
    // Empty text still has one style, so a caller can read the first entry without checking.
    EXPECT_EQ(RichTextLayout::Styles("", options).size(), 1u);
}

TEST(RichTextLayoutTest, ColoursParseFromHexAndNames) {
    struct Case {
        const char* text;
        bool ok;
        Color color;
    };
    // Hex digits may be in either case, but names must be lower case. The optional last pair is
    // alpha: 33 is 51 / 255, or 0.2.
    const Case cases[] = {
        {"#00FF00", true, {0, 1, 0, 1}}, {"#0000ff33", true, {0, 0, 1, 0.2f}},
        {"red", true, {1, 0, 0, 1}},     {"#12345", false, {}},
        {"#GG0000", false, {}},          {"Red", false, {}},
    };
    for (const Case& c : cases) {
        Color color = Color::Black();
        EXPECT_EQ(RichTextLayout::ParseColor(c.text, color), c.ok) << c.text;
        // On failure the output colour is not compared, so callers should rely on the returned
        // flag.
        if (c.ok) {
            EXPECT_EQ(color, c.color) << c.text;
        }
    }
}

TEST(RichTextLayoutTest, AnchorsPlaceTheBlockAroundItsPoint) {
    struct Case {
        TextAnchor anchor;
        Vector2 offset;
    };
    const Case cases[] = {
        {TextAnchor::UpperLeft, {0, 0}},       {TextAnchor::MiddleCenter, {-50, -10}},
        {TextAnchor::LowerRight, {-100, -20}}, {TextAnchor::UpperCenter, {-50, 0}},
        {TextAnchor::MiddleLeft, {0, -10}},
    };
    // The offset leads from the anchor point to the block's top left corner, with y growing
    // downwards. For 100 x 20, centring moves back by half the size and LowerRight by all of it.
    for (const Case& c : cases) EXPECT_EQ(AnchorOffset(c.anchor, {100, 20}), c.offset);
}

}  // namespace
}  // namespace engine
