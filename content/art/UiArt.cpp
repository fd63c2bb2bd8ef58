/*
 * Draws the interface sprites, such as panels, buttons, progress tracks, a roulette dial and
 * badges, and registers them as art pieces. Each drawing function paints in pixel coordinates that
 * assume the canvas size given for it in AddUiArt, so the two have to change together. The usual
 * layering is shadow, enlarged outline, gradient fill, then gloss. Stretchable pieces also carry a
 * slice border that must enclose their rounded corners. The dial and the badges take their colours
 * from MultiplierColour, which keeps a multiplier the same colour in both.
 */
#include "content/art/UiArt.h"

#include "content/art/ArtKit.h"
#include "content/art/Palette.h"
#include "content/art/SpriteNames.h"

#include <cmath>
#include <utility>

namespace content {
namespace {

using namespace kit;
namespace pal = palette;

constexpr int kPanelSize = 128;
constexpr int kButtonWidth = 160;
constexpr int kButtonHeight = 120;

// Both variants share the card and its shadow, so they can replace each other in a layout. The
// dark one is slightly translucent and returns early; the light one is opaque, with a tan rim and
// a warm shade along the bottom.
void Panel(Painter& p, bool dark) {
    Shape card = Box(12, 8, 104, 106, 30);
    p.Shadow(card, pal::Hex(0x06122B, 0.5f), {0, 6}, 10);
    if (dark) {
        // Gradient stops are absolute y positions, here the card's top at 8 and its bottom at 8 +
        // 106 = 114. They have to follow the box when it changes.
        p.Fill(card, Vertical(8, pal::Hex(0x1E3F7A, 0.94f), 114, pal::Hex(0x0C1D42, 0.94f)));
        p.Stroke(card.Grow(-2), 3, pal::Hex(0x7FE7F2, 0.55f));
        // Shrinking after the intersection insets the highlight on all sides, including its lower
        // edge, which ends at 35 instead of 40.
        p.Fill(card.Intersect(Box(0, 0, 128, 40)).Grow(-5), pal::Hex(0xFFFFFF, 0.06f));
        return;
    }
    p.Fill(card.Grow(3), pal::Hex(0xE7C98F));
    p.Fill(card, Vertical(8, pal::Hex(0xFFFBF0), 114, pal::Hex(0xFFEBC4)));
    p.InnerShadow(card, pal::Hex(0xD9A85B, 0.45f), {0, -5}, 6);
    p.Stroke(card.Grow(-6), 2, pal::Hex(0xFFFFFF, 0.8f));
}

// Today's tile of the streak: a deep amber card with a gold rim, dark enough for white and gold text.
void SelectedPanel(Painter& p) {
    // The same box as in Panel, so this card lines up with the ordinary ones and fits the same
    // slice border.
    Shape card = Box(12, 8, 104, 106, 30);
    p.Shadow(card, pal::Hex(0x06122B, 0.5f), {0, 6}, 10);
    p.Fill(card.Grow(3), pal::kInk);
    p.Fill(card, Vertical(8, pal::Hex(0x8F3A08), 114, pal::Hex(0x5E2204)));
    p.Stroke(card.Grow(-2), 4, pal::Hex(0xFFD23F, 0.9f));
    p.Fill(card.Intersect(Box(0, 0, 128, 40)).Grow(-6), pal::Hex(0xFFFFFF, 0.06f));
}

// The promotion tile: a deep blue card with a gold rim, its upper part a dark well for the video.
void PromoFrame(Painter& p) {
    // Slightly larger than the other cards, but its corner radius of 28 still falls within the
    // shared panel border.
    Shape card = Box(10, 8, 108, 108, 28);
    p.Shadow(card, pal::Hex(0x06122B, 0.5f), {0, 6}, 10);
    p.Fill(card.Grow(4), pal::kInk);
    p.Fill(card, Vertical(8, pal::Hex(0x1E3F7A), 116, pal::Hex(0x0C1D42)));
    p.Stroke(card.Grow(-2), 4, pal::Hex(0xFFD23F, 0.9f));
    p.Stroke(card.Grow(-8), 2, pal::Hex(0xFFFFFF, 0.25f));
}

// A raised button: a darker lip below the face, a gloss on its upper half.
void Button(Painter& p, Color colour) {
    // The lip spans y 16 to 110 and the face 8 to 98. The face is filled over the lip, so a band
    // 12 high stays visible below it and gives the button its thickness.
    Shape lip = Box(10, 16, 140, 94, 38);
    Shape face = Box(10, 8, 140, 90, 38);
    p.Shadow(lip, pal::Hex(0x06122B, 0.45f), {0, 5}, 7);
    // The outline is taken from the union, so no ink line separates the face from the lip.
    p.Fill(lip.Union(face).Grow(3), pal::kInk);
    p.Fill(lip, pal::Darker(colour, 0.35f));
    p.Fill(face, Vertical(8, pal::Lighter(colour, 0.3f), 98, colour));
    p.InnerShadow(face, pal::WithAlpha(pal::Darker(colour, 0.25f), 0.6f), {0, -6}, 8);
    p.Fill(Box(24, 14, 112, 30, 15), Vertical(14, pal::Hex(0xFFFFFF, 0.55f), 44, pal::Hex(0xFFFFFF, 0.1f)));
}

void RoundButton(Painter& p) {
    // Two equal circles 6 apart vertically; the lower one shows only as a crescent beneath the
    // face.
    Shape lip = Circle(64, 68, 54);
    Shape face = Circle(64, 62, 54);
    p.Shadow(lip, pal::Hex(0x06122B, 0.45f), {0, 4}, 6);
    p.Fill(lip.Union(face).Grow(3), pal::Hex(0x3A4560));
    p.Fill(lip, pal::Hex(0xB8C2D6));
    p.Fill(face, Vertical(8, pal::kWhite, 116, pal::Hex(0xE4EAF4)));
    p.Fill(Ellipse(64, 34, 34, 16), Vertical(18, pal::Hex(0xFFFFFF, 0.9f), 50, pal::Hex(0xFFFFFF, 0.2f)));
}

void RingTrack(Painter& p) {
    p.Fill(Shape::Ring({64, 64}, 50, 20), pal::Hex(0x0C1D42, 0.6f));
    p.InnerShadow(Shape::Ring({64, 64}, 50, 20), pal::Hex(0x000000, 0.35f), {0, 3}, 3);
}

void RingFill(Painter& p) {
    // The same centre and radius as the track but 16 thick instead of 20, so 2 pixels of track
    // remain visible on either side.
    Shape ring = Shape::Ring({64, 64}, 50, 16);
    p.Fill(ring, pal::kWhite);
    p.InnerShadow(ring, pal::Hex(0xB8C2D6, 0.7f), {0, -3}, 3);
}

void BarTrack(Painter& p) {
    // The radius of 18 is half the height, which makes the ends full half circles. BarFill follows
    // the same rule with 14 and sits 4 inside this bar on all sides.
    Shape bar = Box(2, 2, 92, 36, 18);
    p.Fill(bar, pal::Hex(0x0C1D42, 0.65f));
    p.InnerShadow(bar, pal::Hex(0x000000, 0.4f), {0, 4}, 4);
}

void BarFill(Painter& p) {
    Shape bar = Box(6, 6, 84, 28, 14);
    p.Fill(bar, Vertical(6, pal::kWhite, 34, pal::Hex(0xD9E1EE)));
    p.Fill(Box(14, 9, 68, 8, 4), pal::Hex(0xFFFFFF, 0.9f));
}

// Soft rays turning around the centre, fading outwards.
void Shine(Painter& p) {
    V c{128, 128};
    constexpr int kRays = 12;
    Shape rays = Shape::None();
    for (int i = 0; i < kRays; ++i) {
        // w is half a ray's width, about 8 degrees. With twelve rays 30 degrees apart, each covers
        // 16.5 degrees and leaves a gap of 13.5.
        float a = 2 * kPi * i / kRays, w = kPi / kRays * 0.55f;
        rays = rays.Union(Shape::Polygon({c, c + V{std::cos(a - w), std::sin(a - w)} * 140.0f,
                                          c + V{std::cos(a + w), std::sin(a + w)} * 140.0f}));
    }
    // The triangles run out to 140 and end in straight edges; the circle of 124 cuts those off,
    // and the gradient reaches zero alpha at the same radius.
    rays = rays.Intersect(Circle(128, 128, 124));
    p.Fill(rays, Paint::Radial(c, 124, pal::Hex(0xFFFFFF, 0.9f), pal::Hex(0xFFFFFF, 0.0f)));
    p.Fill(Circle(128, 128, 60), Paint::Radial(c, 60, pal::Hex(0xFFFFFF, 0.8f), pal::Hex(0xFFFFFF, 0.0f)));
}

// Band colours of the multipliers 2 to 5, shared by the dial and the badges.
Color MultiplierColour(int multiplier) {
    // Anything other than 3, 4 or 5 gets the blue of the multiplier 2.
    switch (multiplier) {
        case 5:
            return pal::Hex(0xFF4D6D);
        case 4:
            return pal::Hex(0xFF9F1C);
        case 3:
            return pal::Hex(0x4CC760);
        default:
            return pal::Hex(0x3D8BFF);
    }
}

void RouletteDial(Painter& p) {
    const V centre{256, 250};
    struct Band {
        float fromDegrees, toDegrees;  // from straight up, clockwise on screen
        int multiplier;
    };
    // The bands touch without gaps and cover the half circle from -90 to 90, symmetric about the
    // narrow top band. A change to one limit must be repeated in its neighbour.
    const Band bands[] = {{-90, -60, 2}, {-60, -35, 3}, {-35, -10, 4}, {-10, 10, 5},
                          {10, 35, 4},   {35, 60, 3},   {60, 90, 2}};
    // The box ends at the centre's y, 250, so only the upper half remains and the outline below it
    // still fits on the canvas of 256.
    Shape disc = Circle(centre.x, centre.y, 244).Intersect(Box(0, 0, 512, centre.y));
    p.Shadow(disc, pal::Hex(0x06122B, 0.45f), {0, 6}, 8);
    p.Fill(disc.Grow(4), pal::kInk);
    p.Fill(disc, Vertical(6, pal::Hex(0x1E3F7A), 250, pal::Hex(0x0C1D42)));
    for (const Band& band : bands) {
        // Turns degrees from straight up into a fraction of a turn from the positive x axis.
        // Straight up, 0, becomes -0.25, whose cosine is 0 and sine is -1, which is up on screen.
        const float from = (band.fromDegrees - 90.0f) / 360.0f;
        const float to = (band.toDegrees - 90.0f) / 360.0f;
        // The triangle reaches out to 400 so that its straight far edge stays well beyond the
        // ring's outer radius of 238, even for the widest band of 30 degrees. The ring then
        // supplies the curved edges.
        Shape wedge = Poly({centre, centre + V{std::cos(from * 2 * kPi), std::sin(from * 2 * kPi)} * 400.0f,
                            centre + V{std::cos(to * 2 * kPi), std::sin(to * 2 * kPi)} * 400.0f});
        Shape slice = Shape::Ring(centre, 186, 104).Intersect(wedge).Intersect(disc);
        const Color colour = MultiplierColour(band.multiplier);
        // Each slice shrinks by 3, which leaves a dark gap of 6 between neighbours.
        p.Fill(slice.Grow(-3), Paint::Radial(centre, 238, pal::Lighter(colour, 0.35f), colour));
    }
    p.Fill(Circle(centre.x, centre.y, 118).Intersect(disc), pal::Hex(0xFFFFFF, 0.06f));
}

void RouletteArrow(Painter& p) {
    Shape needle = Poly({{32, 6}, {46, 190}, {18, 190}}).Union(Circle(32, 196, 24));
    p.Shadow(needle, pal::Hex(0x06122B, 0.5f), {0, 4}, 5);
    p.Fill(needle.Grow(3), pal::kInk);
    p.Fill(needle, Vertical(6, pal::kWhite, 220, pal::Hex(0xD9E1EE)));
    p.Fill(Circle(32, 196, 11), pal::Hex(0xFF4D6D));
}

// The star grown by 3 reaches 63 from the centre, just within the half canvas of 64. The inner
// ring at 40 stays clear of the notches at 48.
void Badge(Painter& p, int multiplier) {
    const Color colour = MultiplierColour(multiplier);
    Shape burst = Shape::Star({64, 64}, 60, 48, 14);
    p.Shadow(burst, pal::Hex(0x06122B, 0.45f), {0, 4}, 5);
    p.Fill(burst.Grow(3), pal::kInk);
    p.Fill(burst, Paint::Radial({64, 52}, 62, pal::Lighter(colour, 0.4f), colour));
    p.Stroke(Circle(64, 64, 40), 3, pal::Hex(0xFFFFFF, 0.7f));
}

}  // namespace

void AddUiArt(std::vector<ArtPiece>& pieces) {
    namespace s = sprites;
    // The sides of 44 cover the card's margin of 12 plus its corner radius of 30, so the corners
    // keep their shape when the panel is stretched.
    const engine::SliceBorder panelBorder{44, 40, 44, 48};
    const engine::SliceBorder buttonBorder{52, 40, 52, 48};
    pieces.push_back({s::kPanel,
                      kPanelSize,
                      kPanelSize,
                      [](Painter& p) { Panel(p, false); },
                      {0.5f, 0.5f},
                      100.0f,
                      panelBorder});
    pieces.push_back({s::kPanelDark,
                      kPanelSize,
                      kPanelSize,
                      [](Painter& p) { Panel(p, true); },
                      {0.5f, 0.5f},
                      100.0f,
                      panelBorder});
    const std::pair<std::string_view, Color> buttons[] = {{s::kButtonGreen, pal::Hex(0x4CC760)},
                                                          {s::kButtonOrange, pal::Hex(0xFF9F1C)},
                                                          {s::kButtonBlue, pal::Hex(0x5AA5FF)},
                                                          {s::kButtonGrey, pal::Hex(0x9AA5B8)}};
    // The colour is copied into the callback, because the array and the loop variable are gone
    // once this function returns.
    for (auto [name, colour] : buttons) {
        pieces.push_back({name,
                          kButtonWidth,
                          kButtonHeight,
                          [colour](Painter& p) { Button(p, colour); },
                          {0.5f, 0.5f},
                          100.0f,
                          buttonBorder});
    }
    pieces.push_back({s::kPromoFrame, kPanelSize, kPanelSize, PromoFrame, {0.5f, 0.5f}, 100.0f, panelBorder});
    pieces.push_back(
        {s::kPanelSelected, kPanelSize, kPanelSize, SelectedPanel, {0.5f, 0.5f}, 100.0f, panelBorder});
    // Entries that stop early leave the remaining fields at their defaults.
    pieces.push_back({s::kButtonRound, 128, 128, RoundButton});
    pieces.push_back({s::kRingTrack, 128, 128, RingTrack});
    pieces.push_back({s::kRingFill, 128, 128, RingFill});
    // The ends of 20 hold the track's margin of 2 plus its cap of 18, and equally the fill's 6
    // plus 14, so both bars stretch without distorting their round ends.
    pieces.push_back({s::kBarTrack, 96, 40, BarTrack, {0.5f, 0.5f}, 100.0f, {20, 18, 20, 18}});
    pieces.push_back({s::kBarFill, 96, 40, BarFill, {0.5f, 0.5f}, 100.0f, {20, 18, 20, 18}});
    pieces.push_back({s::kShine, 256, 256, Shine});
    pieces.push_back({s::kRouletteDial, 512, 256, RouletteDial, {0.5f, 0.0f}});
    // The pivot is the hub's centre: 0.125 * 224 is 28, and the hub at y 196 lies 28 above the
    // bottom edge. Moving the hub or resizing the canvas means recalculating it.
    pieces.push_back({s::kRouletteArrow, 64, 224, RouletteArrow, {0.5f, 0.125f}});
    const std::pair<std::string_view, int> badges[] = {
        {s::kBadgeX5, 5}, {s::kBadgeX4, 4}, {s::kBadgeX3, 3}, {s::kBadgeX2, 2}};
    for (auto [name, multiplier] : badges) {
        pieces.push_back({name, 128, 128, [multiplier](Painter& p) { Badge(p, multiplier); }});
    }
}

}  // namespace content
