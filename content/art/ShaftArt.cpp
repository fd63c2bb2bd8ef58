/*
 * Paints the shaft's repeating background tile, its left wall in three variants and its middle
 * decorations, and appends them to the sprite list. The tile and the walls are made to stack: the
 * light shafts and the rock face run straight past the top and bottom edges, while scattered
 * details keep clear of them. The walls share WallFace for the outline and DrawFace for the
 * shading, and differ in what they draw before or after the face. Decorations are mostly joined
 * into one shape and handed to Silhouette; the bubbles are drawn one by one.
 */
#include "content/art/ShaftArt.h"

#include "content/art/ArtKit.h"
#include "content/art/Palette.h"
#include "content/art/SpriteNames.h"
#include "game/core/BlockController.h"

#include <array>
#include <cmath>

namespace content {
namespace {

using namespace kit;
namespace pal = palette;

constexpr int kTileWidth = 256;
// The tile and the walls are one block high.
constexpr int kBlockHeight = static_cast<int>(Zentrik::BlockController::kBlockHeight * kPixelsPerUnit + 0.5f);
constexpr int kWallWidth = 96;

Color Grey(float v, float alpha = 1.0f) {
    return {v, v, v, alpha};
}

// A fixed scatter of points, the same on every run.
V Scatter(int i, float width, float top, float bottom) {
    // fmod keeps x within 0..width and y within top..bottom, provided `i` is not negative and
    // `bottom` is greater than `top`. For i = 1, width 236, top 24 and bottom 318 it gives x
    // 128.13 and y 24 + 78.7 = 102.7.
    float x = std::fmod(static_cast<float>(i) * 97.13f + 31.0f, width);
    float y = top + std::fmod(static_cast<float>(i) * 61.7f + 17.0f, bottom - top);
    return {x, y};
}

void BlockTile(Painter& p) {
    p.Fill(Box(0, 0, kTileWidth, kBlockHeight), Grey(0.9f));
    // Light shafts run straight down and past both ends, so stacked tiles meet without a seam.
    for (auto [x, w, a] : {std::array{40.0f, 26.0f, 0.5f}, {118.0f, 14.0f, 0.35f}, {196.0f, 34.0f, 0.45f}}) {
        p.Shadow(Box(x, -80, w, kBlockHeight + 160), Grey(1.0f, a), {}, 18);
    }
    for (int i = 0; i < 9; ++i) {
        // The range is 20 narrower than the tile and shifted by 10, so centres lie at x 10 to 246.
        // Radii cycle through 3, 5.5 and 8, so even the largest bubble is not cut at a side edge.
        V c = Scatter(i, kTileWidth - 20, 24, kBlockHeight - 24) + V{10, 0};
        float r = 3.0f + static_cast<float>(i % 3) * 2.5f;
        p.Stroke(Shape::Circle(c, r), 1.6f, Grey(1.0f, 0.6f));
        p.Fill(Shape::Circle(c + V{-r * 0.35f, -r * 0.35f}, r * 0.25f), Grey(1.0f, 0.7f));
    }
    for (int i = 0; i < 24; ++i) {
        // Index 40 onwards picks other points of the sequence than the bubbles use.
        V c = Scatter(i + 40, kTileWidth - 8, 8, kBlockHeight - 8) + V{4, 0};
        p.Fill(Shape::Circle(c, 1.2f), Grey(1.0f, 0.45f));
    }
}

// The rock face of a left wall; straight where it meets the blocks above and below.
Shape WallFace() {
    // The box overshoots the canvas by 20 at the left, top and bottom, so the outline added later
    // shows only on the shaft side. The bulges span y 44 to 264, which leaves the edge at x 28 at
    // both ends of every wall; move one across an end and stacked walls no longer line up.
    Shape face = Box(-20, -20, 48, kBlockHeight + 40);
    for (auto [y, r] : {std::array{60.0f, 16.0f}, {150.0f, 22.0f}, {250.0f, 14.0f}})
        face = face.Union(Circle(24, y, r));
    return face;
}

void DrawFace(Painter& p, const Shape& face) {
    p.Fill(face.Grow(3), Grey(0.35f));
    p.Fill(face, Paint::Linear({0, 0}, Grey(1.0f), {40, 0}, Grey(0.78f)));
    for (int i = 0; i < 7; ++i) {
        // Spot centres end up at x 2 to 22 with a half-width of 5, so they reach x 27 at most and
        // stay on the face, whose straight edge is at 28.
        V c = Scatter(i + 5, 20, 30, kBlockHeight - 30);
        p.Fill(Ellipse(c.x + 2, c.y, 5, 3.5f), Grey(0.7f));
    }
}

// A rounded, shaded lump in greys.
void Lump(Painter& p, const Shape& shape, float light) {
    p.Fill(shape.Grow(3), Grey(0.35f));
    // The highlight is placed at 30% of the bounds, up and left of the middle, so lumps of any
    // size are lit from the same side.
    engine::Rect b = shape.Bounds();
    p.Fill(shape, Paint::Radial({b.x + b.width * 0.3f, b.y + b.height * 0.3f}, std::max(b.width, b.height),
                                Grey(light), Grey(light * 0.72f)));
    p.InnerShadow(shape, Grey(0.4f, 0.45f), {0, -4}, 5);
}

void WallRocks(Painter& p) {
    Shape face = WallFace();
    Shape rocks = Shape::None();
    for (auto [x, y, rx, ry] : {std::array{46.0f, 86.0f, 30.0f, 22.0f},
                                {58.0f, 118.0f, 22.0f, 16.0f},
                                {40.0f, 214.0f, 26.0f, 30.0f},
                                {64.0f, 236.0f, 18.0f, 14.0f},
                                {44.0f, 300.0f, 20.0f, 14.0f}}) {
        rocks = rocks.Union(Ellipse(x, y, rx, ry));
    }
    p.Fill(rocks.Union(face).Grow(3), Grey(0.35f));
    DrawFace(p, face);
    // These are the same five ellipses as in the union above; a rock changed in one list must be
    // changed in the other. The face is already painted, so the rocks sit in front of it.
    for (auto [x, y, rx, ry] : {std::array{46.0f, 86.0f, 30.0f, 22.0f},
                                {40.0f, 214.0f, 26.0f, 30.0f},
                                {58.0f, 118.0f, 22.0f, 16.0f},
                                {64.0f, 236.0f, 18.0f, 14.0f},
                                {44.0f, 300.0f, 20.0f, 14.0f}}) {
        Lump(p, Ellipse(x, y, rx, ry), 0.95f);
    }
}

void WallWeeds(Painter& p) {
    Shape face = WallFace();
    // Weeds root in the face and lean out into the shaft.
    for (auto [y, length, lean, phase] : {std::array{120.0f, -96.0f, 0.5f, 0.0f},
                                          {210.0f, -110.0f, 0.35f, 1.5f},
                                          {326.0f, -100.0f, 0.45f, 3.0f},
                                          {262.0f, -60.0f, 0.7f, 0.7f}}) {
        V root{30, y};
        // A negative length grows the strand upwards. Turning it about its own root tilts the tip
        // and leaves the root in place on the wall.
        Shape weed = Strand(root, length, 16, 7, 3, phase).Rotated(lean, root);
        p.Fill(weed.Grow(3), Grey(0.35f));
        p.Fill(weed, Paint::Linear(root, Grey(0.8f), root + V{50, length}, Grey(1.0f)));
    }
    // Painted last, so the face overlaps the strands where they start and they seem to grow from
    // behind it.
    DrawFace(p, face);
}

void WallCoral(Painter& p) {
    Shape face = WallFace();
    Shape coral = Shape::None();
    for (auto [y, s] : {std::array{90.0f, 1.0f}, {230.0f, 1.2f}}) {
        V root{28, y};
        // Every branch offset is multiplied by `s`, so the coral keeps its form at both sizes. At
        // y 230 and scale 1.2 the trunk ends at (54.4, 218) and the farthest tip at x 88, before
        // thickness and outline are added. The sprite is 96 wide, so a larger scale would soon be
        // cut off.
        V trunk = root + V{22, -10} * s;
        coral = coral.Union(Shape::Capsule(root, trunk, 6 * s));
        coral = coral.Union(Shape::Capsule(trunk, trunk + V{20, -18} * s, 5 * s));
        coral = coral.Union(Shape::Capsule(trunk, trunk + V{16, 16} * s, 4.5f * s));
        coral = coral.Union(Shape::Capsule(trunk + V{12, -10} * s, trunk + V{12, -34} * s, 4 * s));
        coral = coral.Union(Shape::Capsule(trunk + V{20, -18} * s, trunk + V{28, -26} * s, 4 * s));
    }
    p.Fill(coral.Grow(3), Grey(0.35f));
    p.Fill(coral, Paint::Linear({30, 0}, Grey(0.78f), {90, 0}, Grey(1.0f)));
    DrawFace(p, face);
    for (int i = 0; i < 4; ++i) {
        V c{36.0f + (i % 2) * 10, 150.0f + i * 40};
        Lump(p, Circle(c.x, c.y, 7 + (i % 2) * 3.0f), 1.0f);
    }
}

// Middle decorations: soft white silhouettes (their tint is faint), lit from the top left.
void Silhouette(Painter& p, const Shape& shape) {
    engine::Rect b = shape.Bounds();
    // The gradient runs corner to corner of the shape's own bounds, so each decoration gets the
    // full range from 1.0 to 0.82 whatever its size.
    p.Fill(shape, Paint::Linear({b.x, b.y}, Grey(1.0f), {b.x + b.width, b.y + b.height}, Grey(0.82f)));
}

void DecoSeaweed(Painter& p) {
    Shape weeds = Shape::None();
    for (auto [x, length, sway, phase] : {std::array{44.0f, -230.0f, 40.0f, 0.0f},
                                          {70.0f, -190.0f, 34.0f, 1.7f},
                                          {92.0f, -150.0f, 30.0f, 3.3f},
                                          {58.0f, -110.0f, 24.0f, 4.4f}}) {
        weeds = weeds.Union(Strand({x, 250}, length, sway, 9, 3, phase));
    }
    // The mound hides the strands' feet at y 250 and ends at 258, just inside the 260 pixel
    // sprite.
    Silhouette(p, weeds.Union(Ellipse(66, 250, 46, 8)));
}

void DecoAnchor(Painter& p) {
    // Built around x 80, the middle of the sprite: the crossbar and the two flukes mirror each
    // other, so matching x values add up to 160. The shank starts at y 40, on the ring's lower
    // edge.
    Shape anchor = Shape::Ring({80, 26}, 14, 7)
                       .Union(Capsule(80, 40, 80, 160, 6))
                       .Union(Capsule(52, 62, 108, 62, 5))
                       .Union(Shape::Arc({80, 120}, 50, 0.15f * kPi, 0.85f * kPi, 10))
                       .Union(Poly({{20, 140}, {40, 128}, {26, 118}}).Grow(3))
                       .Union(Poly({{140, 140}, {120, 128}, {134, 118}}).Grow(3));
    Silhouette(p, anchor);
}

void DecoShell(Painter& p) {
    Shape shell = Shape::None();
    for (int i = 0; i < 7; ++i) {
        // Seven ribs fan out from -162 to -18 degrees in steps of 24; y grows downwards, so
        // negative angles point up. The extra quarter turn below aligns each ellipse's long axis
        // with its rib.
        float a = -kPi * 0.9f + kPi * 0.8f * i / 6.0f;
        shell =
            shell.Union(Shape::Ellipse(V{64, 92} + V{std::cos(a), std::sin(a)} * 34, {12, 44}, a + kPi / 2));
    }
    shell = shell.Intersect(Circle(64, 92, 80)).Union(Box(50, 86, 28, 20, 6));
    Silhouette(p, shell);
    for (int i = 1; i < 6; ++i) {
        // Half a step back puts the groove between two ribs: for i = 1 it lies at -150 degrees,
        // between -162 and -138.
        float a = -kPi * 0.9f + kPi * 0.8f * i / 6.0f - kPi * 0.8f / 12;
        V from{64, 92};
        V to = from + V{std::cos(a), std::sin(a)} * 72;
        // The shell is shorter between the ribs than the groove's 72 pixels, so the groove is
        // clipped to it.
        p.Fill(Shape::Capsule(from, to, 1.5f).Intersect(shell), Grey(0.7f));
    }
}

void DecoBubbles(Painter& p) {
    for (auto [x, y, r] : {std::array{64.0f, 160.0f, 22.0f},
                           {40.0f, 108.0f, 14.0f},
                           {84.0f, 86.0f, 12.0f},
                           {56.0f, 52.0f, 9.0f},
                           {76.0f, 24.0f, 7.0f},
                           {100.0f, 130.0f, 8.0f}}) {
        // The minimum of 3 keeps small rings visible; only the bubble of radius 22 gets a thicker
        // one, 4.4.
        p.Fill(Shape::Ring({x, y}, r, std::max(3.0f, r * 0.2f)), Grey(1.0f));
        p.Fill(Ellipse(x - r * 0.35f, y - r * 0.4f, r * 0.3f, r * 0.18f, -0.6f), Grey(1.0f));
    }
}

void DecoArch(Painter& p) {
    // The order matters: the cut at y 160 gives the legs flat ends, and the feet are added
    // afterwards so their lower edge, at y 162, survives it.
    Shape arch = Ellipse(128, 150, 120, 130)
                     .Subtract(Ellipse(128, 160, 70, 86))
                     .Intersect(Box(0, 0, 256, 160))
                     .Union(Ellipse(40, 152, 36, 10))
                     .Union(Ellipse(214, 152, 36, 10));
    Silhouette(p, arch);
    for (auto [x, y, r] : {std::array{40.0f, 90.0f, 6.0f}, {210.0f, 70.0f, 5.0f}, {110.0f, 36.0f, 7.0f}}) {
        p.Fill(Circle(x, y, r), Grey(0.72f));
    }
}

}  // namespace

void AddShaftArt(std::vector<ArtPiece>& pieces) {
    namespace s = sprites;
    // The draw functions use literal pixel positions, so a size changed here needs the matching
    // function changed too. Wall pivots sit on the left edge, which lets a wall be placed by the
    // side of the shaft.
    pieces.push_back({s::kBlockTile, kTileWidth, kBlockHeight, BlockTile});
    pieces.push_back({s::kWallRocks, kWallWidth, kBlockHeight, WallRocks, {0.0f, 0.5f}});
    pieces.push_back({s::kWallWeeds, kWallWidth, kBlockHeight, WallWeeds, {0.0f, 0.5f}});
    pieces.push_back({s::kWallCoral, kWallWidth, kBlockHeight, WallCoral, {0.0f, 0.5f}});
    pieces.push_back({s::kDecoSeaweed, 136, 260, DecoSeaweed, {0.5f, 1.0f}});
    pieces.push_back({s::kDecoAnchor, 160, 176, DecoAnchor});
    pieces.push_back({s::kDecoShell, 128, 112, DecoShell});
    pieces.push_back({s::kDecoBubbles, 128, 192, DecoBubbles});
    pieces.push_back({s::kDecoArch, 256, 164, DecoArch, {0.5f, 1.0f}});
}

}  // namespace content
