/*
 * Draws the small sprites for confetti and particles, plus a plain white square and a soft round
 * blob. Shapes that are meant to be tinted stay close to white, and the soft ones fade to zero
 * alpha at the canvas edge. The coin is not drawn here but comes from DrawCoin, scaled down.
 */
#include "content/art/EffectArt.h"

#include "content/art/ArtKit.h"
#include "content/art/ItemArt.h"
#include "content/art/Palette.h"
#include "content/art/SpriteNames.h"

namespace content {
namespace {

using namespace kit;
namespace pal = palette;

// Confetti is white with a faint shade, so the particle colour tints it and it still reads as paper.
void Confetti(Painter& p, const Shape& piece) {
    // The shade follows the bounds of the piece, so each confetti shape gets the full range from
    // white to grey whatever its size.
    engine::Rect b = piece.Bounds();
    p.Fill(piece,
           Paint::Linear({b.x, b.y}, pal::kWhite, {b.x + b.width, b.y + b.height}, pal::Hex(0xD5D9E0)));
}

void Sparkle(Painter& p) {
    p.Fill(Circle(24, 24, 24),
           Paint::Radial({24, 24}, 24, pal::Hex(0xFFFFFF, 0.55f), pal::Hex(0xFFFFFF, 0.0f)));
    p.Fill(Twinkle({24, 24}, 22), pal::kWhite);
}

void Bubble(Painter& p) {
    p.Fill(Circle(20, 20, 17), pal::Hex(0xFFFFFF, 0.15f));
    p.Stroke(Circle(20, 20, 16), 3, pal::Hex(0xFFFFFF, 0.85f));
    p.Fill(Ellipse(14, 13, 5, 3, -0.7f), pal::kWhite);
}

}  // namespace

void AddEffectArt(std::vector<ArtPiece>& pieces) {
    namespace s = sprites;
    pieces.push_back({s::kConfettiSquare, 24, 24, [](Painter& p) { Confetti(p, Box(3, 3, 18, 18, 3)); }});
    pieces.push_back({s::kConfettiCircle, 24, 24, [](Painter& p) { Confetti(p, Circle(12, 12, 9)); }});
    pieces.push_back(
        {s::kConfettiStrip, 40, 20, [](Painter& p) {
             // Two arcs form a wave: the first covers the upper side of its circle and the second
             // the lower side. Both reach row 11, as 22 - 11 and 0 + 11.
             Confetti(p, ArcTurns(14, 22, 11, 0.55f, 0.95f, 6).Union(ArcTurns(31, 0, 11, 0.05f, 0.45f, 6)));
         }});
    pieces.push_back({s::kConfettiTriangle, 24, 24, [](Painter& p) {
                          Confetti(p, Poly({{12, 3}, {21, 20}, {3, 20}}).Grow(1));
                      }});
    pieces.push_back({s::kParticleCoin, 40, 40, [](Painter& p) { DrawCoin(p, {20, 19}, 15); }});
    pieces.push_back({s::kParticleSparkle, 48, 48, Sparkle});
    pieces.push_back({s::kParticleBubble, 40, 40, Bubble});
    // The box overshoots the 8 x 8 canvas by one pixel on each side, so the border pixels are
    // fully covered too.
    pieces.push_back({s::kWhite, 8, 8, [](Painter& p) { p.Fill(Box(-1, -1, 10, 10), pal::kWhite); }});
    pieces.push_back(
        {s::kSoftBlob, 64, 64, [](Painter& p) {
             p.Fill(Circle(32, 32, 32), Paint::Radial({32, 32}, 32, pal::kWhite, pal::Hex(0xFFFFFF, 0.0f)));
         }});
}

}  // namespace content
