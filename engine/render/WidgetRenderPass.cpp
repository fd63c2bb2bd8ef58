/*
 * Turns the collected widget items into draw list entries. Append walks the items in order, keeps
 * the current clip pushed, works out each widget's colour and passes it to the method for its
 * kind. Images and raw images mostly end in AddQuad, which picks an upright sprite copy, a sprite
 * polygon or a plain polygon, while texts are cut into runs of one line, style and link. Geometry
 * starts in the widget's own space, y up, and goes through the item's toScreen map; sprite
 * fractions count from the top.
 */
#include "engine/render/WidgetRenderPass.h"

#include "engine/render/DrawList.h"
#include "engine/render/FontTextMeasurer.h"
#include "engine/render/Renderer.h"
#include "engine/render/RichTextLayout.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/TextureLibrary.h"
#include "engine/widgets/Graphic.h"
#include "engine/widgets/RawImage.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/UIImage.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

using internal::WidgetDrawItem;
using internal::WidgetDrawList;

namespace {

// Sprites are cut for 100 reference pixels per world unit, as the canvases are laid out.
constexpr float kReferencePixelsPerUnit = 100.0f;

// In the corner order of Corners, top-left first, so that each fraction belongs to the corner of
// the same index.
constexpr Vector2 kWholeSprite[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};

Vector2 ToScreen(const WidgetDrawItem& item, Vector2 own) {
    return item.frame.toScreen.Apply(own);
}

// The corners of `rect` (own space, y up) on screen: top-left, top-right, bottom-right, bottom-left.
void Corners(const WidgetDrawItem& item, Rect rect, Vector2 (&corners)[4]) {
    corners[0] = ToScreen(item, {rect.x, rect.y + rect.height});
    corners[1] = ToScreen(item, {rect.x + rect.width, rect.y + rect.height});
    corners[2] = ToScreen(item, {rect.x + rect.width, rect.y});
    corners[3] = ToScreen(item, {rect.x, rect.y});
}

void AddQuad(DrawList& list, const WidgetDrawItem& item, const Sprite* sprite, Rect rect, Color color,
             const Vector2 (&fractions)[4] = kWholeSprite) {
    Vector2 corners[4];
    Corners(item, rect, corners);
    const Affine2D& map = item.frame.toScreen;
    // Zero b and c mean no turn or skew. The negative d is the normal case, as own space has y up
    // and the screen y down; mirrored widgets take the polygon path.
    if (sprite != nullptr && map.b == 0.0f && map.c == 0.0f && map.a > 0.0f && map.d < 0.0f) {
        // Upright on screen: a plain copy, which renderers draw faster than triangles. Its edges sit on
        // whole pixels, so the pieces of a sliced image meet without a seam.
        const float left = std::round(corners[0].x);
        const float top = std::round(corners[0].y);
        // The size is the distance between rounded edges, not a rounded size. Edges at 10.4 and
        // 20.6 give 10 and 21, a width of 11, and a neighbour that starts at 20.6 starts at 21
        // too. Rounding the width of 10.2 to 10 would leave a gap.
        Rect dest{left, top, std::round(corners[2].x) - left, std::round(corners[2].y) - top};
        if (dest.width <= 0.0f || dest.height <= 0.0f) return;
        // Opposite corners are enough here, because on this path the fractions form an upright
        // rectangle as well.
        Rect part{fractions[0].x, fractions[0].y, fractions[2].x - fractions[0].x,
                  fractions[2].y - fractions[0].y};
        list.AddSpriteRegion(*sprite, part, dest, color);
    } else if (sprite != nullptr) {
        list.AddSpritePolygon(*sprite, corners, fractions, color);
    } else {
        list.AddPolygon(corners, color);
    }
}

// The pixels a clip in screen pixels covers, rounded to the nearest pixel edges.
PixelRect ToPixels(const Rect& area) {
    const int left = static_cast<int>(std::lround(area.x));
    const int top = static_cast<int>(std::lround(area.y));
    // The far edges are rounded by themselves, so clips that share an edge on screen share it in
    // pixels.
    return {left, top, static_cast<int>(std::lround(area.x + area.width)) - left,
            static_cast<int>(std::lround(area.y + area.height)) - top};
}

// Bytes of the UTF-8 sequence that starts with `lead`.
size_t SequenceLength(unsigned char lead) {
    // A lead of 0xE2 gives 3. A stray continuation byte (0x80 to 0xBF) counts as 1.
    return lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
}

// Edges of a 9-slice along one axis, from the low end: the borders shrink together when they do
// not fit.
std::array<float, 4> SliceEdges(float start, float length, float low, float high) {
    // Borders of 30 and 10 in a length of 20 shrink by 0.5 to 15 and 5, which leaves a middle of
    // zero width. The second test keeps the division away from a zero sum.
    if (low + high > length && low + high > 0.0f) {
        float shrink = length / (low + high);
        low *= shrink;
        high *= shrink;
    }
    return {start, start + low, start + length - high, start + length};
}

}  // namespace

