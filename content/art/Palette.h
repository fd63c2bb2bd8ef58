#pragma once

#include "engine/runtime/Math.h"

// The shared colours of the procedural art: bright toys against deep blue and teal water.
namespace content::palette {

constexpr engine::Color Hex(unsigned rgb, float alpha = 1.0f) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
            static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
}

constexpr engine::Color WithAlpha(engine::Color c, float alpha) {
    return {c.r, c.g, c.b, alpha};
}
// `c` moved towards `to` by `t` (0..1), alpha included.
constexpr engine::Color Mix(engine::Color c, engine::Color to, float t) {
    return engine::Color::Lerp(c, to, t);
}
constexpr engine::Color Lighter(engine::Color c, float t) {
    return Mix(c, WithAlpha(Hex(0xFFFFFF), c.a), t);
}
constexpr engine::Color Darker(engine::Color c, float t) {
    return Mix(c, WithAlpha(Hex(0x0B1430), c.a), t);
}

// Outlines and faces: a deep navy reads softer than black.
inline constexpr engine::Color kInk = Hex(0x1B2340);
inline constexpr engine::Color kWhite = Hex(0xFFFFFF);
inline constexpr engine::Color kShadow = Hex(0x06122B, 0.45f);
inline constexpr engine::Color kBlush = Hex(0xFF7A9C, 0.55f);
inline constexpr engine::Color kMouth = Hex(0xC2334D);
inline constexpr engine::Color kTongue = Hex(0xFF8FA3);

// Depth and machine colours.
inline constexpr engine::Color kDeepNavy = Hex(0x0C1D42);
inline constexpr engine::Color kNavy = Hex(0x15305F);
inline constexpr engine::Color kTeal = Hex(0x138A9E);
inline constexpr engine::Color kAqua = Hex(0x4ED6E0);
inline constexpr engine::Color kSky = Hex(0x76D1E7);

// Toy brights.
inline constexpr engine::Color kCoral = Hex(0xFF6B6B);
inline constexpr engine::Color kOrange = Hex(0xFF9B2F);
inline constexpr engine::Color kYellow = Hex(0xFFD93D);
inline constexpr engine::Color kLime = Hex(0x9BE15D);
inline constexpr engine::Color kGreen = Hex(0x4CC38A);
inline constexpr engine::Color kBlue = Hex(0x4D96FF);
inline constexpr engine::Color kPink = Hex(0xFF8FC0);
inline constexpr engine::Color kLilac = Hex(0xB79CFF);
inline constexpr engine::Color kRed = Hex(0xF2545B);
inline constexpr engine::Color kCream = Hex(0xFFF4DC);
inline constexpr engine::Color kSteel = Hex(0xC9D6E8);

// Gold for the golden claw, coins, good toys and rewards.
inline constexpr engine::Color kGold = Hex(0xFFC531);
inline constexpr engine::Color kGoldDeep = Hex(0xE08A00);
inline constexpr engine::Color kGoldLight = Hex(0xFFF1A8);

// Bad toys: dark purple bodies with sickly green accents.
inline constexpr engine::Color kGloomPurple = Hex(0x4A2A6B);
inline constexpr engine::Color kGloomGreen = Hex(0x6FA52B);
inline constexpr engine::Color kGloomInk = Hex(0x1A0F26);

}  // namespace content::palette
