/*
 * Draws the claw's sprites from simple shapes and appends them with their canvas sizes and pivots.
 * A Metal palette is passed into the prong and hub drawings, so the steel and gold skins share the
 * same geometry. The drawings build up from back to front: shadow, a grown ink silhouette, then
 * the coloured parts, which leave only a rim of ink showing. Pivots are fractions of the canvas
 * and have to agree with the pixel positions used in the drawings.
 */
#include "content/art/ClawArt.h"

#include "content/art/ArtKit.h"
#include "content/art/Palette.h"
#include "content/art/SpriteNames.h"

#include <cmath>

namespace content {
namespace {

using namespace kit;
namespace pal = palette;

// Metal of one skin: light, base and deep tones, plus the outline.
struct Metal {
    Color light;
    Color base;
    Color deep;
    Color ink;
};

constexpr Metal kSteel{pal::Hex(0xF4F8FF), pal::Hex(0xB8C7DD), pal::Hex(0x6E7F9E), pal::kInk};
constexpr Metal kGoldMetal{pal::kGoldLight, pal::kGold, pal::kGoldDeep, pal::Hex(0x6B3A00)};

// Shades a part from its own bounds, light at the top left and deep at the bottom right, then adds
// a dark and a light inner shadow with opposite offsets to suggest thickness. Because the bounds
// are read from the finished shape, mirrored parts are still lit from the top left.
void Metallic(Painter& p, const Shape& part, const Metal& metal) {
    engine::Rect b = part.Bounds();
    p.Fill(part, Paint::Linear({b.x, b.y}, metal.light, {b.x + b.width, b.y + b.height}, metal.deep));
    p.InnerShadow(part, pal::WithAlpha(metal.deep, 0.6f), {2, -5}, 6);
    p.InnerShadow(part, pal::WithAlpha(metal.light, 0.7f), {-2, 4}, 4);
}

// Both prongs share this canvas. Its width also sets the mirror axis in Prong and the hinge pivots
// in AddClawArt.
constexpr int kProngWidth = 72;
constexpr int kProngHeight = 150;

// The left prong: it hangs from its hinge at the top right and hooks back in at the bottom.
void Prong(Painter& p, const Metal& metal, bool mirrored) {
    // AddClawArt repeats this hinge position in its pivot, so the two must change together.
    V hinge{56, 14};
    V centre{74, 80};
    float radius = 52;
    // Round the left side: from the bottom (0.62 turn of pi) through pi to the top (1.4 pi).
    float from = 0.62f * kPi, to = 1.4f * kPi;
    // With y growing downwards, the arc's ends land at about (54.9, 128.3) for the bottom and
    // (57.9, 30.5) for the top. The capsule then bridges the gap from the top end to the hinge at
    // (56, 14).
    V end = centre + V{std::cos(from), std::sin(from)} * radius;
    V start = centre + V{std::cos(to), std::sin(to)} * radius;
    Shape arm = Shape::Arc(centre, radius, from, to, 15).Union(Shape::Capsule(hinge, start, 7.5f));
    Shape tip = Shape::Polygon({end + V{-6, -9}, end + V{13, -13}, end + V{-2, 10}}).Grow(2.5f);
    Shape knob = Shape::Circle(hinge, 11);
    Shape prong = arm.Union(tip);
    // Mirrors about x = 36, which takes the hinge from x = 56 to x = 16. Shapes are mirrored
    // before painting, so the shadow offset and the gradients keep the same direction on both
    // prongs.
    auto place = [&](const Shape& s) { return mirrored ? s.MirroredX(kProngWidth / 2.0f) : s; };
    p.Shadow(place(prong.Union(knob)), pal::kShadow, {2, 4}, 5);
    p.Fill(place(prong.Union(knob)).Grow(3.5f), metal.ink);
    Metallic(p, place(prong), metal);
    p.Fill(place(Shape::Arc(centre, radius - 2, 0.85f * kPi, 1.3f * kPi, 3.5f)),
           pal::WithAlpha(metal.light, 0.85f));
    // The knob is painted after the prong so that it covers the joint where the arm meets the
    // hinge.
    Metallic(p, place(knob), metal);
    p.Fill(place(Shape::Circle(hinge, 4.5f)), metal.deep);
    p.Fill(place(Shape::Circle(hinge + V{-1, -1}, 2)), metal.light);
}

void Hub(Painter& p, const Metal& metal, Color trim) {
    Shape hook = Shape::Ring({64, 12}, 8, 5.5f);
    Shape neck = Box(54, 16, 20, 16, 5);
    Shape body = Box(16, 28, 96, 64, 30);
    Shape skirt = Box(26, 82, 76, 20, 10);
    Shape all = hook.Union(neck).Union(body).Union(skirt);
    p.Shadow(all, pal::kShadow, {0, 5}, 6);
    p.Fill(all.Grow(3.5f), metal.ink);
    // The body goes last because it overlaps its neighbours: the neck ends at row 32 and the skirt
    // starts at row 82, while the body covers rows 28 to 92. Painting it earlier would show their
    // edges across it.
    Metallic(p, hook, metal);
    Metallic(p, neck, metal);
    Metallic(p, skirt, metal);
    Metallic(p, body, metal);
    // Intersecting with the body trims the full-width strip to the hub's rounded sides.
    Shape band = body.Intersect(Box(0, 52, 128, 14));
    p.Fill(band, Paint::Linear({0, 52}, pal::Lighter(trim, 0.25f), {0, 66}, pal::Darker(trim, 0.2f)));
    p.Fill(Ellipse(46, 40, 18, 6, -0.2f), pal::WithAlpha(pal::kWhite, 0.55f));
    // Socket for the emblem and the two bolts of the prong hinges.
    p.Fill(Circle(64, 58, 24), metal.ink);
    p.Fill(Circle(64, 58, 21), Paint::Radial({58, 52}, 26, metal.deep, pal::Darker(metal.deep, 0.35f)));
    // The bolts sit 42 pixels either side of the hub's centre line at x = 64.
    for (float x : {22.0f, 106.0f}) {
        p.Fill(Circle(x, 96, 7), metal.ink);
        p.Fill(Circle(x, 96, 5), Paint::Radial({x - 1.5f, 94.5f}, 6, metal.light, metal.deep));
    }
}

void Emblem(Painter& p, bool golden) {
    Shape badge = Circle(32, 32, 26);
    p.Fill(badge.Grow(3), golden ? pal::Hex(0x6B3A00) : pal::kInk);
    p.Fill(badge, golden ? Paint::Radial({26, 24}, 34, pal::kGoldLight, pal::kGoldDeep)
                         : Paint::Radial({26, 24}, 34, pal::Lighter(pal::kAqua, 0.3f), pal::kTeal));
    // The fish faces left: the tail fans out to x = 52 and the eye is at x = 23.
    Shape fish = Ellipse(29, 33, 14, 9).Union(Poly({{38, 33}, {52, 23}, {49, 33}, {52, 43}}).Grow(1.5f));
    Color fishColour = golden ? pal::kWhite : pal::kOrange;
    p.Fill(fish.Grow(2), golden ? pal::kGoldDeep : pal::kInk);
    p.Fill(fish, fishColour);
    p.Fill(Circle(23, 31, 2.4f), pal::kInk);
    p.Fill(Ellipse(22, 20, 9, 4, -0.4f), pal::WithAlpha(pal::kWhite, 0.5f));
    if (golden) {
        p.Fill(Twinkle({47, 15}, 8), pal::kWhite);
    }
}

void Bulb(Painter& p) {
    Shape base = Box(10, 34, 28, 10, 4);
    // The circle reaches down to row 40 but is cut at row 36. The base starts at row 34, so the
    // two overlap by two rows and share one outline.
    Shape dome = Circle(24, 26, 14).Intersect(Box(0, 0, 48, 36));
    p.Fill(base.Union(dome).Grow(3), pal::kInk);
    p.Fill(base, Paint::Linear({0, 34}, kSteel.light, {0, 44}, kSteel.deep));
    p.Fill(dome, Paint::Radial({20, 20}, 18, pal::Hex(0xFFE08A), pal::Hex(0xFF5A36)));
    p.Fill(Ellipse(19, 19, 5, 3, -0.6f), pal::WithAlpha(pal::kWhite, 0.85f));
}

void BulbGlow(Painter& p) {
    // The glow reaches zero alpha at radius 64, exactly the edge of its 128-pixel canvas, so no
    // hard border shows.
    p.Fill(Circle(64, 64, 64),
           Paint::Radial({64, 64}, 64, pal::Hex(0xFFF2B0, 0.95f), pal::Hex(0xFF7A2F, 0.0f)));
}

void Line(Painter& p) {
    // Braided cable: diagonal strands every 16 rows, so the 64-row sprite repeats without a seam.
    Shape cable = Box(4, -2, 8, 68);
    p.Fill(cable, Paint::Linear({4, 0}, pal::Hex(0x8A96B0), {12, 0}, pal::Hex(0x3A4560)));
    // Strands start above the canvas and finish below it, so the parts that spill over one end
    // also appear at the other. The strand at 64, for example, draws in the last rows what the one
    // at 0 loses above the first.
    for (int y = -16; y <= 80; y += 16) {
        p.Fill(Capsule(4, static_cast<float>(y) + 6, 12, static_cast<float>(y), 1.6f).Intersect(cable),
               pal::WithAlpha(pal::kWhite, 0.45f));
    }
    p.Fill(Box(2, 0, 2, 64), pal::kInk);
    p.Fill(Box(12, 0, 2, 64), pal::kInk);
}

void Holder(Painter& p) {
    Color red = pal::Hex(0xFF4F6E);
    Shape body = Box(20, 22, 120, 50, 20);
    Shape pulley = Circle(80, 76, 13);
    Shape wheels = Circle(42, 20, 12).Union(Circle(118, 20, 12));
    p.Shadow(body.Union(pulley).Union(wheels), pal::kShadow, {0, 5}, 6);
    p.Fill(body.Union(pulley).Union(wheels).Grow(3.5f), pal::kInk);
    // The wheels are painted before the body, whose top edge at row 22 then hides their lower
    // part.
    for (float x : {42.0f, 118.0f}) {
        p.Fill(Circle(x, 20, 12), Paint::Radial({x - 3, 17}, 14, pal::Hex(0x5B6A88), pal::Hex(0x263048)));
        p.Fill(Circle(x, 20, 4), kSteel.light);
    }
    p.Fill(body, Paint::Linear({0, 22}, pal::Lighter(red, 0.25f), {0, 72}, pal::Darker(red, 0.2f)));
    p.InnerShadow(body, pal::WithAlpha(pal::Darker(red, 0.5f), 0.5f), {0, -6}, 6);
    p.Fill(Box(26, 44, 108, 10, 5), pal::kCream);
    // Five studs at x = 38, 59, 80, 101 and 122, centred on the carriage's middle at x = 80.
    for (int i = 0; i < 5; ++i) p.Fill(Circle(38 + i * 21.0f, 49, 3.2f), pal::kGold);
    p.Fill(Ellipse(50, 30, 20, 4), pal::WithAlpha(pal::kWhite, 0.5f));
    Metallic(p, pulley, kSteel);
    p.Fill(Circle(80, 76, 4), kSteel.deep);
}

}  // namespace

void AddClawArt(std::vector<ArtPiece>& pieces) {
    namespace s = sprites;
    // The pivot is the hinge pixel from Prong divided by the canvas size, about (0.78, 0.09), so
    // that turning the sprite about its pivot swings it on the hinge. The right prong takes 1 - x,
    // about 0.22, to match the mirroring.
    const V leftHinge{56.0f / kProngWidth, 14.0f / kProngHeight};
    const V rightHinge{1.0f - leftHinge.x, leftHinge.y};
    pieces.push_back(
        {s::kClawLeft, kProngWidth, kProngHeight, [](Painter& p) { Prong(p, kSteel, false); }, leftHinge});
    pieces.push_back(
        {s::kClawRight, kProngWidth, kProngHeight, [](Painter& p) { Prong(p, kSteel, true); }, rightHinge});
    pieces.push_back({s::kClawLeftGold, kProngWidth, kProngHeight,
                      [](Painter& p) { Prong(p, kGoldMetal, false); }, leftHinge});
    pieces.push_back({s::kClawRightGold, kProngWidth, kProngHeight,
                      [](Painter& p) { Prong(p, kGoldMetal, true); }, rightHinge});
    pieces.push_back(
        {s::kClawCenter, 128, 112, [](Painter& p) { Hub(p, kSteel, pal::kTeal); }, {0.5f, 0.0f}});
    pieces.push_back(
        {s::kClawCenterGold, 128, 112, [](Painter& p) { Hub(p, kGoldMetal, pal::kRed); }, {0.5f, 0.0f}});
    pieces.push_back({s::kClawEmblem, 64, 64, [](Painter& p) { Emblem(p, false); }});
    pieces.push_back({s::kClawEmblemGold, 64, 64, [](Painter& p) { Emblem(p, true); }});
    pieces.push_back({s::kClawBulb, 48, 48, Bulb, {0.5f, 1.0f}});
    pieces.push_back({s::kClawBulbGlow, 128, 128, BulbGlow});
    pieces.push_back({s::kClawLine, 16, 64, Line});
    // The pivot row is 0.8 * 96 = 76.8, next to the pulley's centre at row 76.
    pieces.push_back({s::kClawHolder, 160, 96, Holder, {0.5f, 0.8f}});
}

}  // namespace content
