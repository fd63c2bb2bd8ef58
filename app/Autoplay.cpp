/*
 * Plays the game through its own widgets: before each routing of pointer events, Step looks at the
 * screens and the session state and queues at most one action. Act tries interruptions first
 * (popups, revive, gift, start-up screens, trophy tutorial), then what the session state calls
 * for: buy and drop, steer, or claim. Queued events take effect after the step that made them, so
 * `_purchase`, `_won` and `_earning` carry what was pressed into later steps, where it is logged
 * or credited. Wait spaces the actions out, while the balance is followed in every step, even
 * during a wait.
 */
#include "app/Autoplay.h"

#include "engine/input/ScriptPlayer.h"
#include "engine/input/TouchService.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/Transform.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/EventSystem.h"
#include "engine/widgets/Graphic.h"
#include "engine/widgets/InputQueue.h"
#include "engine/widgets/RectTransform.h"
#include "game/core/Claw.h"
#include "game/core/Core.h"
#include "game/core/MoneyController.h"
#include "game/core/SessionController.h"
#include "game/core/ToyBox.h"
#include "game/core/Upgrade.h"
#include "game/core/UpgradeButton.h"
#include "game/core/UpgradeController.h"
#include "game/screens/DailyBonusUI.h"
#include "game/screens/FinishUI.h"
#include "game/screens/GiftTimer.h"
#include "game/screens/MainUI.h"
#include "game/screens/OfflineUI.h"
#include "game/screens/ReviveUI.h"
#include "game/screens/TrophyUI.h"
#include "game/screens/UIController.h"
#include "game/screens/UIGoup.h"
#include "sdk/ads/AdMediation.h"

#include <algorithm>
#include <array>

