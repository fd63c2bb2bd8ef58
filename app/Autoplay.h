#pragma once

#include "app/AutoplayHabits.h"
#include "engine/runtime/Math.h"
#include "engine/runtime/Subscription.h"
#include "game/core/UpgradeType.h"

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <random>
#include <string_view>

namespace app {

// A built-in player for --autoplay: plays a number of sessions through the game's own UI, then quits
// as the application does. It looks at the game to decide and acts only with pointer events, as a
// script would: it closes the start-up screens with their buttons, buys the cheapest upgrade it can
// afford, presses the main screen to drop the claw, steers while the claw reels up and takes the
// plain claim on the finish screen. Each session's account is logged. With habits it plays one visit of a
// simulated player instead: for a while, taking videos, bonuses and upgrades as the habits say.
class Autoplay {
public:
    // Unscaled seconds without anything to do, while the camera stands still, after which the player gives
    // up and quits. The claw reeling up a deep shaft takes minutes with nothing to press: that is no stall.
    static constexpr double kStallSeconds = 60.0;
    // Sessions played when a window was asked for but none could be opened and nothing else was
    // asked to drive the run, so a run without a display always shows the game working.
    static constexpr int kNoWindowSessions = 3;

    // `sessions` > 0: finish screens to claim before quitting.
    // `habits`: play as a simulated player until its time is up (or `sessions` are claimed).
    explicit Autoplay(int sessions, std::optional<AutoplayHabits> habits = std::nullopt)
        : _sessions(sessions), _habits(habits), _choices(habits ? habits->seed : 0) {}
    Autoplay(const Autoplay&) = delete;
    Autoplay& operator=(const Autoplay&) = delete;
    ~Autoplay() = default;

    // Plays from the next input pass on (installing EventSystem when needed).
    void Start();
    int SessionsPlayed() const { return _played; }
    // True once it asked the application to quit.
    bool Done() const { return _done; }
    // What it did and earned so far, with the upgrades' levels and the balance as they stood at its
    // last step.
    const AutoplayTally& Tally() const { return _tally; }

private:
    // Where coins that raise the balance next come from: the claim the player just pressed.
    enum class Source { Sessions, Offline, DailyBonus, Other };
    struct Earning {
        Source source = Source::Other;
        int64_t plain = 0;   // coins still to come at the plain rate
        bool video = false;  // coins past `plain` are a video's
    };

    // One step of the player, in each input pass before the pointer events are routed.
    void Step();
    bool Act();
    bool CloseStartUpScreens();
    // The trophy tutorial holds the main screen until the room's new toys are opened.
    bool FollowTrophyTutorial();
    bool PlayMainScreen();
    bool Steer();
    bool ClaimFinish();
    bool Revive();
    // The gift on the main screen, opened on the habits' gift rate, and the wheel's reward taken.
    bool OpenGift();
    bool TakeGiftReward();
    bool BuyUpgrade();
    bool BuyUpgradeInTurn();
    bool TakeFreeUpgrade();
    // Clicks the first of `names` that can be clicked; false when none.
    bool ClickAny(std::initializer_list<std::string_view> names);
    // Whether the offer on screen is taken: rolled once per offer on the habits' watch rate.
    bool WantsVideo(std::optional<bool>& choice);
    // `choice`, rolled on `chance` when not made yet.
    bool Decide(std::optional<bool>& choice, double chance);
    bool Roll(double chance);
    void Expect(Source source, int64_t plain, bool video);
    void WatchFirstIdle();
    void TrackBalance();
    void RecordStanding();
    bool PlayedLongEnough() const;
    void ReportSession();
    void ReportPurchase();
    // Presses and releases the centre of the active widget `name` ("A/B" as in scripts); false when none.
    bool Click(std::string_view name);
    // True when the camera moved since the last call: the game is going on without the player.
    bool ShaftMoved();
    // A point (screen pixels) where a touch reaches the world rather than a widget, from `from` on.
    std::optional<engine::Vector2> FreePoint(std::size_t from = 0) const;
    void Wait(double seconds);
    void Quit(std::string_view why);

    int _sessions;
    int _played = 0;
    engine::Subscription _pass;
    double _nextAction = 0.0;  // unscaled seconds before which the player only waits
    double _lastAction = 0.0;
    float _cameraY = 0.0f;
    bool _pressed = false;  // the pointer is down for a drop or a steer
    bool _bonusCollected = false;
    bool _boughtThisIdle = false;
    bool _steered = false;
    bool _done = false;
    int32_t _toysAtStart = 0;
    std::optional<int64_t> _won;                    // coins of a claim not yet told
    std::optional<Zentrik::UpgradeType> _purchase;  // an upgrade bought, not yet told
    std::optional<AutoplayHabits> _habits;
    std::mt19937_64 _choices;
    std::optional<bool> _finishVideo;   // the choice for the finish screen on show
    std::optional<bool> _offlineVideo;  // the choice for the offline earnings on show
    std::optional<bool> _reviveVideo;   // the choice for the revive offer on show
    std::optional<bool> _takeBonus;     // the choice for the daily bonus
    std::optional<bool> _openGift;      // the choice for the gift while it is ready
    bool _giftOpened = false;           // the wheel was opened: its reward is to be taken
    bool _videoTaken = false;           // a video of this finish screen was pressed
    Earning _earning;
    int64_t _balance = 0;   // the balance at the last step; the stored one until the game's first idle
    bool _counting = false;  // the game's first idle has come: its balance is the one to follow
    engine::Subscription _idle;
    AutoplayTally _tally;
    engine::Subscription _rewardedShown;
    engine::Subscription _interstitialShown;
};

}  // namespace app