void WidgetRenderPass::Install() {
    // The callback holds a shared pointer to the pass, which keeps it and its item vector alive
    // for as long as the callback is kept.
    auto pass = std::make_shared<WidgetRenderPass>();
    Renderer::SetCanvasPass([pass](DrawList& list) { pass->Append(list); });
    TextMeasurer::SetCurrent(std::make_shared<FontTextMeasurer>());
}

void WidgetRenderPass::Uninstall() {
    Renderer::SetCanvasPass({});
    TextMeasurer::SetCurrent(nullptr);
}

void WidgetRenderPass::Append(DrawList& list) {
    WidgetDrawList::Collect(_items);
    std::optional<Rect> clip;
    for (const WidgetDrawItem& item : _items) {
        // Neighbours with the same clip share one push. Clips are swapped, not nested, so an
        // item's clip must already be the whole area it may draw in.
        if (item.clip != clip) {
            if (clip) list.PopClip();
            if (item.clip) list.PushClip(ToPixels(*item.clip));
            clip = item.clip;
        }
        const Graphic& graphic = *item.graphic;
        Color tint = graphic.TintColor();
        Color base = graphic.GetColor();
        // The group's alpha touches only alpha: 0.8 with a tint alpha of 0.5 in a group at 0.5
        // gives 0.2.
        Color color{base.r * tint.r, base.g * tint.g, base.b * tint.b, base.a * tint.a * item.groupAlpha};
        // Skipped only after the clip was switched, so `clip` still matches what is pushed on the
        // list.
        if (color.a <= 0.0f) continue;
        if (const auto* image = dynamic_cast<const UIImage*>(&graphic)) {
            AppendImage(list, item, *image, color);
        } else if (const auto* text = dynamic_cast<const Text*>(&graphic)) {
            AppendText(list, item, *text, color);
        } else if (const auto* raw = dynamic_cast<const RawImage*>(&graphic)) {
            AppendRawImage(list, item, *raw, color);
        }
    }
    // The last clip has no following item to pop it.
    if (clip) list.PopClip();
}

void WidgetRenderPass::AppendImage(DrawList& list, const WidgetDrawItem& item, const UIImage& image,
                                   Color color) const {
    const SpriteAtlas* atlas = list.Atlas();
    // Without an atlas, a name or a match the sprite stays null, and the image is drawn as a shape
    // of plain colour.
    const Sprite* sprite =
        atlas != nullptr && !image.ActiveSprite().empty() ? atlas->Find(image.ActiveSprite()) : nullptr;
    Rect rect = item.frame.rect;
    // Must come before the filled branch, which divides by the width and height.
    if (rect.width <= 0.0f || rect.height <= 0.0f) return;
    if (image.Type() == ImageType::Filled) {
        std::vector<Vector2> polygon = image.FillPolygon();
        if (polygon.size() < 3) return;
        std::vector<Vector2> points;
        std::vector<Vector2> fractions;
        for (Vector2 own : polygon) {
            points.push_back(ToScreen(item, own));
            // Own y is turned over for the sprite: in a rect from y 0 to 50, a point at 50 gets
            // fraction 0, the sprite's top, and a point at 10 gets 0.8.
            fractions.push_back({(own.x - rect.x) / rect.width, 1.0f - (own.y - rect.y) / rect.height});
        }
        if (sprite != nullptr) {
            list.AddSpritePolygon(*sprite, points, fractions, color);
        } else {
            list.AddPolygon(points, color);
        }
        return;
    }
    if (sprite != nullptr && image.PreserveAspect() && sprite->rect.height > 0) {
        rect = image.FittedRect(static_cast<float>(sprite->rect.width) /
                                static_cast<float>(sprite->rect.height));
    }
    // A sliced image whose sprite has no borders falls through and is stretched as a whole.
    if (image.Type() == ImageType::Sliced && sprite != nullptr && sprite->border.IsSliced()) {
        AppendSliced(list, item, *sprite, rect, color);
        return;
    }
    AddQuad(list, item, sprite, rect, color);
}

