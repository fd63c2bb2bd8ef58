/*
 * Draws the gift, trophy, star and coin sprites in a shared gold and ink style. RoundStar and
 * DrawCoin sit outside the anonymous namespace so that other art can reuse them, as the coin
 * particle does at a smaller radius. Each solid item starts with a shadow and a grown silhouette
 * of its parts, and the coloured parts then cover all but the rim.
 */
#include "content/art/ItemArt.h"

#include "content/art/ArtKit.h"
#include "content/art/Palette.h"
#include "content/art/SpriteNames.h"

namespace content {
namespace {

using namespace kit;
namespace pal = palette;

constexpr Color kGoldInk = pal::Hex(0x7A4300);

void Gift(Painter& p) {
    Shape box = Box(18, 52, 92, 66, 12);
    Shape lid = Box(12, 38, 104, 24, 10);
    Shape bow =
        Ellipse(46, 28, 20, 12, 0.45f).Union(Ellipse(82, 28, 20, 12, -0.45f)).Union(Circle(64, 36, 9));
    Shape all = box.Union(lid).Union(bow);
    p.Shadow(all, pal::kShadow, {0, 5}, 6);
    p.Fill(all.Grow(4), pal::kInk);
    Color red = pal::kRed, ribbon = pal::kGold;
    p.Fill(box, Vertical(52, pal::Lighter(red, 0.15f), 118, pal::Darker(red, 0.2f)));
    p.Fill(lid, Vertical(38, pal::Lighter(red, 0.35f), 62, red));
    p.Fill(Box(12, 58, 104, 4), pal::WithAlpha(pal::kInk, 0.35f));
    // The ribbon is clipped to the box and lid together, so it follows their outline down to row
    // 118.
    p.Fill(Box(56, 38, 16, 80).Intersect(box.Union(lid)), Vertical(38, pal::kGoldLight, 118, pal::kGoldDeep));
    // The bow is painted after the ribbon and lid because it sits on top of them, and the knot
    // goes over the bow.
    p.Fill(bow, Paint::Radial({54, 20}, 40, pal::kGoldLight, ribbon));
    p.Fill(Ellipse(46, 28, 8, 4, 0.45f).Union(Ellipse(82, 28, 8, 4, -0.45f)),
           pal::WithAlpha(pal::kGoldDeep, 0.7f));
    p.Fill(Circle(64, 36, 9), Paint::Radial({61, 33}, 10, pal::kGoldLight, pal::kGoldDeep));
    p.Fill(Ellipse(34, 72, 8, 14, 0.2f), pal::WithAlpha(pal::kWhite, 0.3f));
}

void Trophy(Painter& p) {
    // Three parts of equal width, x = 28 to 100, make the cup: an ellipse for the rim, a box for
    // the straight wall, and the lower half of a second ellipse, cut at row 56 where the box ends.
    Shape cup = Ellipse(64, 30, 36, 10)
                    .Union(Box(28, 30, 72, 26))
                    .Union(Ellipse(64, 56, 36, 34).Intersect(Box(0, 56, 128, 40)));
    // The rings are centred on the cup's side walls, and subtracting the box removes the halves
    // that would lie inside the cup.
    Shape handles =
        Shape::Ring({28, 50}, 14, 7).Union(Shape::Ring({100, 50}, 14, 7)).Subtract(Box(28, 20, 72, 60));
    Shape stem = Box(56, 86, 16, 14, 3);
    Shape base = Box(38, 98, 52, 12, 5).Union(Box(30, 108, 68, 12, 5));
    Shape all = cup.Union(handles).Union(stem).Union(base);
    p.Shadow(all, pal::kShadow, {0, 5}, 6);
    p.Fill(all.Grow(4), kGoldInk);
    Paint gold = Paint::Linear({28, 20}, pal::kGoldLight, {100, 110}, pal::kGoldDeep);
    p.Fill(handles, gold);
    p.Fill(stem, gold);
    p.Fill(cup, gold);
    p.InnerShadow(cup, pal::WithAlpha(pal::kGoldDeep, 0.7f), {6, -6}, 8);
    p.Fill(base, Vertical(98, pal::Hex(0x5A6F9E), 120, pal::Hex(0x2C3A63)));
    p.Fill(Box(50, 110, 28, 6, 2), pal::kGoldLight);
    p.Fill(Ellipse(64, 28, 28, 5), pal::Darker(pal::kGoldDeep, 0.2f));
    p.Fill(RoundStar({64, 58}, 14), pal::kWhite);
    p.Fill(Ellipse(44, 52, 5, 14, 0.15f), pal::WithAlpha(pal::kWhite, 0.5f));
}

void Star(Painter& p, bool filled) {
    // Filled and empty stars use the same centre and radius, so the two sprites line up when one
    // replaces the other.
    Shape star = RoundStar({48, 50}, 42);
    // The empty star is a translucent hollow with a faint edge, so it returns before the drop
    // shadow and ink outline of a raised star.
    if (!filled) {
        p.Fill(star, pal::Hex(0x0C1D42, 0.55f));
        p.InnerShadow(star, pal::Hex(0x000000, 0.5f), {0, 5}, 5);
        p.Stroke(star, 3, pal::Hex(0xFFFFFF, 0.25f));
        return;
    }
    p.Shadow(star, pal::kShadow, {0, 4}, 5);
    p.Fill(star.Grow(4), kGoldInk);
    p.Fill(star, Paint::Radial({40, 34}, 50, pal::kGoldLight, pal::kGold));
    p.InnerShadow(star, pal::WithAlpha(pal::kGoldDeep, 0.8f), {0, -6}, 6);
    p.Fill(Ellipse(38, 32, 10, 5, -0.5f), pal::WithAlpha(pal::kWhite, 0.7f));
}

}  // namespace

Shape RoundStar(V centre, float radius) {
    // Growing the star rounds its points. The outer radius is reduced first to make up for it: for
    // a radius of 42, 37.8 + 4.2 gives 42 again.
    return Shape::Star(centre, radius * 0.9f, radius * 0.42f, 5).Grow(radius * 0.1f);
}

void DrawCoin(Painter& p, V c, float r) {
    // Offsets and widths are written for a radius of 40 and scaled by s. At radius 15, s is 0.375
    // and the 3-pixel rim becomes about 1.1 pixels.
    float s = r / 40.0f;
    p.Shadow(Shape::Circle(c, r), pal::kShadow, V{0, 4} * s, 5 * s);
    p.Fill(Shape::Circle(c, r + 3 * s), kGoldInk);
    p.Fill(Shape::Circle(c, r), Paint::Linear(c - V{r, r}, pal::kGoldLight, c + V{r, r}, pal::kGoldDeep));
    // The inner disc runs from dark to light, the reverse of the outer one, which makes the face
    // look sunken inside a raised rim.
    p.Fill(Shape::Circle(c, r * 0.76f), Paint::Linear(c - V{r, r}, pal::kGoldDeep, c + V{r, r}, pal::kGold));
    // A darker copy of the star, one scaled pixel lower, gives the pale star above it an edge.
    p.Fill(RoundStar(c + V{0, 1} * s, r * 0.5f), pal::Darker(pal::kGoldDeep, 0.1f));
    p.Fill(RoundStar(c, r * 0.5f),
           Paint::Linear(c - V{r, r} * 0.5f, pal::kWhite, c + V{r, r} * 0.5f, pal::kGoldLight));
    // The highlight runs from 189 to 261 degrees, the upper left of the coin, at 0.88 of the
    // radius and so between the face's edge at 0.76 and the rim.
    p.Fill(Shape::Arc(c, r * 0.88f, kPi * 1.05f, kPi * 1.45f, 3.5f * s), pal::WithAlpha(pal::kWhite, 0.75f));
}

void AddItemArt(std::vector<ArtPiece>& pieces) {
    namespace s = sprites;
    pieces.push_back({s::kCoin, 96, 96, [](Painter& p) { DrawCoin(p, {48, 46}, 40); }});
    pieces.push_back({s::kGift, 128, 128, Gift});
    pieces.push_back({s::kTrophy, 128, 128, Trophy});
    pieces.push_back({s::kStar, 96, 96, [](Painter& p) { Star(p, true); }});
    pieces.push_back({s::kStarEmpty, 96, 96, [](Painter& p) { Star(p, false); }});
}

}  // namespace content
