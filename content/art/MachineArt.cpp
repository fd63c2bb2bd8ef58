/*
 * Paints the frame pieces in fixed pixel coordinates, with y growing downwards, and lists them as
 * sprites. AddMachineArt only appends a name, a size and a draw function; the painting happens
 * when that function is called. The bar, the pillar and the lights share one layering: shadow or
 * halo first, then an ink shape, then a smaller face that leaves the ink showing as an outline.
 */
#include "content/art/MachineArt.h"

#include "content/art/ArtKit.h"
#include "content/art/Palette.h"
#include "content/art/SpriteNames.h"

namespace content {
namespace {

using namespace kit;
namespace pal = palette;

constexpr Color kFrame = pal::Hex(0xFF4F6E);
constexpr Color kFrameDeep = pal::Hex(0xC22A55);

// The bar along the top of the screen: flat on top, rounded below, with a cream trim. Its shadow
// falls inside the bottom border.
void TopBar(Painter& p) {
    // Starting at y -40 puts the upper rounded corners above the canvas. The bar ends at y 100 of
    // 112, leaving 12 rows for the shadow; the face ends at 96, so 4 rows of ink show below it.
    Shape bar = Box(0, -40, 192, 140, 36);
    p.Shadow(bar, pal::kShadow, {0, 6}, 8);
    p.Fill(bar, pal::kInk);
    Shape face = Box(0, -40, 192, 136, 33);
    p.Fill(face, Vertical(0, pal::Lighter(kFrame, 0.2f), 96, kFrameDeep));
    p.InnerShadow(face, pal::WithAlpha(pal::Darker(kFrameDeep, 0.4f), 0.6f), {0, -8}, 8);
    p.Fill(Box(0, 14, 192, 12), pal::kCream);
    p.Fill(Box(0, 24, 192, 3), pal::WithAlpha(pal::kInk, 0.3f));
    p.Fill(Box(0, 4, 192, 5), pal::WithAlpha(pal::kWhite, 0.35f));
}

// A side pillar of the frame, lit from the left.
void Side(Painter& p) {
    Shape pillar = Box(6, 0, 52, 192, 22);
    p.Shadow(pillar, pal::kShadow, {4, 0}, 6);
    p.Fill(pillar, pal::kInk);
    // Inset by 3 all round to leave the ink rim; the gradient's x 9 and 55 are this box's edges.
    Shape face = Box(9, 3, 46, 186, 19);
    p.Fill(face, Paint::Linear({9, 0}, pal::Lighter(kFrame, 0.25f), {55, 0}, kFrameDeep));
    p.Fill(Box(26, 20, 12, 152, 6), pal::WithAlpha(pal::kInk, 0.25f));
    p.Fill(Box(27, 21, 10, 150, 5), pal::WithAlpha(pal::kCream, 0.9f));
    p.Fill(Box(14, 10, 6, 172, 3), pal::WithAlpha(pal::kWhite, 0.35f));
}

void Light(Painter& p, bool lit) {
    V c{24, 24};
    // Without an offset the shadow becomes an even halo. It has to come before the ink disc, or it
    // would tint it.
    if (lit) p.Shadow(Circle(c.x, c.y, 12), pal::Hex(0xFFE066, 0.95f), {}, 10);
    p.Fill(Circle(c.x, c.y, 13), pal::kInk);
    p.Fill(Circle(c.x, c.y, 10.5f),
           lit ? Paint::Radial({21, 20}, 13, pal::kWhite, pal::kGold)
               : Paint::Radial({21, 20}, 13, pal::Hex(0xB58A9A), pal::Hex(0x6A3A55)));
    p.Fill(Ellipse(20, 19, 4, 2.5f, -0.6f), pal::WithAlpha(pal::kWhite, lit ? 0.9f : 0.5f));
}

void TopGlow(Painter& p) {
    p.Fill(Ellipse(128, 32, 128, 32),
           Paint::Radial({128, 32}, 128, pal::Hex(0xFFF3B8, 0.9f), pal::Hex(0xFFB347, 0.0f)));
}

}  // namespace

void AddMachineArt(std::vector<ArtPiece>& pieces) {
    namespace s = sprites;
    pieces.push_back({s::kMachineTopBar, 192, 112, TopBar, {0.5f, 0.0f}, 100.0f, {48, 40, 48, 64}});
    pieces.push_back({s::kMachineSide, 64, 192, Side, {0.5f, 0.5f}, 100.0f, {24, 40, 24, 40}});
    // The lambdas fix `lit`, because a piece's draw function takes just the painter.
    pieces.push_back({s::kMachineLightOff, 48, 48, [](Painter& p) { Light(p, false); }});
    pieces.push_back({s::kMachineLightOn, 48, 48, [](Painter& p) { Light(p, true); }});
    pieces.push_back({s::kMachineTopGlow, 256, 64, TopGlow});
}

}  // namespace content
