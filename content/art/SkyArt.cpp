/*
 * Paints four skies from one routine, plus the sun and the moon. Each sky is a SkyLook, a small
 * set of colours and a star flag, which AddSkyArt binds into the draw function it appends. Sky
 * then layers back to front: gradient, stars, clouds, hills. The layout is the same in all four,
 * so only the look sets them apart.
 */
#include "content/art/SkyArt.h"

#include "content/art/ArtKit.h"
#include "content/art/Palette.h"
#include "content/art/SpriteNames.h"

namespace content {
namespace {

using namespace kit;
namespace pal = palette;

constexpr int kSkyWidth = 512;
constexpr int kSkyHeight = 256;

struct SkyLook {
    Color top;
    Color horizon;
    Color cloud;
    bool stars;
};

void Cloud(Painter& p, float x, float y, float size, Color colour) {
    // Joined into one shape before filling, because the cloud colours are translucent and separate
    // fills would show darker or denser overlaps.
    Shape puff = Ellipse(x, y, 46 * size, 18 * size)
                     .Union(Circle(x - 18 * size, y - 10 * size, 20 * size))
                     .Union(Circle(x + 12 * size, y - 16 * size, 26 * size));
    p.Fill(puff, colour);
    p.Fill(Ellipse(x, y + 8 * size, 40 * size, 8 * size),
           pal::WithAlpha(pal::Darker(colour, 0.15f), colour.a * 0.5f));
}

void Sky(Painter& p, const SkyLook& look) {
    p.Fill(Box(0, 0, kSkyWidth, kSkyHeight), Vertical(0, look.top, kSkyHeight, look.horizon));
    if (look.stars) {
        const V stars[] = {{40, 30},  {120, 70}, {200, 24}, {300, 60},
                           {380, 36}, {470, 80}, {80, 120}, {430, 140}};
        for (V star : stars) p.Fill(Twinkle(star, 7), pal::WithAlpha(pal::kWhite, 0.85f));
    }
    Cloud(p, 110, 150, 1.1f, look.cloud);
    Cloud(p, 360, 110, 0.9f, look.cloud);
    Cloud(p, 470, 190, 0.7f, look.cloud);
    // Far hills at the foot of the sky, just above the water line.
    p.Fill(Ellipse(120, 270, 200, 50).Union(Ellipse(400, 280, 220, 60)),
           pal::WithAlpha(pal::Darker(look.horizon, 0.35f), 0.8f));
}

void Sun(Painter& p) {
    const V c{64, 64};
    for (int i = 0; i < 12; ++i) {
        const float angle = 2 * kPi * static_cast<float>(i) / 12.0f;
        const V dir{std::cos(angle), std::sin(angle)};
        // Rays stop 58 pixels from the centre, inside the 64 available, so they keep clear of the
        // edge at every angle.
        p.Fill(Capsule(c.x + dir.x * 40, c.y + dir.y * 40, c.x + dir.x * 58, c.y + dir.y * 58, 5),
               pal::kYellow);
    }
    p.Fill(Circle(c.x, c.y, 36), pal::kGoldDeep);
    p.Fill(Circle(c.x, c.y, 33), Paint::Radial({56, 54}, 40, pal::kGoldLight, pal::kGold));
    p.Fill(Ellipse(52, 50, 9, 5, -0.6f), pal::WithAlpha(pal::kWhite, 0.7f));
}

void Moon(Painter& p) {
    // The second circle bites out the upper right and leaves a crescent on the lower left. The two
    // craters below lie wholly on what remains; moving the bite means checking them again.
    Shape crescent = Circle(64, 64, 44).Subtract(Circle(86, 50, 38));
    p.Shadow(crescent, pal::Hex(0xFFF7D6, 0.6f), {0, 0}, 10);
    p.Fill(crescent.Grow(3), pal::Hex(0xB9A96A));
    p.Fill(crescent, Paint::Radial({46, 60}, 50, pal::kCream, pal::Hex(0xF0DE9A)));
    p.Fill(Circle(40, 78, 5).Union(Circle(52, 96, 3)), pal::Hex(0xD8C57C, 0.8f));
}

}  // namespace

void AddSkyArt(std::vector<ArtPiece>& pieces) {
    namespace s = sprites;
    const std::pair<std::string_view, SkyLook> skies[] = {
        {s::kSkyDawn, {pal::Hex(0x7A8CE0), pal::Hex(0xFFB08A), pal::Hex(0xFFE0D0, 0.9f), false}},
        {s::kSkyDay, {pal::Hex(0x4FB6EC), pal::kSky, pal::Hex(0xFFFFFF, 0.95f), false}},
        {s::kSkyDusk, {pal::Hex(0x5B3F8C), pal::Hex(0xFF8A5C), pal::Hex(0xFFC0A0, 0.85f), false}},
        {s::kSkyNight, {pal::Hex(0x0B1533), pal::Hex(0x27407A), pal::Hex(0x6A7FB5, 0.5f), true}},
    };
    for (const auto& [name, look] : skies) {
        // The look is captured by copy because `skies` is a local array and the draw function
        // outlives this call.
        pieces.push_back({name, kSkyWidth, kSkyHeight, [look](Painter& p) { Sky(p, look); }});
    }
    pieces.push_back({s::kSun, 128, 128, Sun});
    pieces.push_back({s::kMoon, 128, 128, Moon});
}

}  // namespace content
