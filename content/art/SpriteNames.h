#pragma once

#include <array>
#include <string_view>
#include <vector>

// Names of every sprite in the atlas that content::BuildSpriteAtlas() draws. World sprites use 100
// pixels per unit unless noted; pivots are centred unless noted. "Tint" marks greyscale art meant to
// be coloured by the renderer's colour.
namespace content::sprites {

// Toys: 160 x 160 pixels at 125 per unit (1.28 units), drawn facing left (flip for the other way).
// Index = the toy kind's id; each kind has a common, a good (golden) and a bad (grumpy) look.
inline constexpr int kToyKindCount = 14;
inline constexpr std::array<std::string_view, kToyKindCount> kToys = {
    "toy_00",  // clownfish
    "toy_01",  // pufferfish
    "toy_02",  // octopus
    "toy_03",  // crab
    "toy_04",  // jellyfish
    "toy_05",  // turtle
    "toy_06",  // whale
    "toy_07",  // starfish
    "toy_08",  // narwhal
    "toy_09",  // axolotl
    "toy_10",  // shark
    "toy_11",  // rubber duck
    "toy_12",  // penguin
    "toy_13",  // sea snail
};
inline constexpr std::array<std::string_view, kToyKindCount> kToysGood = {
    "toy_00_good", "toy_01_good", "toy_02_good", "toy_03_good", "toy_04_good", "toy_05_good", "toy_06_good",
    "toy_07_good", "toy_08_good", "toy_09_good", "toy_10_good", "toy_11_good", "toy_12_good", "toy_13_good",
};
inline constexpr std::array<std::string_view, kToyKindCount> kToysBad = {
    "toy_00_bad", "toy_01_bad", "toy_02_bad", "toy_03_bad", "toy_04_bad", "toy_05_bad", "toy_06_bad",
    "toy_07_bad", "toy_08_bad", "toy_09_bad", "toy_10_bad", "toy_11_bad", "toy_12_bad", "toy_13_bad",
};

// Claw. The three parts of a skin share one frame: the centre's pivot is its top middle, where the
// line meets it; the left and right prongs pivot at their hinge, at the top of the sprite.
inline constexpr std::string_view kClawLeft = "claw_left";               // left prong, steel
inline constexpr std::string_view kClawRight = "claw_right";             // right prong, steel
inline constexpr std::string_view kClawCenter = "claw_center";           // hub under the line, steel
inline constexpr std::string_view kClawLeftGold = "claw_left_gold";      // left prong, golden skin
inline constexpr std::string_view kClawRightGold = "claw_right_gold";    // right prong, golden skin
inline constexpr std::string_view kClawCenterGold = "claw_center_gold";  // hub, golden skin
inline constexpr std::string_view kClawEmblem = "claw_emblem";           // fish badge on the hub
inline constexpr std::string_view kClawEmblemGold = "claw_emblem_gold";  // golden fish badge
// Alarm bulb on top of the hub, pivot bottom centre.
inline constexpr std::string_view kClawBulb = "claw_bulb";
inline constexpr std::string_view kClawBulbGlow = "claw_bulb_glow";  // blinking glow behind the bulb
inline constexpr std::string_view kClawLine = "claw_line";           // rope, 16 x 64, repeats vertically
// Carriage at the top of the line, pivot at its pulley.
inline constexpr std::string_view kClawHolder = "claw_holder";

// Shaft. Tint all of these with the depth colour.
// Background tile, 256 x 342 (one block high), repeats vertically.
inline constexpr std::string_view kBlockTile = "block_tile";
// Side wall, 96 x 342, drawn for the left side (flip it for the right), pivot left middle.
inline constexpr std::string_view kWallRocks = "wall_rocks";
inline constexpr std::string_view kWallWeeds = "wall_weeds";      // the same with weeds
inline constexpr std::string_view kWallCoral = "wall_coral";      // the same with coral
inline constexpr std::string_view kDecoSeaweed = "deco_seaweed";  // middle decoration, pivot bottom centre
inline constexpr std::string_view kDecoAnchor = "deco_anchor";    // middle decoration
inline constexpr std::string_view kDecoShell = "deco_shell";      // middle decoration
inline constexpr std::string_view kDecoBubbles = "deco_bubbles";  // middle decoration
inline constexpr std::string_view kDecoArch = "deco_arch";        // middle decoration, pivot bottom centre

// Machine frame.
// 9-slice bar over the shaft, pivot top centre.
inline constexpr std::string_view kMachineTopBar = "machine_top_bar";
inline constexpr std::string_view kMachineSide = "machine_side";           // 9-slice side pillar
inline constexpr std::string_view kMachineLightOff = "machine_light_off";  // chase light, dark
inline constexpr std::string_view kMachineLightOn = "machine_light_on";    // chase light, lit
inline constexpr std::string_view kMachineTopGlow = "machine_top_glow";    // flash of the top lights

// Items and rewards.
inline constexpr std::string_view kCoin = "coin";             // gold coin
inline constexpr std::string_view kGift = "gift";             // wrapped present
inline constexpr std::string_view kTrophy = "trophy";         // golden cup
inline constexpr std::string_view kStar = "star";             // filled gold star
inline constexpr std::string_view kStarEmpty = "star_empty";  // empty star slot

// Icons, 128 x 128: white glyphs with a navy outline and a soft shadow, readable on any background.
inline constexpr std::string_view kIconSettings = "icon_settings";           // gear
inline constexpr std::string_view kIconSoundOn = "icon_sound_on";            // speaker with waves
inline constexpr std::string_view kIconSoundOff = "icon_sound_off";          // speaker crossed out
inline constexpr std::string_view kIconVibrationOn = "icon_vibration_on";    // phone shaking
inline constexpr std::string_view kIconVibrationOff = "icon_vibration_off";  // phone crossed out
inline constexpr std::string_view kIconMusicOn = "icon_music_on";            // note
inline constexpr std::string_view kIconMusicOff = "icon_music_off";          // note crossed out
inline constexpr std::string_view kIconClose = "icon_close";                 // cross in a red disc
inline constexpr std::string_view kIconVideo = "icon_video";                 // play triangle on a screen
inline constexpr std::string_view kIconCheck = "icon_check";                 // tick in a green disc
inline constexpr std::string_view kIconFollow = "icon_follow";               // heart: the follow-us toggle
inline constexpr std::string_view kIconInstagram = "icon_instagram";         // camera in a pink-violet tile
inline constexpr std::string_view kIconFacebook = "icon_facebook";           // f in a blue disc

// Panels and buttons, 9-slice with their borders recorded; a soft shadow sits inside the border.
inline constexpr std::string_view kPanel = "panel";                   // cream card
inline constexpr std::string_view kPanelDark = "panel_dark";          // deep blue glass card
inline constexpr std::string_view kPanelSelected = "panel_selected";  // deep amber card, gold rim: today's
inline constexpr std::string_view kButtonGreen = "button_green";      // main call to action
inline constexpr std::string_view kButtonOrange = "button_orange";    // rewards and upgrades
inline constexpr std::string_view kButtonBlue = "button_blue";        // secondary
inline constexpr std::string_view kButtonGrey = "button_grey";        // disabled
inline constexpr std::string_view kPromoFrame = "promo_frame";        // promotion tile, gold rim
inline constexpr std::string_view kButtonRound = "button_round";      // round icon button, tint
inline constexpr std::string_view kRingTrack = "ring_track";          // progress ring background
inline constexpr std::string_view kRingFill = "ring_fill";  // progress ring, white for radial fill and tint
inline constexpr std::string_view kBarTrack = "bar_track";  // 9-slice progress bar background
inline constexpr std::string_view kBarFill = "bar_fill";    // 9-slice progress bar fill, white for tint
inline constexpr std::string_view kShine = "shine";         // soft rays behind a new reward
// The finish screen's roulette: a half-disc gauge of seven coloured bands (x2 x3 x4 x5 x4 x3 x2, from
// 90 degrees left of straight up to 90 right, 30 25 25 20 25 25 30 degrees wide) whose centre is the
// middle of its bottom edge, and the needle that swings over it, pivot at its bottom end.
inline constexpr std::string_view kRouletteDial = "roulette_dial";
inline constexpr std::string_view kRouletteArrow = "roulette_arrow";
// Burst badges of the descending multiplier, one colour per value; the number is a label on top.
inline constexpr std::string_view kBadgeX5 = "badge_x5";
inline constexpr std::string_view kBadgeX4 = "badge_x4";
inline constexpr std::string_view kBadgeX3 = "badge_x3";
inline constexpr std::string_view kBadgeX2 = "badge_x2";
// The gift's reward wheel: a half-disc of four bands (from 90 degrees left of straight up to 90 right,
// 45 degrees each, cool to warm) whose centre is the middle of its bottom edge; the roulette's needle
// swings over it. The glow is the soft gold halo behind the gift while the claw is golden.
inline constexpr std::string_view kRewardWheelDial = "reward_wheel_dial";
inline constexpr std::string_view kGiftGlow = "gift_glow";

// The sky behind the machine, one per phase of the day (512 x 256, drawn for tinting), and its actors.
inline constexpr std::string_view kSkyDawn = "sky_dawn";
inline constexpr std::string_view kSkyDay = "sky_day";
inline constexpr std::string_view kSkyDusk = "sky_dusk";
inline constexpr std::string_view kSkyNight = "sky_night";
inline constexpr std::string_view kSun = "sun";    // rayed sun, turns about its centre
inline constexpr std::string_view kMoon = "moon";  // crescent moon

// Effects and generic pieces.
inline constexpr std::string_view kConfettiSquare = "confetti_square";      // white, tint per particle
inline constexpr std::string_view kConfettiCircle = "confetti_circle";      // white, tint per particle
inline constexpr std::string_view kConfettiStrip = "confetti_strip";        // white curl, tint per particle
inline constexpr std::string_view kConfettiTriangle = "confetti_triangle";  // white, tint per particle
inline constexpr std::string_view kParticleCoin = "particle_coin";          // small coin for bursts
inline constexpr std::string_view kParticleSparkle = "particle_sparkle";    // four-pointed twinkle
inline constexpr std::string_view kParticleBubble = "particle_bubble";      // rising bubble
inline constexpr std::string_view kWhite = "white";                         // 8 x 8 white square
inline constexpr std::string_view kSoftBlob = "soft_blob";                  // 64 x 64 round white falloff

// Every name above, toys first.
inline std::vector<std::string_view> AllSpriteNames() {
    std::vector<std::string_view> names;
    for (const auto& list : {kToys, kToysGood, kToysBad}) names.insert(names.end(), list.begin(), list.end());
    names.insert(names.end(), {kClawLeft,
                               kClawRight,
                               kClawCenter,
                               kClawLeftGold,
                               kClawRightGold,
                               kClawCenterGold,
                               kClawEmblem,
                               kClawEmblemGold,
                               kClawBulb,
                               kClawBulbGlow,
                               kClawLine,
                               kClawHolder,
                               kBlockTile,
                               kWallRocks,
                               kWallWeeds,
                               kWallCoral,
                               kDecoSeaweed,
                               kDecoAnchor,
                               kDecoShell,
                               kDecoBubbles,
                               kDecoArch,
                               kMachineTopBar,
                               kMachineSide,
                               kMachineLightOff,
                               kMachineLightOn,
                               kMachineTopGlow,
                               kCoin,
                               kGift,
                               kTrophy,
                               kStar,
                               kStarEmpty,
                               kIconSettings,
                               kIconSoundOn,
                               kIconSoundOff,
                               kIconVibrationOn,
                               kIconVibrationOff,
                               kIconMusicOn,
                               kIconMusicOff,
                               kIconClose,
                               kIconVideo,
                               kIconCheck,
                               kIconFollow,
                               kIconInstagram,
                               kIconFacebook,
                               kPanel,
                               kPanelDark,
                               kButtonGreen,
                               kButtonOrange,
                               kButtonBlue,
                               kButtonGrey,
                               kButtonRound,
                               kRingTrack,
                               kRingFill,
                               kBarTrack,
                               kBarFill,
                               kShine,
                               kRouletteDial,
                               kRouletteArrow,
                               kBadgeX5,
                               kBadgeX4,
                               kBadgeX3,
                               kBadgeX2,
                               kConfettiSquare,
                               kConfettiCircle,
                               kConfettiStrip,
                               kConfettiTriangle,
                               kParticleCoin,
                               kParticleSparkle,
                               kParticleBubble,
                               kWhite,
                               kSoftBlob,
                               kPromoFrame,
                               kRewardWheelDial,
                               kGiftGlow,
                               kSkyDawn,
                               kSkyDay,
                               kSkyDusk,
                               kSkyNight,
                               kSun,
                               kMoon,
                               kPanelSelected});
    return names;
}

}  // namespace content::sprites