void WidgetRenderPass::AppendSliced(DrawList& list, const WidgetDrawItem& item, const Sprite& sprite,
                                    Rect rect, Color color) const {
    // Borders are in sprite pixels. At 200 pixels per unit the factor is 0.5, so a border of 20
    // pixels takes 10 units of the widget.
    float toReference = kReferencePixelsPerUnit / sprite.pixelsPerUnit;
    const SliceBorder& border = sprite.border;
    auto width = static_cast<float>(sprite.rect.width);
    auto height = static_cast<float>(sprite.rect.height);
    // Own space is y up: rows run from the bottom edge, the sprite's fractions from its top.
    std::array<float, 4> xs = SliceEdges(rect.x, rect.width, static_cast<float>(border.left) * toReference,
                                         static_cast<float>(border.right) * toReference);
    std::array<float, 4> ys = SliceEdges(rect.y, rect.height, static_cast<float>(border.bottom) * toReference,
                                         static_cast<float>(border.top) * toReference);
    // The fractions use the unscaled border, 0.2 for 20 pixels of 100. When the borders shrink to
    // fit, the whole corner picture is therefore squeezed, not cut.
    const float us[4] = {0.0f, static_cast<float>(border.left) / width,
                         1.0f - static_cast<float>(border.right) / width, 1.0f};
    // Indexed by row from the bottom: a bottom border of 10 in a height of 50 puts the first inner
    // edge at 0.8.
    const float vs[4] = {1.0f, 1.0f - static_cast<float>(border.bottom) / height,
                         static_cast<float>(border.top) / height, 0.0f};
    for (size_t row = 0; row < 3; ++row) {
        for (size_t column = 0; column < 3; ++column) {
            Rect piece{xs[column], ys[row], xs[column + 1] - xs[column], ys[row + 1] - ys[row]};
            // Missing borders and a middle squeezed to nothing end here.
            if (piece.width <= 0.0f || piece.height <= 0.0f) continue;
            // The upper edge of a row is row + 1, and it comes first to match the top-left start
            // of Corners.
            const Vector2 fractions[4] = {{us[column], vs[row + 1]},
                                          {us[column + 1], vs[row + 1]},
                                          {us[column + 1], vs[row]},
                                          {us[column], vs[row]}};
            AddQuad(list, item, &sprite, piece, color, fractions);
        }
    }
}

void WidgetRenderPass::AppendRawImage(DrawList& list, const WidgetDrawItem& item, const RawImage& image,
                                      Color color) const {
    Rect uv = image.UvRect();
    // A library picture wins over an atlas sprite of the same name. The version goes along because
    // it changes with each Set, even when the same image object is set again.
    if (TextureLibrary::Entry texture = TextureLibrary::Find(image.Texture()); texture.image != nullptr) {
        Vector2 corners[4];
        Corners(item, item.frame.rect, corners);
        list.AddImage(*texture.image, texture.version, corners, color, uv);
        return;
    }
    const Sprite* sprite =
        list.Atlas() != nullptr && !image.Texture().empty() ? list.Atlas()->Find(image.Texture()) : nullptr;
    const Vector2 fractions[4] = {
        {uv.x, uv.y}, {uv.x + uv.width, uv.y}, {uv.x + uv.width, uv.y + uv.height}, {uv.x, uv.y + uv.height}};
    // Without a sprite AddQuad ignores the fractions and fills the whole rect.
    AddQuad(list, item, sprite, item.frame.rect, color, fractions);
}

