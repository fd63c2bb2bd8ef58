/*
 * Builds layered vector drawings of fourteen toy animals and registers each of them in three
 * looks. A drawing composes its shapes, hands their union to ToyStyle::Backdrop for glow and
 * outline, paints the parts from back to front so that later ones hide the roots of earlier ones,
 * and ends with the face and Extras. Body and Accent tint the base colours, which lets one
 * function serve all three looks. AddToyArt stores a callback per piece, and that callback leads
 * to DrawToy, which picks the function from a table by kind.
 */
#include "content/art/ToyArt.h"

#include "content/art/ArtKit.h"
#include "content/art/Palette.h"
#include "content/art/SpriteNames.h"

#include <cmath>
#include <utility>

namespace content {
namespace {

using namespace kit;
namespace pal = palette;

void Clownfish(Painter& p, const ToyStyle& s) {
    Shape body = Ellipse(74, 84, 48, 36);
    Shape tail = Poly({{112, 84}, {146, 56}, {138, 84}, {146, 112}}).Grow(4);
    Shape dorsal = Ellipse(88, 50, 20, 11, -0.35f);
    Shape belly = Ellipse(84, 118, 12, 7, 0.4f);
    // The union has to include the parts painted below, because Backdrop outlines exactly this
    // silhouette; a part left out would get neither rim nor glow.
    s.Backdrop(p, body.Union(tail).Union(dorsal).Union(belly), {80, 84});
    Color fin = s.Body(pal::Darker(pal::kOrange, 0.1f));
    for (const Shape& part : {tail, dorsal, belly}) s.Glossy(p, part, fin);
    // Stroked before the body is filled, so the fill covers the inner side of the line and only
    // the edge against the fins and tail stays visible.
    s.Line(p, body, 3.0f);
    s.Glossy(p, body, s.Body(pal::kOrange));
    for (float x : {96.0f, 60.0f}) {
        // The stripe ellipse is 44 high from its centre and the body only 36, so it is clipped to
        // the body. The centres end up at x 102 and 66.
        Shape stripe = body.Intersect(Ellipse(x + 6, 84, 8, 44));
        p.Fill(stripe, s.Accent(pal::kWhite));
        s.Line(p, stripe, 2.0f);
    }
    s.Sheen(p, {58, 62}, {14, 6});
    s.Face(p, {46, 84}, 0.85f);
    s.Extras(p, {70, 44});
}

void Pufferfish(Painter& p, const ToyStyle& s) {
    Shape body = Circle(78, 86, 48);
    Shape tail = Poly({{118, 86}, {146, 66}, {146, 106}}).Grow(4);
    Shape nubs = Shape::None();
    for (int i = 0; i < 12; ++i) {
        // Twelve nubs sit 30 degrees apart on a ring of radius 50. The body has radius 48 and is
        // painted later, so only the outer part of each nub shows.
        float a = 2 * kPi * i / 12 + 0.2f;
        V c{78 + std::cos(a) * 50, 86 + std::sin(a) * 50};
        nubs = nubs.Union(Shape::Circle(c, 5.5f));
    }
    s.Backdrop(p, body.Union(tail).Union(nubs), {78, 86});
    s.Glossy(p, tail, s.Accent(pal::kOrange));
    s.Glossy(p, nubs, s.Accent(pal::Lighter(pal::kOrange, 0.2f)));
    s.Glossy(p, body, s.Body(pal::kYellow));
    // The patch reaches down to y 146 while the body ends at 134, hence the intersection.
    p.Fill(body.Intersect(Ellipse(78, 122, 40, 24)), s.Accent(pal::kCream));
    for (V spot : {V{104, 66}, V{112, 84}, V{98, 52}, V{62, 50}})
        p.Fill(Circle(spot.x, spot.y, 4), s.Accent(pal::kOrange));
    p.Fill(Ellipse(104, 100, 10, 6, 0.5f), s.Accent(pal::kOrange));
    s.Sheen(p, {60, 60}, {16, 8});
    s.Face(p, {68, 88}, 1.05f);
    s.Extras(p, {76, 40});
}

void Octopus(Painter& p, const ToyStyle& s) {
    Shape head = Ellipse(80, 68, 44, 42);
    Shape arms = Shape::None();
    const float xs[] = {42, 60, 80, 100, 118};
    for (int i = 0; i < 5; ++i) {
        // The second argument shrinks with the distance from the middle arm: 38, 42, 46, 42, 38.
        // The third is signed, from -14 to 14, so the left and right arms sway in opposite
        // directions and the middle one does not sway.
        arms = arms.Union(Strand({xs[i], 92}, 46 - std::fabs(i - 2.0f) * 4, (i - 2) * 7.0f, 10, 5, i * 1.3f));
    }
    s.Backdrop(p, head.Union(arms), {80, 82});
    Color pink = s.Body(pal::kPink);
    // The pink has already been through Body, so the shade is derived from the result; calling
    // Body again would tint it twice.
    s.Glossy(p, arms, pal::Darker(pink, 0.08f));
    for (int i = 0; i < 5; ++i) {
        for (int k = 0; k < 3; ++k) {
            // The dots follow the sway of the arms by repeating the numbers passed to Strand
            // above: start 92, length 46, sway (i - 2) * 7 and phase i * 1.3. Change them in both
            // places. For the middle arm the sway is zero, so its dots lie at x 78 and y 108, 118
            // and 128.
            float y = 108 + k * 10;
            float x =
                xs[i] + (i - 2) * 7.0f * std::sin(i * 1.3f + (y - 92) / 46 * 3.2f) * ((y - 92) / 46) - 2;
            p.Fill(Circle(x, y, 2.6f - k * 0.4f), s.Accent(pal::kCream));
        }
    }
    s.Glossy(p, head, pink);
    for (V spot : {V{104, 44}, V{114, 60}, V{56, 40}})
        p.Fill(Circle(spot.x, spot.y, 4.5f), s.Accent(pal::Hex(0xE0619E)));
    s.Sheen(p, {62, 44}, {16, 8});
    s.Face(p, {80, 74}, 1.1f);
    s.Extras(p, {88, 28}, 0.15f);
}

void Crab(Painter& p, const ToyStyle& s) {
    Shape body = Ellipse(80, 96, 48, 32);
    Shape legs = Shape::None();
    for (float side : {-1.0f, 1.0f}) {
        for (int i = 0; i < 3; ++i) {
            // The sign in side mirrors the legs about x 80. On the right they start at 108, 117
            // and 126, and each foot lies 12 further out.
            float x = 80 + side * (28 + i * 9);
            legs = legs.Union(Capsule(x, 110, x + side * 12, 132 - i * 3, 4));
        }
    }
    Shape claws = Shape::None();
    Shape arms = Shape::None();
    for (float side : {-1.0f, 1.0f}) {
        float cx = 80 + side * 50;
        arms = arms.Union(Capsule(80 + side * 32, 84, cx, 56, 6));
        // A wedge from the claw's centre is cut out to open the pincer. Its two outer corners lie
        // more than 22 away from the centre, beyond the radius of 17, so the cut breaks through
        // the rim. Multiplying by side makes both claws open upwards and outwards.
        Shape pincer =
            Circle(cx, 46, 17).Subtract(Poly({{cx, 46}, {cx - side * 4, 22}, {cx + side * 16, 30}}));
        claws = claws.Union(pincer);
    }
    s.Backdrop(p, body.Union(legs).Union(claws).Union(arms), {80, 88});
    Color red = s.Body(pal::kRed);
    s.Glossy(p, legs, pal::Darker(red, 0.1f));
    s.Glossy(p, arms, pal::Darker(red, 0.05f));
    s.Glossy(p, claws, red);
    s.Glossy(p, body, red);
    for (V spot : {V{52, 86}, V{108, 86}, V{80, 72}})
        p.Fill(Circle(spot.x, spot.y, 3.5f), s.Accent(pal::Hex(0xFFB3A7)));
    s.Sheen(p, {64, 78}, {16, 6});
    // Both claw highlights sit 4 left of their claw's centre, not mirrored, so the light comes
    // from the same side on each.
    s.Sheen(p, {26, 38}, {6, 4});
    s.Sheen(p, {126, 38}, {6, 4});
    s.Face(p, {80, 98}, 1.0f);
    s.Extras(p, {80, 66}, 0.0f);
}

void Jellyfish(Painter& p, const ToyStyle& s) {
    // The box ends at y 80 and cuts the ellipse flat there; the row of circles below then gives
    // the bell its scalloped hem.
    Shape dome = Ellipse(80, 74, 46, 42).Intersect(Box(20, 20, 120, 60));
    Shape rim = Shape::None();
    // The centres are 15.2 apart and the radius is 9, so neighbouring circles overlap and the hem
    // has no gaps.
    for (int i = 0; i < 6; ++i) rim = rim.Union(Circle(42 + i * 15.2f, 78, 9));
    Shape bell = dome.Union(rim);
    Shape strands = Shape::None();
    for (int i = 0; i < 5; ++i) {
        strands = strands.Union(Strand({50 + i * 15.0f, 84}, 54 - (i % 2) * 10, 8, 4, 2.5f, i * 1.7f));
    }
    s.Backdrop(p, bell.Union(strands), {80, 80});
    s.Glossy(p, strands, s.Accent(pal::Lighter(pal::kLilac, 0.3f)));
    Color lilac = s.Body(pal::kLilac);
    s.Glossy(p, bell, lilac);
    // Derived from the tinted lilac, so this translucent inner glow follows the look without
    // another call to Body.
    p.Fill(Ellipse(80, 62, 30, 22).Intersect(bell), pal::WithAlpha(pal::Lighter(lilac, 0.4f), 0.45f));
    s.Sheen(p, {60, 46}, {14, 7});
    s.Face(p, {80, 66}, 1.0f);
    s.Extras(p, {82, 32}, 0.1f);
}

void Turtle(Painter& p, const ToyStyle& s) {
    // The box cuts the ellipse off at y 98, and a rounded strip as wide as the ellipse, from x 44
    // to 136, closes the bottom as the shell's rim.
    Shape shell = Ellipse(90, 86, 46, 40).Intersect(Box(30, 30, 120, 68)).Union(Box(44, 82, 92, 18, 9));
    Shape head = Circle(38, 78, 24);
    Shape feet = Ellipse(60, 106, 11, 9).Union(Ellipse(116, 106, 11, 9)).Union(Ellipse(140, 96, 8, 5, 0.5f));
    s.Backdrop(p, shell.Union(head).Union(feet), {84, 82});
    Color skin = s.Accent(pal::kLime);
    s.Glossy(p, feet, skin);
    s.Glossy(p, head, skin);
    Color green = s.Body(pal::kGreen);
    s.Glossy(p, shell, green);
    Color plate = pal::Darker(green, 0.2f);
    for (V c : {V{90, 66}, V{66, 76}, V{114, 76}}) {
        // A three-pointed star has three outer and three inner corners. With radii of 11 and 9.57
        // they are almost equally far out, so the shape reads as a hexagonal plate.
        Shape hex = Shape::Star(c, 11, 11 * 0.87f, 3, 0).Grow(2);
        p.Fill(hex, plate);
    }
    p.Fill(Box(44, 88, 92, 6, 3), pal::Lighter(green, 0.25f));
    s.Sheen(p, {76, 54}, {16, 6});
    s.Sheen(p, {30, 66}, {7, 4});
    s.Face(p, {36, 80}, 0.72f);
    s.Extras(p, {40, 56}, -0.3f);
}

void Whale(Painter& p, const ToyStyle& s) {
    Shape body = Ellipse(74, 96, 56, 38);
    Shape fluke = Ellipse(132, 56, 14, 7, -1.1f)
                      .Union(Ellipse(144, 72, 14, 7, -0.2f))
                      .Union(Capsule(118, 86, 132, 66, 8));
    Shape fin = Ellipse(86, 124, 14, 7, 0.5f);
    Shape spout =
        Circle(58, 40, 6).Union(Circle(46, 30, 5)).Union(Circle(70, 30, 5)).Union(Capsule(58, 40, 58, 56, 3));
    s.Backdrop(p, body.Union(fluke).Union(fin).Union(spout), {76, 92});
    p.Fill(spout, s.Accent(pal::kAqua));
    Color blue = s.Body(pal::kBlue);
    s.Glossy(p, fluke, blue);
    s.Glossy(p, body, blue);
    Shape belly = body.Intersect(Ellipse(70, 128, 54, 26));
    p.Fill(belly, s.Accent(pal::Lighter(pal::kSky, 0.3f)));
    // Each groove is the outline of a bar 2 wide, clipped to the body so that it stops at the
    // belly's edge. The fin is painted afterwards and lies on top.
    for (int i = 0; i < 3; ++i) s.Line(p, body.Intersect(Box(40 + i * 14.0f, 108, 2, 24)), 1.5f);
    s.Glossy(p, fin, pal::Darker(blue, 0.1f));
    s.Sheen(p, {56, 72}, {18, 7});
    s.Face(p, {50, 96}, 0.95f);
    s.Extras(p, {86, 58}, 0.1f);
}

void Starfish(Painter& p, const ToyStyle& s) {
    Shape star = Shape::Star({80, 86}, 58, 28, 5).Grow(7);
    s.Backdrop(p, star, {80, 86});
    Color coral = s.Body(pal::kCoral);
    s.Glossy(p, star, coral);
    for (int i = 0; i < 5; ++i) {
        // Screen y grows downwards, so -kPi / 2 points straight up. Each arm gets a larger dot at
        // 34 and a smaller one at 48 from the centre; the first pair lands at (80, 52) and (80,
        // 38).
        float a = -kPi / 2 + 2 * kPi * i / 5;
        for (float r : {34.0f, 48.0f}) {
            p.Fill(Circle(80 + std::cos(a) * r, 86 + std::sin(a) * r, r > 40 ? 3.0f : 4.0f),
                   s.Accent(pal::Lighter(pal::kCoral, 0.45f)));
        }
    }
    s.Sheen(p, {66, 64}, {12, 6});
    s.Face(p, {80, 90}, 1.0f);
    s.Extras(p, {80, 28}, 0.0f);
}

void Narwhal(Painter& p, const ToyStyle& s) {
    Shape body = Ellipse(80, 98, 54, 36);
    Shape tail = Ellipse(134, 72, 13, 6, -0.9f)
                     .Union(Ellipse(140, 88, 13, 6, 0.1f))
                     .Union(Capsule(120, 96, 132, 80, 7));
    Shape horn = Poly({{44, 72}, {56, 66}, {20, 22}});
    Shape fin = Ellipse(88, 126, 13, 6, 0.5f);
    s.Backdrop(p, body.Union(tail).Union(horn).Union(fin), {80, 94});
    Color hornColour = s.Accent(pal::kCream);
    // Painted before the body, which hides the base: both base corners lie just inside the body's
    // ellipse.
    p.Fill(horn, hornColour);
    for (int i = 1; i < 4; ++i) {
        float t = i / 4.0f;
        // Walks from the middle of the horn's base to its tip, at a quarter, half and three
        // quarters of the way. Halfway gives (35, 45.5). The slanted band there is wider than the
        // horn and is clipped to it.
        V a = V::Lerp({50, 69}, {20, 22}, t);
        p.Fill(horn.Intersect(Capsule(a.x - 8, a.y + 3, a.x + 8, a.y - 5, 1.6f)),
               pal::Darker(hornColour, 0.25f));
    }
    Color grey = s.Body(pal::Hex(0x8FB8DE));
    s.Glossy(p, tail, grey);
    s.Glossy(p, body, grey);
    p.Fill(body.Intersect(Ellipse(78, 130, 52, 24)), s.Accent(pal::kCream));
    for (V spot : {V{100, 76}, V{112, 88}, V{92, 68}})
        p.Fill(Circle(spot.x, spot.y, 3), pal::Darker(grey, 0.2f));
    s.Glossy(p, fin, pal::Darker(grey, 0.1f));
    s.Sheen(p, {60, 76}, {16, 6});
    s.Face(p, {56, 98}, 0.95f);
    s.Extras(p, {84, 62}, 0.15f);
}

void Axolotl(Painter& p, const ToyStyle& s) {
    Shape head = Ellipse(80, 86, 46, 36);
    Shape gills = Shape::None();
    for (float side : {-1.0f, 1.0f}) {
        for (int i = 0; i < 3; ++i) {
            // The angles are -0.45, -0.1 and 0.25, which move the tips by about -12, -3 and 7
            // vertically, so the three gills fan out. Only x is mirrored by side, and the middle
            // gill reaches 6 further. All roots start inside the head, which is painted over them.
            float a = (-0.45f + i * 0.35f);
            V from{80 + side * 36, 78 + i * 10.0f};
            V to{80 + side * (58 + (i == 1 ? 6 : 0)), 78 + i * 10.0f + std::sin(a) * 28};
            gills = gills.Union(Shape::Capsule(from, to, 6)).Union(Shape::Circle(to, 8));
        }
    }
    Shape arms = Ellipse(56, 122, 9, 7).Union(Ellipse(104, 122, 9, 7));
    s.Backdrop(p, head.Union(gills).Union(arms), {80, 86});
    s.Glossy(p, gills, s.Accent(pal::Hex(0xF2549A)));
    s.Glossy(p, arms, s.Body(pal::kPink));
    // Lightened before Body is applied, so the look's tint acts on the lighter pink as well.
    s.Glossy(p, head, s.Body(pal::Lighter(pal::kPink, 0.3f)));
    for (V spot : {V{60, 62}, V{100, 60}, V{80, 56}})
        p.Fill(Circle(spot.x, spot.y, 3), s.Accent(pal::Hex(0xF27DB3)));
    s.Sheen(p, {64, 64}, {16, 6});
    s.Face(p, {80, 90}, 1.1f);
    s.Extras(p, {80, 50}, 0.0f);
}

void Shark(Painter& p, const ToyStyle& s) {
    Shape body = Ellipse(76, 94, 56, 32);
    Shape dorsal = Poly({{70, 66}, {98, 30}, {104, 68}}).Grow(3);
    Shape tail = Poly({{122, 92}, {150, 58}, {142, 94}, {150, 124}}).Grow(4);
    Shape fin = Poly({{76, 112}, {104, 134}, {96, 110}}).Grow(3);
    s.Backdrop(p, body.Union(dorsal).Union(tail).Union(fin), {80, 92});
    Color grey = s.Body(pal::Hex(0x6F9BC6));
    s.Glossy(p, dorsal, grey);
    s.Glossy(p, tail, grey);
    s.Glossy(p, body, grey);
    Shape belly = body.Intersect(Ellipse(66, 124, 56, 26));
    p.Fill(belly, s.Accent(pal::kCream));
    s.Line(p, belly, 2.0f);
    for (int i = 0; i < 3; ++i) s.Line(p, Capsule(100 + i * 7.0f, 84, 98 + i * 7.0f, 98, 0.5f), 2.0f);
    s.Glossy(p, fin, pal::Darker(grey, 0.1f));
    s.Sheen(p, {54, 72}, {18, 6});
    // The common look draws its own toothy grin below, so the shared mouth is switched off there;
    // the other two looks keep the mouth of ToyStyle.
    s.Face(p, {48, 94}, 0.95f, {.mouth = s.Look() != ToyLook::Common, .blush = true});
    if (s.Look() == ToyLook::Common) {
        // The box starts at the ellipse's centre line, y 106, and keeps the lower half, which
        // gives the grin a flat top.
        Shape grin = Ellipse(48, 106, 10, 6).Intersect(Box(36, 106, 24, 8));
        p.Fill(grin.Grow(1.5f), pal::kInk);
        p.Fill(grin, pal::kWhite);
        // Dark triangles 5 wide, spaced 6 apart, hang from the flat top to y 110. The grin reaches
        // y 112, so white remains below and between them.
        for (float x : {42.0f, 48.0f, 54.0f})
            p.Fill(Poly({{x - 2.5f, 106}, {x + 2.5f, 106}, {x, 110}}), pal::kInk);
    }
    s.Extras(p, {66, 60}, -0.15f);
}

void Duck(Painter& p, const ToyStyle& s) {
    Shape body = Ellipse(88, 108, 50, 30).Union(Ellipse(126, 92, 16, 12, -0.6f));
    Shape head = Circle(64, 62, 30);
    Shape beak = Ellipse(30, 72, 16, 8, 0.15f);
    s.Backdrop(p, body.Union(head).Union(beak), {80, 90});
    Color yellow = s.Body(pal::kYellow);
    s.Glossy(p, body, yellow);
    s.Glossy(p, head, yellow);
    // Clipped to the body so that neither the fill nor the seam stroked around it spills over the
    // outline.
    Shape wing = Ellipse(96, 106, 24, 14, -0.25f).Intersect(body);
    p.Fill(wing, pal::Darker(yellow, 0.1f));
    s.Line(p, wing, 2.0f);
    s.Glossy(p, beak, s.Accent(pal::kOrange));
    s.Line(p, Capsule(18, 73, 40, 74, 0.5f), 1.5f);
    s.Sheen(p, {52, 44}, {12, 6});
    s.Sheen(p, {80, 88}, {16, 5}, -0.2f);
    // The beak and its parting line already serve as the mouth, so only eyes and cheeks are drawn.
    s.Face(p, {56, 58}, 0.8f, {.mouth = false, .blush = true});
    s.Extras(p, {68, 34}, 0.0f);
}

void Penguin(Painter& p, const ToyStyle& s) {
    Shape body = Ellipse(80, 90, 42, 52);
    Shape flippers = Ellipse(38, 98, 9, 22, 0.35f).Union(Ellipse(122, 98, 9, 22, -0.35f));
    Shape feet = Ellipse(62, 140, 14, 7).Union(Ellipse(98, 140, 14, 7));
    s.Backdrop(p, body.Union(flippers).Union(feet), {80, 90});
    Color orange = s.Accent(pal::kOrange);
    s.Glossy(p, feet, orange);
    Color slate = s.Body(pal::Hex(0x3A4E7A));
    s.Glossy(p, flippers, slate);
    s.Glossy(p, body, slate);
    // Two circles on top of the large ellipse form the light face mask around the eyes; the whole
    // is clipped to the body before painting.
    Shape belly = Ellipse(80, 104, 30, 36).Union(Ellipse(66, 72, 18, 18)).Union(Ellipse(94, 72, 18, 18));
    s.Glossy(p, belly.Intersect(body), s.Accent(pal::kCream));
    p.Fill(Poly({{72, 84}, {88, 84}, {80, 94}}).Grow(2), orange);
    s.Sheen(p, {62, 52}, {12, 6});
    s.Face(p, {80, 74}, 0.95f, {.mouth = false, .blush = true});
    // The beak replaces the shared mouth, which would also drop the bad look's frown. This arc
    // brings it back below the beak, with the same angles as in ToyStyle::Mouth.
    if (s.Look() == ToyLook::Bad) p.Fill(Shape::Arc({80, 106}, 7, 1.2f * kPi, 1.8f * kPi, 3), pal::kGloomInk);
    s.Extras(p, {80, 40}, 0.0f);
}

void Snail(Painter& p, const ToyStyle& s) {
    Shape foot = Box(22, 108, 124, 28, 14).Union(Ellipse(36, 100, 20, 22));
    Shape stalks = Capsule(26, 84, 18, 52, 4).Union(Capsule(44, 82, 48, 50, 4));
    Shape tips = Circle(18, 50, 7).Union(Circle(48, 48, 7));
    Shape shell = Circle(96, 78, 42);
    s.Backdrop(p, foot.Union(stalks).Union(tips).Union(shell), {86, 90});
    Color skin = s.Accent(pal::Hex(0x9FE3C4));
    s.Glossy(p, stalks, skin);
    s.Glossy(p, tips, skin);
    s.Glossy(p, foot, skin);
    Color shellColour = s.Body(pal::kOrange);
    s.Glossy(p, shell, shellColour);
    Color swirl = pal::Darker(shellColour, 0.28f);
    float r = 34;
    V c{96, 78};
    for (int i = 0; i < 3; ++i) {
        // Three shrinking arcs, of radius 34, 20.4 and 12.24, form the spiral. Each new centre
        // moves towards the end of the previous arc, at angle 5.6, by 0.32 of its radius. The
        // first move is 10.88, so the second arc ends at 31.28 along that ray, within the
        // thickness of the first one's end at 34. The move needs the old radius, so it comes
        // before the shrink.
        p.Fill(Shape::Arc(c, r, 0.1f, 5.6f, 5), swirl);
        c = c + V{std::cos(5.6f) * r * 0.32f, std::sin(5.6f) * r * 0.32f};
        r *= 0.6f;
    }
    s.Sheen(p, {82, 52}, {14, 7});
    s.Face(p, {42, 102}, 0.75f);
    s.Extras(p, {100, 38}, 0.15f);
}

using ToyDrawing = void (*)(Painter&, const ToyStyle&);
// Indexed by toy kind, so the order has to match the name arrays kToys, kToysGood and kToysBad.
// When kToyKindCount grows, a drawing must be added here too, because unfilled entries would be
// null pointers.
constexpr ToyDrawing kDrawings[sprites::kToyKindCount] = {
    Clownfish, Pufferfish, Octopus, Crab,  Jellyfish, Turtle,  Whale,
    Starfish,  Narwhal,    Axolotl, Shark, Duck,      Penguin, Snail,
};

}  // namespace

void DrawToy(Painter& painter, int kind, ToyLook look) {
    // An unknown kind leaves the canvas untouched instead of reading outside the table.
    if (kind < 0 || kind >= sprites::kToyKindCount) return;
    kDrawings[kind](painter, ToyStyle(look));
}

void AddToyArt(std::vector<ArtPiece>& pieces) {
    for (int kind = 0; kind < sprites::kToyKindCount; ++kind) {
        // Pieces are appended kind by kind, in the order common, good, bad, so the pieces of kind
        // k start 3 * k places after the previous end of the vector.
        const std::pair<std::string_view, ToyLook> looks[] = {{sprites::kToys[kind], ToyLook::Common},
                                                              {sprites::kToysGood[kind], ToyLook::Good},
                                                              {sprites::kToysBad[kind], ToyLook::Bad}};
        for (auto [name, look] : looks) {
            // The callback copies kind and look, because it is stored in the piece and can outlive
            // the loop's variables.
            pieces.push_back({name,
                              kToyCanvas,
                              kToyCanvas,
                              [kind, look](Painter& p) { DrawToy(p, kind, look); },
                              {0.5f, 0.5f},
                              125.0f,
                              {}});
        }
    }
}

}  // namespace content
