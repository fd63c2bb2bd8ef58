#pragma once

#include <cstdint>

namespace app {

// How the built-in player plays one visit, when it plays as a simulated player rather than for a count
// of sessions. Chances are 0 to 1, rolled on the player's own generator, so its choices never draw from
// the game's shared one.
struct AutoplayHabits {
    double playSeconds = 300.0;    // unscaled seconds of play; the drop under way is finished, then it quits
    double watchRate = 0.0;        // chance a video offer is taken (multiplied claims, revive, free upgrades)
    bool saveForUpgrades = false;  // false: buys the cheapest upgrade it can; true: saves for the next in turn
    double giftRate = 0.0;         // chance the gift is opened when offered
    double dailyBonusRate = 1.0;   // chance the daily bonus is collected when offered
    std::uint64_t seed = 0;        // seed of the player's own choices
};

// What the player did and earned in one visit. Coins are counted from the balance: a claim's plain
// amount goes to its source, what a video added on top of it to `coinsVideos`.
struct AutoplayTally {
    int drops = 0;            // finish screens claimed
    int videos = 0;           // rewarded videos shown
    int interstitials = 0;    // interstitials shown
    int dailyBonuses = 0;     // daily bonuses collected
    int gifts = 0;            // gifts opened
    int64_t coinsSessions = 0;
    int64_t coinsOffline = 0;
    int64_t coinsDailyBonus = 0;
    int64_t coinsVideos = 0;
    int64_t coinsOther = 0;   // anything else that raised the balance (the trophy room's bonuses)
    int depthLevel = 0;       // the upgrades' levels and the balance when the player left
    int toysLevel = 0;
    int offlineLevel = 0;
    int64_t balance = 0;
};

}  // namespace app