void WidgetRenderPass::AppendText(DrawList& list, const WidgetDrawItem& item, const Text& text,
                                  Color color) const {
    const std::string& plain = text.PlainText();
    if (plain.empty()) return;
    const Affine2D& map = item.frame.toScreen;
    // The length of one own unit on screen is the text's scale: size 20 at a scale of 1.5 is
    // rendered at 30 pixels, not stretched from 20.
    Vector2 down = map.ApplyVector({0.0f, 1.0f});
    float scale = down.Length();
    int pixelSize = static_cast<int>(std::lround(static_cast<float>(text.FontSize()) * scale));
    if (pixelSize < 1) return;
    Vector2 across = map.ApplyVector({1.0f, 0.0f});
    // Screen y points down, so positive angles turn clockwise; an across of (0, 1) gives 90
    // degrees.
    float angle = std::atan2(across.y, across.x) * Mathf::Rad2Deg;

    // Colour tags replace the widget's colour; its alpha (fades, canvas groups) applies to all.
    RichTextLayout::Options options;
    // Opaque on purpose: the widget's alpha is multiplied in once per run below, and putting it
    // here as well would apply it twice.
    options.color = {color.r, color.g, color.b, 1.0f};
    options.richText = text.RichText();
    std::vector<RichTextLayout::StyleSpan> styles = RichTextLayout::Styles(text.GetText(), options);
    // Styles only line up with the widget's own plain text when both read the tags alike.
    if (styles.size() > 1 && RichTextLayout::PlainText(text.GetText()) != plain)
        styles = {{0, options.color, false}};
    // Finds the last span that begins at or before the offset, which needs spans in ascending
    // order. With spans at 0 and 5, offset 4 gives index 0 and offset 5 gives 1.
    auto styleAt = [&](size_t offset) {
        size_t index = 0;
        while (index + 1 < styles.size() && styles[index + 1].begin <= offset) ++index;
        return index;
    };
    // Links are underlined, so a run never spans a link's edge.
    const std::vector<TextLink>& links = text.Links();
    // The end of a link is exclusive, and -1 stands for no link, so two glyphs outside links
    // compare as equal.
    auto linkAt = [&](size_t offset) {
        for (size_t i = 0; i < links.size(); ++i) {
            if (offset >= links[i].begin && offset < links[i].end) return static_cast<int>(i);
        }
        return -1;
    };

    TextLayout layout = text.Layout();
    const auto& glyphs = layout.Glyphs();
    Rect box = item.frame.rect;
    for (size_t first = 0; first < glyphs.size();) {
        // A run: neighbouring glyphs of one line and one style.
        size_t style = styleAt(glyphs[first].offset);
        int link = linkAt(glyphs[first].offset);
        size_t last = first;
        // The run's text is cut from the plain text as one piece, so its glyphs must also follow
        // each other byte for byte. After a two-byte character at offset 3 the next glyph must be
        // at 5; a skipped character ends the run.
        while (last + 1 < glyphs.size() && glyphs[last + 1].box.y == glyphs[first].box.y &&
               styleAt(glyphs[last + 1].offset) == style && linkAt(glyphs[last + 1].offset) == link &&
               glyphs[last + 1].offset == glyphs[last].offset + SequenceLength(static_cast<unsigned char>(
                                                                    plain[glyphs[last].offset]))) {
            ++last;
        }
        size_t begin = glyphs[first].offset;
        size_t end =
            glyphs[last].offset + SequenceLength(static_cast<unsigned char>(plain[glyphs[last].offset]));
        // The end is held to the string's size, since a cut-off last character can claim more
        // bytes than are left.
        std::string runText = plain.substr(begin, std::min(end, plain.size()) - begin);
        const Rect& from = glyphs[first].box;
        const Rect& to = glyphs[last].box;
        // Moves on before the skip below, or a run of spaces would repeat forever.
        first = last + 1;
        // Runs of spaces draw nothing, not even a link's underline.
        if (runText.find_first_not_of(' ') == std::string::npos) continue;
        Color runColor = styles[style].color;
        // A tag's own alpha is kept and scaled: 0.5 in a widget at 0.5 gives 0.25.
        runColor.a *= color.a;
        DrawList::TextRun run;
        run.text = std::move(runText);
        run.pixelSize = pixelSize;
        run.bold = styles[style].bold;
        run.color = runColor;
        // Glyph boxes count down from the top of the widget's rect. In a rect from y 0 to 100, a
        // glyph at 30 has its top at own y 70.
        run.position = ToScreen(item, {box.x + from.x, box.y + box.height - from.y});
        // Measured from the first glyph's left edge to the last one's right edge, then brought to
        // screen pixels.
        run.width = (to.x + to.width - from.x) * scale;
        run.angle = angle;
        if (link >= 0) {
            // The underline starts 92% down the glyph box, 18.4 below the top of a box 20 high.
            const Vector2 under =
                ToScreen(item, {box.x + from.x, box.y + box.height - from.y - from.height * 0.92f});
            // Grows with the text, 2 pixels at size 28, and never gets thinner than one pixel.
            const float thickness = std::max(1.0f, static_cast<float>(pixelSize) / 14.0f);
            list.AddRect({under.x, under.y, run.width, thickness}, runColor, angle, {0.0f, 0.0f});
        }
        list.AddTextRun(std::move(run));
    }
}

}  // namespace engine
