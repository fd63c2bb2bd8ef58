/*
 * Draws the interface icons on canvases of 128 x 128 pixels, centred on or near (64, 64). Small
 * functions return bare shapes, and Glyph or Disc gives them a common look with shadow, ink
 * outline and gradient. The "off" icons reuse the shape of their "on" version and paint Slash over
 * it, so that bar has to be drawn last.
 */
#include "content/art/IconArt.h"

#include "content/art/ArtKit.h"
#include "content/art/Palette.h"
#include "content/art/SpriteNames.h"

#include <cmath>

namespace content {
namespace {

using namespace kit;
namespace pal = palette;

// A white glyph with an ink outline and a soft shadow, readable on any background.
void Glyph(Painter& p, const Shape& glyph) {
    p.Shadow(glyph.Grow(5), pal::kShadow, {0, 4}, 5);
    p.Fill(glyph.Grow(5), pal::kInk);
    p.Fill(glyph, Vertical(16, pal::kWhite, 112, pal::Hex(0xDDE6F3)));
}

// The red bar across an icon that is switched off.
void Slash(Painter& p) {
    // The bar has an ink outline of its own, which keeps it apart from the glyph it crosses.
    Shape bar = Capsule(28, 28, 100, 100, 7);
    p.Fill(bar.Grow(5), pal::kInk);
    p.Fill(bar, Vertical(28, pal::Lighter(pal::kRed, 0.2f), 100, pal::Darker(pal::kRed, 0.15f)));
}

// Each tooth covers rows 20 to 44 before it is turned, while the circle's top is at row 32, so
// teeth and body overlap and merge. The eight copies are 45 degrees apart around the icon's
// centre.
Shape Gear() {
    Shape gear = Circle(64, 64, 32);
    for (int i = 0; i < 8; ++i) {
        gear = gear.Union(Box(56, 20, 16, 24, 5).Rotated(2 * kPi * i / 8, {64, 64}));
    }
    return gear.Subtract(Circle(64, 64, 13));
}

Shape Speaker() {
    // The small box is the back of the speaker and the polygon its cone, which opens to the right
    // towards the arcs of Waves.
    return Box(22, 48, 22, 32, 5).Union(Poly({{40, 50}, {64, 28}, {64, 100}, {40, 78}}).Grow(3));
}

Shape Waves() {
    // The angles are turns either side of +x, so 0.14 opens each way by about 50 degrees.
    return ArcTurns(64, 64, 20, -0.14f, 0.14f, 8).Union(ArcTurns(64, 64, 36, -0.15f, 0.15f, 8));
}

Shape Phone() {
    // The screen is cut out and a smaller one put back, leaving a gap of 3 pixels all round. Glyph
    // grows the shape by 5 for its outline, which closes that gap with ink, so it shows as a dark
    // frame.
    return Box(42, 20, 44, 88, 12).Subtract(Box(49, 30, 30, 62, 4)).Union(Box(52, 33, 24, 56, 3));
}

Shape Shakes() {
    Shape shakes = Shape::None();
    // The right side centres its arcs on 0 turns and the left on 0.5, so 0.43 to 0.57 mirrors
    // -0.07 to 0.07.
    for (float side : {-1.0f, 1.0f}) {
        shakes = shakes.Union(ArcTurns(64, 64, 36, side > 0 ? -0.07f : 0.43f, side > 0 ? 0.07f : 0.57f, 6));
        shakes = shakes.Union(ArcTurns(64, 64, 50, side > 0 ? -0.06f : 0.44f, side > 0 ? 0.06f : 0.56f, 6));
    }
    return shakes;
}

Shape Note() {
    return Ellipse(42, 92, 14, 10, -0.35f)
        .Union(Ellipse(90, 82, 14, 10, -0.35f))
        .Union(Box(50, 34, 8, 60, 3))
        .Union(Box(98, 24, 8, 60, 3))
        .Union(Poly({{50, 34}, {106, 22}, {106, 38}, {50, 50}}));
}

void Settings(Painter& p) {
    Glyph(p, Gear());
    // Redraws the rim of the gear's hole, whose radius is also 13, in ink over the white glyph.
    p.Fill(Shape::Ring({64, 64}, 13, 4), pal::kInk);
}

void Disc(Painter& p, Color colour) {
    // The disc covers rows 14 to 114, the same span as its gradient, and the outline takes it to
    // 10 and 118.
    Shape disc = Circle(64, 64, 50);
    p.Shadow(disc, pal::kShadow, {0, 4}, 5);
    p.Fill(disc.Grow(4), pal::kInk);
    p.Fill(disc, Vertical(14, pal::Lighter(colour, 0.25f), 114, pal::Darker(colour, 0.1f)));
    p.Fill(Ellipse(64, 36, 30, 13), pal::Hex(0xFFFFFF, 0.3f));
}

void Close(Painter& p) {
    Disc(p, pal::kRed);
    Shape cross = Capsule(46, 46, 82, 82, 8).Union(Capsule(82, 46, 46, 82, 8));
    p.Fill(cross, pal::kWhite);
}

void Check(Painter& p) {
    Disc(p, pal::Hex(0x4CC760));
    // The strokes share the point (58, 82), where their round ends form a smooth corner.
    Shape tick = Capsule(42, 66, 58, 82, 8).Union(Capsule(58, 82, 88, 48, 8));
    p.Fill(tick, pal::kWhite);
}

void Video(Painter& p) {
    Shape screen = Box(18, 30, 92, 66, 16);
    // Screen, stand and foot overlap by a few rows, so the union gets one outline without lines
    // between the parts.
    Glyph(p, screen.Union(Box(52, 94, 24, 10, 3)).Union(Box(40, 100, 48, 8, 4)));
    Shape play = Poly({{56, 46}, {80, 63}, {56, 80}}).Grow(3);
    p.Fill(play, pal::kRed);
}

Shape Heart() {
    return Circle(46, 50, 22).Union(Circle(82, 50, 22)).Union(Poly({{26, 60}, {102, 60}, {64, 104}}));
}

void Instagram(Painter& p) {
    Shape tile = Box(14, 14, 100, 100, 28);
    p.Shadow(tile, pal::kShadow, {0, 4}, 5);
    p.Fill(tile.Grow(4), pal::kInk);
    p.Fill(tile, Paint::Linear({14, 114}, pal::Hex(0xFFC23D), {114, 14}, pal::Hex(0x9B3DDB)));
    // Subtracting the inner box leaves a white frame 8 pixels thick with rounded corners.
    p.Fill(Box(30, 30, 68, 68, 20).Subtract(Box(38, 38, 52, 52, 14)), pal::kWhite);
    p.Fill(Shape::Ring({64, 64}, 13, 7), pal::kWhite);
    p.Fill(Circle(85, 43, 5), pal::kWhite);
}

void Facebook(Painter& p) {
    Disc(p, pal::Hex(0x1877F2));
    // The arc runs from the left of its circle, at (66, 44), to its top at (80, 30). Its left end
    // falls inside the stem, so the hook joins without a gap.
    Shape f = Box(58, 40, 14, 66, 4).Union(Box(48, 60, 36, 12, 3)).Union(ArcTurns(80, 44, 14, 0.5f, 0.75f, 12));
    p.Fill(f, pal::kWhite);
}

}  // namespace

void AddIconArt(std::vector<ArtPiece>& pieces) {
    namespace s = sprites;
    pieces.push_back({s::kIconSettings, 128, 128, Settings});
    pieces.push_back({s::kIconSoundOn, 128, 128, [](Painter& p) { Glyph(p, Speaker().Union(Waves())); }});
    pieces.push_back({s::kIconSoundOff, 128, 128, [](Painter& p) {
                          Glyph(p, Speaker());
                          Slash(p);
                      }});
    pieces.push_back({s::kIconVibrationOn, 128, 128, [](Painter& p) { Glyph(p, Phone().Union(Shakes())); }});
    pieces.push_back({s::kIconVibrationOff, 128, 128, [](Painter& p) {
                          Glyph(p, Phone());
                          Slash(p);
                      }});
    pieces.push_back({s::kIconMusicOn, 128, 128, [](Painter& p) { Glyph(p, Note()); }});
    pieces.push_back({s::kIconMusicOff, 128, 128, [](Painter& p) {
                          Glyph(p, Note());
                          Slash(p);
                      }});
    pieces.push_back({s::kIconClose, 128, 128, Close});
    pieces.push_back({s::kIconVideo, 128, 128, Video});
    pieces.push_back({s::kIconCheck, 128, 128, Check});
    pieces.push_back({s::kIconFollow, 128, 128, [](Painter& p) {
                          Disc(p, pal::kPink);
                          // The heart is drawn at glyph size, so it is shrunk about the icon's
                          // centre to fit inside the disc and then moved down 2 pixels.
                          p.Fill(Heart().Scaled(0.62f, {64, 64}).Moved({0, 2}), pal::kWhite);
                      }});
    pieces.push_back({s::kIconInstagram, 128, 128, Instagram});
    pieces.push_back({s::kIconFacebook, 128, 128, Facebook});
}

}  // namespace content
