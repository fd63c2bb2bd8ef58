/*
 * Plays one simulated player through a number of days and reports each day as a DayRecord. For
 * each day PlanDay draws the visit times, then Run builds a plan for each visit, has Visit::Play
 * carry it out and adds its tally to the day's record. The visits share the player's data folder
 * and therefore must run in order. Randomness comes from seeds that Mix derives from the run's
 * seed, a purpose, the player, the day and, for a visit's own seeds, its index, so no draw depends
 * on how many were made before it elsewhere.
 */
#include "app/simulate/PlayerSimulation.h"

#include "app/simulate/Visit.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <system_error>

namespace app {
namespace {

constexpr double kSecondsPerDay = 86400.0;
constexpr double kSecondsPerHour = 3600.0;
// Floor for a visit's length, needed when minutesSpread is larger than minutesPerSession and the
// draw falls to zero or below.
constexpr double kMinimumPlaySeconds = 30.0;
constexpr double kGapSeconds = 60.0;  // a visit starts at least this long after the one before ends
// Purposes of the seeds drawn for one visit.
constexpr std::uint64_t kPlanning = 1;
// A separate number for each purpose keeps the game's seed apart from the one for the player's
// choices in the same visit.
constexpr std::uint64_t kGame = 2;
constexpr std::uint64_t kChoices = 3;

// A fraction in [0, 1) from 53 random bits, the same on every standard library.
double Fraction(std::mt19937_64& random) {
    // Dropping 11 of 64 bits leaves 53, which a double holds exactly, so nothing rounds up to 1.
    return static_cast<double>(random() >> 11) * 0x1.0p-53;
}

// A whole number from -spread to spread, each equally likely.
int Spread(std::mt19937_64& random, int spread) {
    // With a spread of 2 the factor is 5: a fraction of 0 gives 0 - 2 = -2, and 0.99 gives 4 - 2 =
    // 2.
    return static_cast<int>(std::floor(Fraction(random) * (2 * spread + 1))) - spread;
}

// Counts and coins add up over the day, while levels and balance are overwritten, so visits must
// be added in the order they were played.
void Add(DayRecord& day, const AutoplayTally& visit) {
    ++day.sessions;
    day.drops += visit.drops;
    day.videos += visit.videos;
    day.interstitials += visit.interstitials;
    day.gifts += visit.gifts;
    day.coinsSessions += visit.coinsSessions;
    day.coinsOffline += visit.coinsOffline;
    day.coinsDailyBonus += visit.coinsDailyBonus;
    day.coinsVideos += visit.coinsVideos;
    day.coinsOther += visit.coinsOther;
    day.depthLevel = visit.depthLevel;
    day.toysLevel = visit.toysLevel;
    day.offlineLevel = visit.offlineLevel;
    day.balance = visit.balance;
}

}  // namespace

std::uint64_t PlayerSimulation::Mix(std::uint64_t seed, std::initializer_list<std::uint64_t> parts) {
    // splitmix64's finaliser over each part in turn.
    auto mix = [](std::uint64_t z) {
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    };
    std::uint64_t state = mix(seed + 0x9e3779b97f4a7c15ULL);
    // Each part is folded into the state left by the one before, so the order of the parts matters
    // as well as their values.
    for (std::uint64_t part : parts) state = mix(state ^ (part + 0x9e3779b97f4a7c15ULL));
    return state;
}

std::vector<PlayerSimulation::VisitTime> PlayerSimulation::PlanDay(const PlayerProfile& profile, std::uint64_t seed,
                                                                   int player, int day) {
    std::mt19937_64 random(Mix(seed, {kPlanning, static_cast<std::uint64_t>(player), static_cast<std::uint64_t>(day)}));
    // lround takes halves away from zero: 2.5 sessions a day become 3, and a spread of 1 then
    // gives 2 to 4 visits.
    int count = static_cast<int>(std::lround(profile.sessionsPerDay)) + Spread(random, profile.sessionsSpread);
    if (day == 0) count = std::max(count, 1);  // the install is a visit
    // A spread larger than the average can make the count negative; that is a day without visits.
    std::vector<VisitTime> visits(static_cast<std::size_t>(std::max(count, 0)));
    const double from = profile.dayStartsAt * kSecondsPerHour;
    const double span = (profile.dayEndsAt - profile.dayStartsAt) * kSecondsPerHour;
    for (VisitTime& visit : visits) {
        visit.start = from + Fraction(random) * span;
        // With 10 minutes and a spread of 4, a fraction of 0 gives 6 minutes and 0.75 gives 12.
        const double minutes = profile.minutesPerSession + (2.0 * Fraction(random) - 1.0) * profile.minutesSpread;
        visit.play = std::max(minutes * 60.0, kMinimumPlaySeconds);
    }
    // The pass below compares each visit with the one kept before it, so it needs them by start
    // time.
    std::ranges::sort(visits, {}, &VisitTime::start);
    // Visits follow one another; one pushed past the day's end is left out.
    double free = 0.0;
    std::erase_if(visits, [&free](VisitTime& visit) {
        // After a visit at 100 s that plays 600 s, `free` is 760, so one drawn for 300 s moves to
        // 760. A visit left out does not move `free`, and a shorter one after it may still fit.
        visit.start = std::max(visit.start, free);
        if (visit.start + visit.play > kSecondsPerDay) return true;
        free = visit.start + visit.play + kGapSeconds;
        return false;
    });
    return visits;
}

bool PlayerSimulation::Run(const Setup& setup, const std::function<void(const DayRecord&)>& onDay, std::string& error) {
    std::error_code ec;
    if (!setup.keepData) std::filesystem::remove_all(setup.dataDir, ec);
    std::filesystem::create_directories(setup.dataDir, ec);
    if (ec) {
        error = fmt::format("cannot make the data folder {}: {}", setup.dataDir.string(), ec.message());
        return false;
    }
    const SimulationSettings& settings = *setup.settings;
    DayRecord record{.player = setup.player};
    for (int day = 0; day < setup.days; ++day) {
        const std::vector<VisitTime> visits = PlanDay(setup.profile, setup.seed, setup.player, day);
        // Counts and coins start again at zero, but levels and balance carry over, so a day
        // without visits still shows the state the player last left.
        record = {.player = setup.player,
                  .day = day,
                  .depthLevel = record.depthLevel,
                  .toysLevel = record.toysLevel,
                  .offlineLevel = record.offlineLevel,
                  .balance = record.balance};
        for (std::size_t index = 0; index < visits.size(); ++index) {
            const auto player = static_cast<std::uint64_t>(setup.player);
            const auto dayNumber = static_cast<std::uint64_t>(day);
            Visit::Plan plan;
            plan.dataDir = setup.dataDir;
            plan.start = std::chrono::system_clock::time_point(settings.startDay) + std::chrono::days(day) +
                         std::chrono::duration_cast<std::chrono::system_clock::duration>(
                             std::chrono::duration<double>(visits[index].start));
            // The cap allows more than the planned play: 300 s of play with overrunMinutes at 10
            // gives 900 s.
            plan.capSeconds = visits[index].play + settings.overrunMinutes * 60.0;
            plan.gameSeed = Mix(setup.seed, {kGame, player, dayNumber, index});
            plan.habits = {.playSeconds = visits[index].play,
                           .watchRate = setup.profile.watchRate,
                           .saveForUpgrades = setup.profile.saveForUpgrades,
                           .giftRate = setup.profile.giftRate,
                           .dailyBonusRate = setup.profile.dailyBonusRate,
                           .seed = Mix(setup.seed, {kChoices, player, dayNumber, index})};
            plan.region = settings.region;
            plan.remoteConfig = setup.remoteConfig;
            std::optional<AutoplayTally> tally = Visit::Play(plan, error);
            if (!tally) {
                // Visits are numbered from 1 in the message, while player and day count from 0 as
                // in the table.
                error = fmt::format("player {}, day {}, visit {}: {}", setup.player, day, index + 1, error);
                return false;
            }
            Add(record, *tally);
        }
        // Also reached on a day without visits, so a run that succeeds reports setup.days records;
        // a day whose visit failed is not reported.
        onDay(record);
    }
    return true;
}

}  // namespace app
