/*
 * Draws the reward wheel's half-circle dial and the rayed glow behind a gift. Both place their
 * repeated parts by angle around a centre, with y growing downwards, so angles from -180 to 0
 * degrees sweep the upper half from left to right.
 */
#include "content/art/GiftArt.h"

#include "content/art/ArtKit.h"
#include "content/art/Palette.h"
#include "content/art/SpriteNames.h"

namespace content {
namespace {

using namespace kit;
namespace pal = palette;

void WheelDial(Painter& p) {
    const V centre{256, 250};
    // Left to right, the four marks' bands: cool for short golden times, warm for long ones.
    const Color bands[] = {pal::Hex(0x5AA5FF), pal::Hex(0x4CC760), pal::Hex(0xFF9F1C), pal::Hex(0xFF6B85)};
    // Cutting the circle at its centre row leaves the upper half, rows 6 to 250, with room above
    // for the outline.
    Shape disc = Circle(centre.x, centre.y, 244).Intersect(Box(0, 0, 512, centre.y));
    p.Shadow(disc, pal::kShadow, {0, 6}, 8);
    p.Fill(disc.Grow(4), pal::kInk);
    p.Fill(disc, Vertical(6, pal::Hex(0x1E3F7A), 250, pal::kDeepNavy));
    for (int i = 0; i < 4; ++i) {
        // Each band is 45 degrees wide, in turns of the circle; band 1 runs from -0.375 to -0.25,
        // or -135 to -90 degrees.
        const float from = (-180.0f + 45.0f * static_cast<float>(i)) / 360.0f;
        const float to = from + 45.0f / 360.0f;
        // The wedge is a triangle, so its far side is straight. With arms of 400 it passes about
        // 370 pixels from the centre, beyond the ring, and the slice keeps its curved outer edge.
        Shape wedge = Poly({centre, centre + V{std::cos(from * 2 * kPi), std::sin(from * 2 * kPi)} * 400.0f,
                            centre + V{std::cos(to * 2 * kPi), std::sin(to * 2 * kPi)} * 400.0f});
        Shape slice = Shape::Ring(centre, 186, 104).Intersect(wedge).Intersect(disc);
        // Shrinking each slice by 3 leaves a dark gap of about 6 pixels between neighbours.
        p.Fill(slice.Grow(-3), Paint::Radial(centre, 238, pal::Lighter(bands[i], 0.35f), bands[i]));
    }
    for (int i = 0; i < 9; ++i) {
        // Nine dots stand 22.5 degrees apart. The even ones, in gold, mark the band edges and the
        // odd ones the band middles.
        const float angle = kPi + kPi * static_cast<float>(i) / 8.0f;
        const V at = centre + V{std::cos(angle), std::sin(angle)} * 232.0f;
        p.Fill(Circle(at.x, at.y, 6), i % 2 == 0 ? pal::kGoldLight : pal::Hex(0xFFFFFF, 0.5f));
    }
    p.Fill(Circle(centre.x, centre.y, 118).Intersect(disc), pal::Hex(0xFFFFFF, 0.06f));
}

void GiftGlow(Painter& p) {
    p.Fill(Circle(128, 128, 128), Paint::Radial({128, 128}, 128, pal::WithAlpha(pal::kGoldLight, 0.95f),
                                                pal::WithAlpha(pal::kGold, 0.0f)));
    for (int i = 0; i < 12; ++i) {
        const float angle = 2 * kPi * static_cast<float>(i) / 12.0f;
        const V tip = V{128, 128} + V{std::cos(angle), std::sin(angle)} * 124.0f;
        // This vector is at right angles to the ray, so each ray widens from a point at the centre
        // to 28 pixels at its tip.
        const V side = V{-std::sin(angle), std::cos(angle)} * 14.0f;
        p.Fill(Poly({{128, 128}, tip + side, tip - side}),
               Paint::Radial({128, 128}, 124, pal::WithAlpha(pal::kWhite, 0.5f),
                             pal::WithAlpha(pal::kGold, 0.0f)));
    }
}

}  // namespace

void AddGiftArt(std::vector<ArtPiece>& pieces) {
    namespace s = sprites;
    pieces.push_back({s::kRewardWheelDial, 512, 256, WheelDial, {0.5f, 0.0f}});
    pieces.push_back({s::kGiftGlow, 256, 256, GiftGlow});
}

}  // namespace content
