/*
 * Turns one toy drawing into three looks by switching on the stored ToyLook wherever a colour,
 * outline, face or ornament is chosen. The colour methods only compute; the others paint straight
 * onto the given Painter, so their call order is the layer order. Backdrop has to come first
 * because it fills the whole silhouette, and Extras belongs last because the crown lies on top.
 * Face delegates to Eyes and Mouth, and Backdrop to Spikes. The object keeps no state besides the
 * look, so one instance can serve any number of parts.
 */
#include "content/art/ToyStyle.h"

#include "content/art/ArtKit.h"
#include "content/art/Palette.h"

#include <array>
#include <cmath>

namespace content {

using namespace kit;
namespace pal = palette;

// Callers that need a shade of a body colour should apply Darker or Lighter to the result; passing
// the result in again would mix in the look's tint a second time.
Color ToyStyle::Body(Color base) const {
    switch (_look) {
        case ToyLook::Common:
            return base;
        case ToyLook::Good:
            return pal::Mix(base, pal::kGold, 0.12f);
        case ToyLook::Bad:
            return pal::Mix(pal::Darker(base, 0.25f), pal::kGloomPurple, 0.62f);
    }
    // Reached only by a value outside the three enumerators, which is then treated like the common
    // look.
    return base;
}

// Accents mix in different colours than Body does, a paler gold or a green instead of purple, so
// markings stay distinct from the body in the good and bad looks.
Color ToyStyle::Accent(Color base) const {
    switch (_look) {
        case ToyLook::Common:
            return base;
        case ToyLook::Good:
            return pal::Mix(base, pal::kGoldLight, 0.3f);
        case ToyLook::Bad:
            return pal::Mix(base, pal::kGloomGreen, 0.7f);
    }
    return base;
}

Color ToyStyle::Ink() const {
    switch (_look) {
        case ToyLook::Common:
            return pal::kInk;
        case ToyLook::Good:
            return pal::Darker(pal::kGoldDeep, 0.35f);
        case ToyLook::Bad:
            return pal::kGloomInk;
    }
    return pal::kInk;
}

// Paints from the outside in: aura, spikes, then the silhouette grown by 4 or 5 in ink. The parts
// painted later cover all but the rim, which becomes the outline. That is why the silhouette must
// include each part that should be outlined.
void ToyStyle::Backdrop(Painter& p, const Shape& silhouette, V centre) const {
    if (_look == ToyLook::Good) {
        // Both shadows have no offset, so they spread evenly as a glow: a wide one first, then a
        // tighter, paler one over it.
        p.Shadow(silhouette, pal::WithAlpha(pal::kGold, 0.95f), {}, 14);
        p.Shadow(silhouette, pal::WithAlpha(pal::kGoldLight, 0.8f), {}, 5);
    }
    if (_look == ToyLook::Bad) {
        p.Shadow(silhouette, pal::WithAlpha(pal::Hex(0x7A2E9E), 0.85f), {}, 12);
        Spikes(p, silhouette, centre);
    }
    p.Fill(silhouette.Grow(_look == ToyLook::Good ? 5.0f : 4.0f), Ink());
}

// The centre must lie inside the silhouette. Otherwise the march below ends at once with t at 0
// and the spikes grow from the centre itself.
void ToyStyle::Spikes(Painter& p, const Shape& silhouette, V centre) const {
    constexpr int kCount = 11;
    Shape spikes = Shape::None();
    for (int i = 0; i < kCount; ++i) {
        // The half step places the first and last spikes symmetrically about straight up, about 16
        // degrees to either side. With eleven spikes, the sixth then points straight down.
        float angle = -kPi / 2 + 2 * kPi * (i + 0.5f) / kCount;
        V dir{std::cos(angle), std::sin(angle)};
        // March out from the centre to the outline along this direction, in steps as long as the
        // distance to the outline allows.
        float t = 0.0f;
        // Distance is negative inside the shape, and its size is how far one can go without
        // crossing the outline. From the centre of a circle of radius 48 a single step arrives.
        // The minimum step of 0.5 keeps the march from stalling close to the edge, and the limit
        // of 90 ends it in any case.
        for (float d = silhouette.Distance(centre); d < 0.0f && t < 90.0f;
             d = silhouette.Distance(centre + dir * t)) {
            t += std::max(-d, 0.5f);
        }
        // The root starts 5 inside the outline, where Backdrop's later fill hides it, so a full
        // spike of 17 shows about 12.
        V base = centre + dir * (t - 5.0f);
        V side{-dir.y, dir.x};
        // Shorter where the canvas edge is near, so no tip is cut off.
        float length = 17.0f;
        // The margin of 6 leaves room for the 1.5 and 3.5 by which the spikes are grown below. The
        // length shrinks from 17 in steps of 1 and stops at 7, even if the tip is still outside
        // the margin.
        auto inside = [&](V at) {
            return at.x > 6 && at.y > 6 && at.x < p.Width() - 6 && at.y < p.Height() - 6;
        };
        while (length > 7.0f && !inside(base + dir * length)) length -= 1.0f;
        spikes = spikes.Union(
            Shape::Polygon({base + side * 7.0f, base + dir * length, base - side * 7.0f}).Grow(1.5f));
    }
    // All spikes are merged first, so the ink surrounds the group and does not cut through spikes
    // that overlap.
    p.Fill(spikes.Grow(3.5f), pal::kGloomInk);
    p.Fill(spikes, Paint::Radial(centre, 75, pal::Hex(0x9B6BC9), pal::Hex(0x3E2257)));
}

// The gradient and shade are sized from the bounds of the whole shape, so a union of separate
// pieces, such as a pair of claws, shares one light instead of being lit piece by piece.
void ToyStyle::Glossy(Painter& p, const Shape& part, Color base) const {
    engine::Rect b = part.Bounds();
    V topLeft{b.x + b.width * 0.3f, b.y + b.height * 0.2f};
    float reach = std::max(b.width, b.height) * 0.9f;
    p.Fill(part, Paint::Radial(topLeft, reach, pal::Lighter(base, 0.32f), base));
    float size = std::min(b.width, b.height);
    // Small parts read as round from the gradient alone.
    if (size < 40.0f) return;
    // The shift and blur scale with the shorter side: at 80 they are (3.2, -9.6) and 11.2. The
    // upward shift leaves the shade along the bottom edge.
    p.InnerShadow(part, pal::WithAlpha(pal::Darker(base, 0.45f), 0.55f), {size * 0.04f, -size * 0.12f},
                  size * 0.14f);
}

void ToyStyle::Line(Painter& p, const Shape& part, float width) const {
    p.Stroke(part, width, pal::WithAlpha(Ink(), 0.85f));
}

void ToyStyle::Sheen(Painter& p, V centre, V radii, float angle) const {
    float alpha = _look == ToyLook::Bad ? 0.25f : 0.55f;
    // The gradient reaches as far as the longer radius, so the highlight fades to half its alpha
    // only at the ends of the long axis.
    p.Fill(Shape::Ellipse(centre, radii, angle),
           Paint::Radial(centre, std::max(radii.x, radii.y), pal::WithAlpha(pal::kWhite, alpha),
                         pal::WithAlpha(pal::kWhite, alpha * 0.5f)));
}

// The bad look never blushes, whatever parts asks for. All offsets grow with scale: at 0.85 the
// eyes sit about 11 to each side and the mouth 7.65 below the centre.
void ToyStyle::Face(Painter& p, V centre, float scale, FaceParts parts) const {
    if (parts.blush && _look != ToyLook::Bad) {
        for (float side : {-1.0f, 1.0f}) {
            p.Fill(Ellipse(centre.x + side * 21 * scale, centre.y + 8 * scale, 6 * scale, 3.6f * scale),
                   pal::kBlush);
        }
    }
    Eyes(p, centre, scale);
    if (parts.mouth) Mouth(p, centre + V{0, 9 * scale}, scale);
}

void ToyStyle::Eyes(Painter& p, V centre, float scale) const {
    for (float side : {-1.0f, 1.0f}) {
        V eye = centre + V{side * 13 * scale, 0};
        switch (_look) {
            case ToyLook::Common:
                p.Fill(Shape::Ellipse(eye, V{5.5f, 7.0f} * scale), pal::kInk);
                // The glints are not multiplied by side, so both eyes reflect light from the same
                // direction. The scowl and brow further down are mirrored.
                p.Fill(Shape::Circle(eye + V{-1.8f, -2.6f} * scale, 2.3f * scale), pal::kWhite);
                p.Fill(Shape::Circle(eye + V{1.6f, 2.4f} * scale, 1.0f * scale), pal::kWhite);
                break;
            case ToyLook::Good:
                p.Fill(Shape::Ellipse(eye, V{6.5f, 8.0f} * scale), pal::kInk);
                p.Fill(Twinkle(eye + V{-1.5f, -2.5f} * scale, 4.2f * scale), pal::kWhite);
                p.Fill(Shape::Circle(eye + V{2.2f, 3.0f} * scale, 1.3f * scale), pal::kGoldLight);
                break;
            case ToyLook::Bad: {
                Shape white = Shape::Ellipse(eye, V{6.2f, 5.6f} * scale);
                // The brow cuts the top of the eye into a scowl.
                Shape lid =
                    Shape::Polygon({eye + V{-side * 9, -10} * scale, eye + V{side * 9, -10} * scale,
                                    eye + V{side * 9, -4.5f} * scale, eye + V{-side * 9, 1.5f} * scale});
                // The lid reaches lower at the inner corner, 1.5 below the eye's centre against
                // 4.5 above it at the outer one, so the eyes slant towards each other.
                Shape scowl = white.Subtract(lid);
                p.Fill(scowl.Grow(1.6f * scale), pal::kGloomInk);
                p.Fill(scowl, pal::Hex(0xE8F5A0));
                // Clipped to the scowl so that the pupil does not show above the lid.
                p.Fill(Shape::Circle(eye + V{-side * 1.2f, 1.6f} * scale, 2.6f * scale).Intersect(scowl),
                       pal::kGloomInk);
                // The brow runs along the cut and covers its hard edge.
                p.Fill(Shape::Capsule(eye + V{-side * 8, -0.5f} * scale, eye + V{side * 8, -6.5f} * scale,
                                      2.1f * scale),
                       pal::kGloomInk);
                break;
            }
        }
    }
}

// With y growing downwards, angles between 0 and kPi trace the lower side of a circle, a smile,
// and those between kPi and 2 * kPi the upper side, a frown.
void ToyStyle::Mouth(Painter& p, V centre, float scale) const {
    switch (_look) {
        case ToyLook::Common:
            p.Fill(
                Shape::Arc(centre + V{0, -3.5f * scale}, 6 * scale, 0.15f * kPi, 0.85f * kPi, 2.8f * scale),
                pal::kInk);
            break;
        case ToyLook::Good: {
            // The box starts at the ellipse's centre line and keeps only the lower half, an open
            // mouth with a flat top. The tongue is clipped to the same shape.
            Shape open = Shape::Ellipse(centre + V{0, -1 * scale}, V{8, 7.5f} * scale)
                             .Intersect(Shape::RoundRect(
                                 {centre.x - 10 * scale, centre.y - 1 * scale, 20 * scale, 12 * scale}, 0));
            p.Fill(open.Grow(1.2f * scale), pal::kInk);
            p.Fill(open, pal::kMouth);
            p.Fill(Shape::Circle(centre + V{0, 6.5f * scale}, 4 * scale).Intersect(open), pal::kTongue);
            break;
        }
        case ToyLook::Bad: {
            V c = centre + V{0, 6.5f * scale};
            p.Fill(Shape::Arc(c, 7 * scale, 1.2f * kPi, 1.8f * kPi, 3 * scale), pal::kGloomInk);
            // This offset has a length of about 6.95, so the fang hangs from the frown's arc of
            // radius 7.
            V fang = c + V{3.5f * scale, -6.0f * scale};
            p.Fill(Shape::Polygon({fang + V{-2.2f, 0} * scale, fang + V{2.2f, -0.6f} * scale,
                                   fang + V{0.3f, 4.5f} * scale}),
                   pal::kWhite);
            break;
        }
    }
}

void ToyStyle::Extras(Painter& p, V crownAt, float crownTilt) const {
    if (_look != ToyLook::Good) return;
    V c = crownAt;
    Shape crown = Shape::Polygon({c + V{-15, 2}, c + V{15, 2}, c + V{17, -14}, c + V{8, -5}, c + V{0, -19},
                                  c + V{-8, -5}, c + V{-17, -14}})
                      .Grow(1.0f)
                      .Rotated(crownTilt, c);
    p.Fill(crown.Grow(3.0f), Ink());
    p.Fill(crown, Paint::Linear(c + V{0, -18}, pal::kGoldLight, c + V{0, 3}, pal::kGoldDeep));
    for (V tip : {V{-17, -14}, V{0, -19}, V{17, -14}}) {
        // The balls are not part of the crown's shape, so each tip is rotated by hand with the
        // same tilt. The offsets must match the polygon's three points. At a tilt of -0.2 the
        // middle tip (0, -19) lands at about (-3.8, -18.6).
        V at = c + V{tip.x * std::cos(crownTilt) - tip.y * std::sin(crownTilt),
                     tip.x * std::sin(crownTilt) + tip.y * std::cos(crownTilt)};
        p.Fill(Shape::Circle(at, 3.2f), pal::kWhite);
    }
    p.Fill(Shape::Circle(c + V{std::sin(-crownTilt) * 6, -5}, 3.0f), pal::kRed);
    // The sparkles have fixed canvas positions and do not follow the crown, so they suit only the
    // 160 x 160 toy canvas.
    for (auto [x, y, r] : {std::array{136.0f, 30.0f, 11.0f},
                           {24.0f, 50.0f, 8.0f},
                           {140.0f, 118.0f, 7.0f},
                           {30.0f, 128.0f, 5.0f}}) {
        p.Shadow(Twinkle({x, y}, r), pal::WithAlpha(pal::kGold, 0.9f), {}, 4);
        p.Fill(Twinkle({x, y}, r), pal::kWhite);
    }
}

}  // namespace content