namespace app {
namespace {

using engine::Log;
using Zentrik::SessionController;
using State = SessionController::SessionState;

// Seconds between two actions, so each screen's transition has settled before the next press.
constexpr double kBeat = 0.6;
// How long a drop press is held, and how long one steer across the shaft lasts.
constexpr double kPressSeconds = 0.2;
constexpr double kSteerSeconds = 1.2;

// Reference pixels (1080 x 1920, top left) where the main screen usually leaves the world open.
constexpr std::array<engine::Vector2, 8> kWorldPoints{{{540.0f, 1250.0f},
                                                       {200.0f, 1300.0f},
                                                       {880.0f, 1300.0f},
                                                       {540.0f, 500.0f},
                                                       {300.0f, 1250.0f},
                                                       {780.0f, 1250.0f},
                                                       {150.0f, 700.0f},
                                                       {930.0f, 700.0f}}};

// False while the UI controller does not exist yet or the screen is missing; without the second
// test a null `group` would match a controller that shows no group.
bool IsCurrent(const Zentrik::UIGoup* group) {
    Zentrik::UIController* ui = Zentrik::Core::UI();
    return ui != nullptr && group != nullptr && ui->CurrentGroup() == group;
}

// A raycast can hit a child of a button, such as its label, so descendants count as the button
// itself.
bool IsWithin(const engine::GameObject* object, const engine::GameObject* ancestor) {
    return object == ancestor || object->GetTransform()->IsChildOf(ancestor->GetTransform());
}

// Reads as NotStarted while there is no controller, a state in which Act presses nothing.
State Session() {
    return SessionController::HasInstance() ? SessionController::Instance()->CurrentSessionState()
                                            : State::NotStarted;
}

// A running count, not one per drop: ReportSession subtracts the value PlayMainScreen saved in
// `_toysAtStart`.
int32_t ToysCaught() {
    return Zentrik::Core::HasInstance() ? Zentrik::Core::Instance()->monsters : 0;
}

std::string_view UpgradeName(Zentrik::UpgradeType type) {
    switch (type) {
        case Zentrik::UpgradeType::depth:
            return "depth";
        case Zentrik::UpgradeType::toys:
            return "toys";
        case Zentrik::UpgradeType::offline:
            return "offline";
    }
    return "upgrade";
}

}  // namespace

// The three callbacks capture `this`, so the player has to stay at one address while they are
// subscribed; the class cannot be copied, and the subscriptions are its members.
void Autoplay::Start() {
    engine::EventSystem::Install();
    _pass = engine::EventSystem::BeforeRouting().Scoped([this] { Step(); });
    _rewardedShown = sdk::AdMediation::Rewarded().OnAdDisplayedEvent.Scoped(
        [this](const std::string&, const sdk::AdInfo&) { ++_tally.videos; });
    _interstitialShown = sdk::AdMediation::Interstitial().OnAdDisplayedEvent.Scoped(
        [this](const std::string&, const sdk::AdInfo&) { ++_tally.interstitials; });
    // Baseline for the first gain TrackBalance computes: coins the game adds to the stored balance
    // before its first idle still show up as a gain.
    _balance = Zentrik::MoneyController::ReadStoredBalance();
    if (_habits) {
        Log::Info(Log::Format("Autoplay: the built-in player plays for {:.0f} s", _habits->playSeconds));
    } else {
        Log::Info(Log::Format("Autoplay: the built-in player plays {} sessions", _sessions));
    }
}

// Overwrites the standing in every step, also while waiting or done, so the tally keeps the last
// values seen. Before the first idle it writes nothing, as the balance is not yet the one to
// follow.
void Autoplay::RecordStanding() {
    Zentrik::UpgradeController* upgrades = Zentrik::Core::Upgrades();
    if (upgrades == nullptr || !_counting) return;
    _tally.depthLevel = upgrades->GetUpgradeByType(Zentrik::UpgradeType::depth)->Level;
    _tally.toysLevel = upgrades->GetUpgradeByType(Zentrik::UpgradeType::toys)->Level;
    _tally.offlineLevel = upgrades->GetUpgradeByType(Zentrik::UpgradeType::offline)->Level;
    _tally.balance = Zentrik::MoneyController::Money().Value();
}

// The three bookkeeping calls come before both early returns: the effects of a click arrive during
// the wait that follows it, and coins may still come in after the player is done.
void Autoplay::Step() {
    WatchFirstIdle();
    TrackBalance();
    RecordStanding();
    if (_done) return;
    double now = engine::Time::UnscaledElapsedTime();
    if (now < _nextAction) return;
    const bool acted = Act();
    // ShaftMoved is called only when Act did nothing, and either one restarts the stall clock.
    // With a limit of 60 s, a player last active at 100 s gives up at the first free step after
    // 160 s.
    if (acted || ShaftMoved()) {
        _lastAction = now;
    } else if (now - _lastAction > kStallSeconds) {
        Quit(Log::Format("nothing to do for {:.0f} s", kStallSeconds));
    }
}

// Returns true when it did something or waits on purpose, which holds off the stall timeout; false
// means there was nothing to press. The order matters: whatever can cover the main screen is
// handled before the session state is looked at.
bool Autoplay::Act() {
    // A click is routed after the step that made it, so what it did is told in the next step.
    if (_purchase) ReportPurchase();
    if (_won) ReportSession();
    // ReportSession may just have quit on the last session; nothing more may be pressed then.
    if (_done) return true;
    // Ends the press begun by PlayMainScreen or Steer, at the position the pointer has now. It
    // comes before any click, so that no second Down is queued while the pointer is still held.
    // How long the press lasted was set by the Wait of the method that began it.
    if (_pressed) {
        engine::InputQueue::PushPointer(engine::PointerKind::Up, engine::TouchService::TouchPosition());
        _pressed = false;
        Wait(kBeat);
        return true;
    }
    if (Click("InternetConnectionPopup/Panel/Popup/Back")) {
        Log::Info("Autoplay: no internet, plays on offline");
        return true;
    }
    // The helpers below use the UI and the session controller without testing them again, so this
    // check has to stay ahead of them.
    if (Zentrik::Core::UI() == nullptr || !SessionController::HasInstance()) return false;
    // An advertisement plays: a simulated player waits for it, as the game goes on by itself.
    if (_habits && sdk::AdMediation::IsShowingAd()) return true;
    if (Click("TutorialUI/ExitButton")) return true;
    if (Revive()) return true;
    if (TakeGiftReward()) return true;
    if (CloseStartUpScreens()) return true;
    if (FollowTrophyTutorial()) return true;
    switch (Session()) {
        case State::Idle:
            return PlayMainScreen();
        case State::Running:
            return Steer();
        case State::Finished:
            return ClaimFinish();
        case State::NotStarted:
        case State::Paused:
            return false;
    }
    return false;
}

// Handles the daily bonus and the offline earnings, one click a step. Once the bonus is collected,
// or when it was declined, the same screen is left with its continue button.
bool Autoplay::CloseStartUpScreens() {
    Zentrik::UIController* ui = Zentrik::Core::UI();
    if (IsCurrent(ui->DailyBonusUI())) {
        if (!_bonusCollected && Decide(_takeBonus, _habits ? _habits->dailyBonusRate : 1.0)) {
            // With 0 plain coins and no video, TrackBalance books the whole bonus as extra, and
            // extra without a video goes to the source itself.
            Expect(Source::DailyBonus, 0, false);
            if (!Click("DailyBonusUI/CollectButton")) return false;
            _bonusCollected = true;
            ++_tally.dailyBonuses;
            Log::Info("Autoplay: collected the daily bonus");
            return true;
        }
        return Click("DailyBonusUI/ContinueButton");
    }
    if (IsCurrent(ui->OfflineScreen())) {
        int64_t offline = Zentrik::MoneyController::OfflineMoney();
        const bool video = _habits && WantsVideo(_offlineVideo) &&
                           ClickAny({"OfflineUI/TripleCoins", "OfflineUI/DoubleCoins"});
        // The plain claim is also the fallback when a video was wanted but neither of its buttons
        // could be clicked.
        if (!video && !Click("OfflineUI/ClaimCoins")) return false;
        Expect(Source::Offline, offline, video);
        _offlineVideo.reset();
        Log::Info(Log::Format("Autoplay: claimed ${} earned offline{}", offline, video ? " with a video" : ""));
        return true;
    }
    return false;
}

// Leads from the main screen to the trophy screen, opens one toy a step, and goes back when none
// is left to click. The buttons are found by the names of the ToyBox objects, so those names have
// to match the widgets under TrophyUI.
bool Autoplay::FollowTrophyTutorial() {
    if (!SessionController::Instance()->TrophyTutorial() || Session() != State::Idle) return false;
    Zentrik::UIController* ui = Zentrik::Core::UI();
    if (IsCurrent(ui->MainScreen())) return Click("MainUI/ToysButton");
    if (!IsCurrent(ui->TrophyScreen())) return false;
    for (Zentrik::ToyBox* box : engine::Object::FindObjectsOfType<Zentrik::ToyBox>()) {
        if (Click("TrophyUI/" + box->GetGameObject()->Name())) {
            Log::Info("Autoplay: opened a new toy for the trophy tutorial");
            return true;
        }
    }
    return Click("TrophyUI/BackButton");
}

// One idle goes through up to three steps: an upgrade, a ready gift, then the press that starts
// the drop. Each success returns at once, and the next step begins again from the top. Play time
// is checked only here, with the claw at rest, so a drop under way is never cut short.
bool Autoplay::PlayMainScreen() {
    if (!IsCurrent(Zentrik::Core::UI()->MainScreen())) return false;
    Zentrik::Claw* claw = Zentrik::Core::Calw();
    if (claw == nullptr || claw->State() != Zentrik::Claw::ClawState::idle) return false;
    if (PlayedLongEnough()) {
        Quit(Log::Format("played {:.0f} s", _habits->playSeconds));
        return true;
    }
    // Set before the attempt, so there is one try for each idle even if nothing could be bought;
    // ReportSession clears it.
    if (!_boughtThisIdle) {
        _boughtThisIdle = true;
        if (BuyUpgrade()) return true;
    }
    if (OpenGift()) return true;
    std::optional<engine::Vector2> at = FreePoint();
    if (!at) return Click("RateMe/Later");  // the rate-us prompt covers the screen
    _toysAtStart = ToysCaught();
    _steered = false;
    engine::InputQueue::PushPointer(engine::PointerKind::Down, *at);
    _pressed = true;
    Wait(kPressSeconds);
    return true;
}

// Runs once for each drop: `_steered` is cleared when the drop is pressed. The pointer stays down
// after the Move until Act releases it, once kSteerSeconds have passed.
bool Autoplay::Steer() {
    Zentrik::Claw* claw = Zentrik::Core::Calw();
    if (_steered || claw == nullptr || claw->State() != Zentrik::Claw::ClawState::rolling) return false;
    // One sweep across the shaft while the claw reels up, as a player chasing toys would.
    std::optional<engine::Vector2> from = FreePoint(1);
    // Starting the search at 1 and 2 gives (200, 1300) and (880, 1300) when both are open, a sweep
    // from left to right.
    std::optional<engine::Vector2> to = FreePoint(2);
    if (!from || !to) return false;
    _steered = true;
    engine::InputQueue::PushPointer(engine::PointerKind::Down, *from);
    engine::InputQueue::PushPointer(engine::PointerKind::Move, *to);
    _pressed = true;
    Wait(kSteerSeconds);
    return true;
}

// Claims the finish screen, through a video first if the habits want one. `_finishVideo` keeps the
// decision over all steps on this screen, so a declined offer is not rolled again while the plain
// button is still to appear.
bool Autoplay::ClaimFinish() {
    if (!IsCurrent(Zentrik::Core::UI()->FinishScreen())) return false;
    int64_t won = Zentrik::MoneyController::SessionMoney();
    // A video offer once; the plain claim after it (when its video did not end the screen) or instead.
    if (_habits && !_videoTaken && WantsVideo(_finishVideo) &&
        ClickAny({"FinishUI/ClaimX", "FinishUI/TripleCoins", "FinishUI/DoubleCoins", "FinishUI/RouletteCoins",
                  "FinishUI/RvExtension"})) {
        _videoTaken = true;
        Expect(Source::Sessions, won, true);
        return true;
    }
    // The plain claim; under an offer it shows late, as one of the two no-thanks buttons.
    if (!ClickAny({"FinishUI/ClaimCoins", "FinishUI/NoThanks", "FinishUI/RouletteExit"})) return false;
    // After a video the expectation made for it is kept: a new one with `video` false would book
    // the multiplied part as session coins.
    if (!_videoTaken) Expect(Source::Sessions, won, false);
    _won = won;
    return true;
}

// The roll is held in `_openGift` for as long as the gift stays ready, so a declined gift is not
// offered again in every step. A click that fails returns false and lets the drop go ahead; an
// accepted gift is then tried again at a later idle.
bool Autoplay::OpenGift() {
    if (!_habits) return false;
    const std::vector<Zentrik::GiftTimer*> gifts = engine::Object::FindObjectsOfType<Zentrik::GiftTimer>();
    if (gifts.empty() || !gifts.front()->IsReady()) {
        _openGift.reset();  // while the claw is golden: the next ready gift is a new offer
        return false;
    }
    if (!Decide(_openGift, _habits->giftRate) || !Click("Gift/GiftButton")) return false;
    _giftOpened = true;
    return true;
}

// Waits for the wheel's button without blocking: until it can be clicked, this returns false and
// Act goes on to its other checks.
bool Autoplay::TakeGiftReward() {
    if (!_giftOpened) return false;
    if (!Click("RewardWheel/TakeRewardButton")) return false;
    _giftOpened = false;
    _openGift = false;  // taken: not again until the golden time has run out
    ++_tally.gifts;
    Log::Info("Autoplay: took the gift's reward");
    return true;
}

// Leaving the revive screen clears the choice, so each showing gets its own roll. The roll comes
// before the click and is kept, so a button that is not ready yet is simply tried again.
bool Autoplay::Revive() {
    Zentrik::UIController* ui = Zentrik::Core::UI();
    if (!_habits || !IsCurrent(ui->ReviveScreen())) {
        _reviveVideo.reset();
        return false;
    }
    // Declined, the offer runs out by itself.
    return WantsVideo(_reviveVideo) && Click("ReviveUI/ReviveButton");
}

// Runs in the step after a plain claim and resets what belonged to that session: the purchase try,
// the video choice and the pending claim. `_won` is cleared after the log line, which still reads
// it.
void Autoplay::ReportSession() {
    ++_played;
    ++_tally.drops;
    _boughtThisIdle = false;
    _videoTaken = false;
    _finishVideo.reset();
    Log::Info(Log::Format("Autoplay session {} of {}: won ${}, caught {} toys, balance ${}", _played,
                          _sessions, *_won, ToysCaught() - _toysAtStart,
                          Zentrik::MoneyController::Money().Value()));
    _won.reset();
    if (_played >= _sessions) Quit(Log::Format("{} sessions played", _played));
}

void Autoplay::ReportPurchase() {
    Zentrik::Upgrade* upgrade = Zentrik::Core::Upgrades()->GetUpgradeByType(*_purchase);
    Log::Info(Log::Format("Autoplay: bought the {} upgrade, now level {}; balance ${}",
                          UpgradeName(*_purchase), upgrade->Level,
                          Zentrik::MoneyController::Money().Value()));
    _purchase.reset();
}

// Takes a free offer first if there are habits, then saves in turn or buys the cheapest button
// that can be pressed. `_purchase` is set only after a successful click, for ReportPurchase to log
// the new level in the next action step.
bool Autoplay::BuyUpgrade() {
    Zentrik::UpgradeController* upgrades = Zentrik::Core::Upgrades();
    if (upgrades == nullptr) return false;
    if (_habits && TakeFreeUpgrade()) return true;
    if (_habits && _habits->saveForUpgrades) return BuyUpgradeInTurn();
    Zentrik::UpgradeButton* cheapest = nullptr;
    int64_t cheapestPrice = 0;
    for (Zentrik::UpgradeButton* button :
         {&upgrades->DepthButton(), &upgrades->ToysButton(), &upgrades->OfflineButton()}) {
        if (button->FreeUpgrade || button->Button == nullptr || !button->Button->IsInteractable()) continue;
        int64_t price = upgrades->GetUpgradeByType(button->Type)->Price();
        // Strictly less, so the earlier button wins a tie: with depth at 100 and toys and offline
        // both at 80, toys is bought.
        if (cheapest == nullptr || price < cheapestPrice) {
            cheapest = button;
            cheapestPrice = price;
        }
    }
    if (cheapest == nullptr || !Click("Upgrades/" + cheapest->Button->GetGameObject()->Name())) return false;
    _purchase = cheapest->Type;
    return true;
}

// Relies on BuyUpgrade having checked that the controller exists.
bool Autoplay::BuyUpgradeInTurn() {
    // Saves for the upgrade of the lowest level (depth first on a tie) instead of taking a cheaper one.
    Zentrik::UpgradeController* upgrades = Zentrik::Core::Upgrades();
    Zentrik::UpgradeButton* next = nullptr;
    for (Zentrik::UpgradeButton* button :
         {&upgrades->DepthButton(), &upgrades->ToysButton(), &upgrades->OfflineButton()}) {
        if (button->Button == nullptr) continue;
        if (next == nullptr ||
            upgrades->GetUpgradeByType(button->Type)->Level < upgrades->GetUpgradeByType(next->Type)->Level)
            next = button;
    }
    // Giving up here is what saves the money: with levels 3, 2 and 2 the toys upgrade is next, and
    // while it cannot be bought, an affordable depth upgrade is left alone.
    if (next == nullptr || next->FreeUpgrade || !next->Button->IsInteractable()) return false;
    if (!Click("Upgrades/" + next->Button->GetGameObject()->Name())) return false;
    _purchase = next->Type;
    return true;
}

bool Autoplay::TakeFreeUpgrade() {
    Zentrik::UpgradeController* upgrades = Zentrik::Core::Upgrades();
    for (Zentrik::UpgradeButton* button :
         {&upgrades->DepthButton(), &upgrades->ToysButton(), &upgrades->OfflineButton()}) {
        if (!button->FreeUpgrade || button->Button == nullptr || !button->Button->IsInteractable()) continue;
        // One roll per offer and idle: a declined free upgrade is bought or passed as usual.
        if (!Roll(_habits->watchRate)) return false;
        if (!Click("Upgrades/" + button->Button->GetGameObject()->Name())) return false;
        _purchase = button->Type;
        return true;
    }
    return false;
}

// Stops at the first click that succeeds, so the order of `names` is the order of preference and
// no more than one click is queued.
bool Autoplay::ClickAny(std::initializer_list<std::string_view> names) {
    return std::ranges::any_of(names, [this](std::string_view name) { return Click(name); });
}

// Needs `_habits`; callers test it first.
bool Autoplay::WantsVideo(std::optional<bool>& choice) {
    return Decide(choice, _habits->watchRate);
}

// A choice once made stays until its owner resets it. This matters because the same screen is
// looked at in many steps: rolling in each would make almost any chance come true in the end.
bool Autoplay::Decide(std::optional<bool>& choice, double chance) {
    if (!choice) choice = Roll(chance);
    return *choice;
}

bool Autoplay::Roll(double chance) {
    // 53 random bits as a fraction of 1, the same on every standard library.
    const double draw = static_cast<double>(_choices() >> 11) * 0x1.0p-53;
    // `draw` lies from 0 up to but not including 1, so a chance of 0 never succeeds and a chance
    // of 1 always does.
    return draw < chance;
}

// Replaces the earlier expectation, including plain coins that have not arrived yet.
void Autoplay::Expect(Source source, int64_t plain, bool video) {
    _earning = {source, plain, video};
}

// Called in every step because the session controller may not exist when the player starts; an
// active subscription keeps it from subscribing twice.
void Autoplay::WatchFirstIdle() {
    if (_counting || _idle.IsActive() || !SessionController::HasInstance()) return;
    _idle = SessionController::Instance()->SessionIdle.Scoped([this] { _counting = true; });
}

void Autoplay::TrackBalance() {
    // From the first idle on the balance is the game's; before it, the stored one is still being read.
    if (!_counting) return;
    const int64_t balance = Zentrik::MoneyController::Money().Value();
    const int64_t gain = balance - _balance;
    _balance = balance;
    if (gain <= 0) return;
    // A payout may arrive in parts. With 100 plain coins and a video, a gain of 60 is all plain
    // and leaves 40; a following gain of 240 adds 40 plain and 200 to the videos.
    const int64_t plain = std::min(gain, _earning.plain);
    _earning.plain -= plain;
    const int64_t extra = gain - plain;
    int64_t* plainTo = &_tally.coinsOther;
    switch (_earning.source) {
        case Source::Sessions:
            plainTo = &_tally.coinsSessions;
            break;
        case Source::Offline:
            plainTo = &_tally.coinsOffline;
            break;
        case Source::DailyBonus:
            plainTo = &_tally.coinsDailyBonus;
            break;
        case Source::Other:
            break;
    }
    *plainTo += plain;
    (_earning.video ? _tally.coinsVideos : *plainTo) += extra;
}

bool Autoplay::PlayedLongEnough() const {
    return _habits && engine::Time::UnscaledElapsedTime() >= _habits->playSeconds;
}

// Queues a full click only if the widget would really get it: it exists, its button is
// interactable, and the topmost graphic at its centre belongs to it. On success it also starts the
// pause before the next action, so callers need no Wait of their own.
bool Autoplay::Click(std::string_view name) {
    engine::GameObject* target = engine::ScriptPlayer::FindClickTarget(name);
    if (target == nullptr) return false;
    auto* button = target->GetComponent<engine::Button>();
    if (button != nullptr && !button->IsInteractable()) return false;
    engine::Vector2 centre = target->GetComponent<engine::RectTransform>()->ScreenRect().Center();
    // Something still fading over it would take the click: try again in a later pass.
    engine::Graphic* hit = engine::EventSystem::RaycastTop(centre);
    if (hit == nullptr || !IsWithin(hit->GetGameObject(), target)) return false;
    engine::InputQueue::PushPointer(engine::PointerKind::Down, centre);
    engine::InputQueue::PushPointer(engine::PointerKind::Up, centre);
    Wait(kBeat);
    return true;
}

// Any change of height counts, however small. `_cameraY` is updated only by this call, so movement
// during a wait is noticed at the next step that finds nothing to do.
bool Autoplay::ShaftMoved() {
    engine::Camera* camera = engine::Camera::Main();
    if (camera == nullptr) return false;
    const float y = camera->GetTransform()->Position().y;
    const bool moved = y != _cameraY;
    _cameraY = y;
    return moved;
}

std::optional<engine::Vector2> Autoplay::FreePoint(std::size_t from) const {
    for (std::size_t i = 0; i < kWorldPoints.size(); ++i) {
        // Wraps around, so all eight points are tried whatever `from` is: from 2, the order is 2
        // to 7, then 0 and 1.
        const engine::Vector2& point = kWorldPoints[(from + i) % kWorldPoints.size()];
        engine::Vector2 screen = engine::ScriptPlayer::ToScreen(point.x, point.y);
        if (!engine::EventSystem::IsPointerOverWidget(screen)) return screen;
    }
    return std::nullopt;
}

// Sets the time from now and replaces an earlier wait instead of adding to it.
void Autoplay::Wait(double seconds) {
    _nextAction = engine::Time::UnscaledElapsedTime() + seconds;
}

// `_done` stops further actions, as Step may still be called before the application ends.
void Autoplay::Quit(std::string_view why) {
    _done = true;
    Log::Info(Log::Format("Autoplay: {}; quitting", why));
    engine::Application::Quit();
}

}  // namespace app
