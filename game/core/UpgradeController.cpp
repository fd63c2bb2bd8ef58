/*
 * Loads three upgrade levels from PlayerPrefs, turns button clicks into paid or video-funded level
 * steps, and credits time away through a stored time mark. SetSceneData has to come before Init,
 * which builds the Upgrade objects, hooks the clicks and then subscribes to the balance and the
 * idle event. Levels live in the Upgrade objects; after a step UpdateView redraws the buttons from
 * them and UpdateStorage writes them back. The offline level sets _offlineEarningsPerSecond, which
 * InvalidateOfflineEarnings multiplies by the seconds since the mark. Free offers are dealt out on
 * idle and settled in the OnRVFree callbacks.
 */
#include "game/core/UpgradeController.h"

#include "engine/runtime/Assert.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Text.h"
#include "game/core/AbbrevationUtility.h"
#include "game/core/BlockController.h"
#include "game/core/Core.h"
#include "game/core/MoneyController.h"
#include "game/core/NumberText.h"
#include "game/core/SessionController.h"
#include "game/core/Times.h"
#include "game/core/UIShiny.h"
#include "game/screens/OfflineUI.h"
#include "game/screens/UIController.h"
#include "game/services/AdsProvider.h"
#include "game/services/AnalyticsProvider.h"
#include "game/services/PayloadValue.h"
#include "game/services/ServiceProvider.h"
#include "platform/PlayerPrefs.h"
#include "sdk/Attribution.h"

#include <algorithm>

namespace Zentrik {

namespace {

using platform::PlayerPrefs;

// These names are the saved-game format: after a renamed key, readLevel would find nothing and
// start that upgrade again at level 1.
constexpr const char* kDepthKey = "DepthUpgrade";
constexpr const char* kToysKey = "FishCountUpgrade";
constexpr const char* kOfflineKey = "OfflineEarningUpgrade";
constexpr const char* kLastSessionTimeKey = "last_session_time";
constexpr const char* kOfflineAmountKey = "offline_amount";

constexpr int64_t kDefaultPrice = 85;
constexpr float kPriceCoef = 1.177f;
constexpr int kDepthStep = 10;
constexpr int kToysStep = 1;
constexpr int kOfflineStep = 2;
// Extra blocks when several depth levels are appended at once.
constexpr int kCatchUpBlocks = 15;

constexpr float kOfflineOfferThreshold = 100.0f;
constexpr int64_t kOfflineMinimum = 100;
constexpr int64_t kOfflineMaximum = 3000;
// 9999-12-31 23:59:59.9999999, the calendar's end: a mark past it (or before its start) is damage.
constexpr int64_t kLastCalendarTick = 3155378975999999999;
// The largest 64-bit value minus 10000000.
constexpr int64_t kDeveloperGift = 9223372036844775807;

// Events go nowhere while no service provider is up (tests, tools).
void SendEvent(const std::string& name) {
    if (Orvex::AnalyticsProvider* analytics = Orvex::ServiceProvider::Analytics()) analytics->SendEvent(name);
}

void SendEvent(const std::string& name, const std::string& key, const Orvex::PayloadValue& value) {
    if (Orvex::AnalyticsProvider* analytics = Orvex::ServiceProvider::Analytics()) {
        analytics->SendEvent(name, key, value);
    }
}

void SendEventToTenjin(const std::string& name) {
    if (Orvex::AnalyticsProvider* analytics = Orvex::ServiceProvider::Analytics())
        analytics->SendEventToTenjin(name);
}

}  // namespace

// The steps widen with depth: every 50 up to 1000, every 100 up to 4000, every 500 up to 10000.
// LogAdjustEvents looks for an exact match, so a depth of 1050 has no token.
UpgradeController::UpgradeController()
    : depthTokens{{50, "ate56v"},   {100, "867ctu"},  {150, "s88qn5"},  {200, "tqt0lv"},  {250, "29sjrv"},
                  {300, "ja2gye"},  {350, "4mtki4"},  {400, "2nap2k"},  {450, "50de01"},  {500, "j5sgfa"},
                  {550, "vtdjun"},  {600, "szy1gm"},  {650, "nadvn4"},  {700, "5ymfmk"},  {750, "nqn1a0"},
                  {800, "9ktclr"},  {850, "3igtow"},  {900, "44x7p6"},  {950, "c9x24z"},  {1000, "h194eh"},
                  {1100, "zybttj"}, {1200, "hsg4md"}, {1300, "lrbhcq"}, {1400, "5e6mvx"}, {1500, "1eatr4"},
                  {1600, "pkden7"}, {1700, "odkz3h"}, {1800, "k2rpa9"}, {1900, "livwg5"}, {2000, "h7cwsl"},
                  {2100, "4sws3o"}, {2200, "eybrby"}, {2300, "51lkj9"}, {2400, "0z251i"}, {2500, "zwtnwy"},
                  {2600, "l7i6bs"}, {2700, "efhpqj"}, {2800, "h1s9r6"}, {2900, "nye089"}, {3000, "682vxz"},
                  {3100, "o1vgi3"}, {3200, "z5j7hq"}, {3300, "0o06xj"}, {3400, "rajlc0"}, {3500, "ahutz6"},
                  {3600, "h0rwpx"}, {3700, "zuppmn"}, {3800, "o8ipnl"}, {3900, "yuf8dk"}, {4000, "lltob3"},
                  {4500, "1g0gpm"}, {5000, "5jza67"}, {5500, "4na80c"}, {6000, "lz8s3f"}, {6500, "096z6v"},
                  {7000, "8oq79u"}, {7500, "tn0pqp"}, {8000, "diqcrw"}, {8500, "u2v6gj"}, {9000, "6lphch"},
                  {9500, "695ajo"}, {10000, "lbx37a"}} {}

namespace {

// Size 3 plus one of each type rules out duplicates and strangers. The order is left to the
// caller, and it matters: DepthButton, ToysButton and OfflineButton pick by position, while
// ButtonOf searches by type.
bool OneButtonPerUpgrade(const std::vector<UpgradeButton>& buttons) {
    auto count = [&buttons](UpgradeType type) {
        return std::ranges::count(buttons, type, &UpgradeButton::Type);
    };
    return buttons.size() == 3 && count(UpgradeType::depth) == 1 && count(UpgradeType::toys) == 1 &&
           count(UpgradeType::offline) == 1;
}

bool HasEveryPart(const UpgradeButton& button) {
    return button.Button != nullptr && button.Value != nullptr && button.Price != nullptr &&
           button.WatchAd != nullptr && button.UiShiny != nullptr;
}

}  // namespace

void UpgradeController::SetSceneData(SceneData data) {
    ENGINE_ASSERT(OneButtonPerUpgrade(data.upgradesButtons));
    ENGINE_ASSERT(std::ranges::all_of(data.upgradesButtons, HasEveryPart));
    _scene = std::move(data);
    // At least one level keeps the upper bound levelCount - 1 in readLevel from falling below 0,
    // where std::clamp would have undefined behaviour.
    _scene.levelCount = std::max(_scene.levelCount, 1);
}

void UpgradeController::Init() {
    InitUpgrades();
    // Subscribing after InitUpgrades means a balance change finds the upgrades and their levels in
    // place. UpdateView takes an int64_t it ignores so that it fits this event.
    _subscriptions.push_back(
        MoneyController::Money().ValueChanged.Scoped(this, &UpgradeController::UpdateView));
    // Without a session controller InitializeUpgradeButtons is not hooked up, so no free offer is
    // made; buying still works.
    if (SessionController* session = SessionController::Instance()) {
        _subscriptions.push_back(
            session->SessionIdle.Scoped(this, &UpgradeController::InitializeUpgradeButtons));
    }
}

void UpgradeController::InitUpgrades() {
    _depthUpgrade = std::make_unique<Upgrade>(_scene.levelCount, kDepthStep, kDefaultPrice, kPriceCoef,
                                              UpgradeType::depth);
    _toyCountUpgrade =
        std::make_unique<Upgrade>(_scene.levelCount, kToysStep, kDefaultPrice, kPriceCoef, UpgradeType::toys);
    _offlineEarningUpgrade = std::make_unique<Upgrade>(_scene.levelCount, kOfflineStep, kDefaultPrice,
                                                       kPriceCoef, UpgradeType::offline);

    const auto readLevel = [this](const char* key) {
        const int stored = PlayerPrefs::GetInt(key, 1);
        // With 1000 levels the valid range is 0 to 999, so a stored 1500 becomes 999 and a stored
        // -4 becomes 0. A missing key reads as 1.
        const int level = std::clamp(stored, 0, _scene.levelCount - 1);
        if (level != stored) {
            engine::Log::Warning(engine::Log::Format(
                "UpgradeController: stored level {0} of \"{1}\" is outside 0..{2}; using {3}", stored, key,
                _scene.levelCount - 1, level));
        }
        return level;
    };
    _toyCountUpgrade->Level = readLevel(kToysKey);
    _depthUpgrade->Level = readLevel(kDepthKey);
    _offlineEarningUpgrade->Level = readLevel(kOfflineKey);
    UpdateCoinsPerSec();

    for (UpgradeButton& button : _scene.upgradesButtons) {
        const UpgradeType type = button.Type;
        // The handler keeps the type, not a reference to the button, so the button is looked up
        // afresh in _scene on each click.
        _subscriptions.push_back(button.Button->OnClick().Scoped([this, type] { IncreaseUpgrade(type); }));
    }
    UpdateView();
    InitAditionalBlocks();
    // Set last, because the pause and quit handlers use it as the sign that the upgrades exist and
    // may be saved or earn.
    _isInitialized = true;
}

void UpgradeController::InitAditionalBlocks() {
    // The clamped level, never the stored one: a huge stored value would append blocks without end.
    const int level = _depthUpgrade->Level;
    engine::Log::Debug(engine::Log::Format("message {0}", level));
    if (level < _scene.optimizedDepth || _scene.blocks == nullptr) return;
    // With optimizedDepth 2 and 10 blocks per iteration, level 2 appends 10 blocks, the same as a
    // single step in AddDepthBlocks, and level 5 appends (5 - 2) * 10 + 15 = 45. Below level 2
    // nothing is appended.
    const int amount = level == _scene.optimizedDepth
                           ? _scene.blocksPerIteration
                           : (level - _scene.optimizedDepth) * _scene.blocksPerIteration + kCatchUpBlocks;
    _scene.blocks->InstantiateAdditionalBlocks(amount);
}

void UpgradeController::UpdateView(int64_t) {
    for (UpgradeButton& button : _scene.upgradesButtons) {
        Upgrade* upgrade = GetUpgradeByType(button.Type);
        // An upgrade is missing until InitUpgrades has built it; its button is then left as it
        // stands.
        if (upgrade == nullptr) continue;
        const int64_t price = upgrade->Price();
        bool interactable = button.FreeUpgrade || MoneyController::IsEnoughMoney(price);
        button.Price->SetText("$" + AbbrevationUtility::AbbreviateNumber(static_cast<float>(price)));
        button.Value->SetText(button.StartSymbol + std::to_string(upgrade->Value()) + button.EndSymbol);
        // Levels count from 0, so with 1000 levels the last is 999. This check comes after the
        // ordinary labels to overwrite the price, withdraw a free offer that could no longer raise
        // anything, and overrule the affordability result.
        if (_scene.levelCount == upgrade->Level + 1) {
            button.Price->SetText("MAX");
            button.EnableFreeUpgrade(false);
            interactable = false;
        }
        button.Button->SetInteractable(interactable);
    }
}

void UpgradeController::InitializeUpgradeButtons() {
    const int offered = engine::Random::Range(0, 3);
    Orvex::AdsProvider* ads = Orvex::ServiceProvider::Ads();
    // The draw has to exceed the setting: at 70, a draw of 0.8 makes the offer and 0.5 does not.
    // No offer is made unless a rewarded video is available at this moment.
    const bool offer =
        ads != nullptr && ads->RVAvailable() && engine::Random::Value() > _scene.freeUpgradeChance / 100.0f;
    for (size_t i = 0; i < _scene.upgradesButtons.size(); ++i) {
        UpgradeButton& button = _scene.upgradesButtons[i];
        // One index is compared with all buttons, so at most one of them is free, and an offer
        // left from the previous idle is withdrawn from the others.
        const bool isFree = offer && static_cast<int>(i) == offered;
        button.EnableFreeUpgrade(isFree);
        button.UiShiny->SetEnabled(isFree);
    }
    // Runs after the flags are dealt out, because a free button can be pressed whatever the
    // balance, and because UpdateView takes the offer back from an upgrade already at its last
    // level.
    UpdateView();
}

// The free path only starts the video; the level rises later, in the callback for the type. The
// paid path charges, raises, saves and redraws at once. A missing button or upgrade, or one at its
// last level, changes no level and costs nothing.
void UpgradeController::IncreaseUpgrade(UpgradeType type) {
    UpgradeButton* button = ButtonOf(type);
    Upgrade* upgrade = GetUpgradeByType(type);
    if (button == nullptr || upgrade == nullptr || upgrade->Level >= _scene.levelCount - 1) {
        UpdateCoinsPerSec();
        return;
    }
    if (button->FreeUpgrade) {
        Orvex::AdsProvider* ads = Orvex::ServiceProvider::Ads();
        if (ads == nullptr) return;
        // The video can outlast this controller, so the callback holds a Ref and gives up when Get
        // returns null instead of using a bare this pointer.
        engine::Ref<UpgradeController> self(this);
        ads->ShowRV(button->RVName, [self, type](bool rewardReceived) {
            UpgradeController* controller = self.Get();
            if (controller == nullptr) return;
            switch (type) {
                case UpgradeType::toys:
                    controller->OnRVFreeToy(rewardReceived);
                    break;
                case UpgradeType::depth:
                    controller->OnRVFreeDepth(rewardReceived);
                    break;
                case UpgradeType::offline:
                    controller->OnRVFreeOffline(rewardReceived);
                    break;
            }
        });
    } else {
        // The price is read before the level rises, so the amount charged belongs to the level the
        // button was showing. Nothing here compares it with the balance: UpdateView does that by
        // disabling a button the player cannot afford.
        MoneyController::DecreaseMoney(upgrade->Price());
        upgrade->Level += 1;
        UpdateStorage();
        const int value = upgrade->Value();
        LogAdjustEvents(type, value);
        SendEvent("reached_upgrade", std::string(UpgradeTypeName(type)), value);
        // Needed even though a balance change also redraws the buttons, since the charge was made
        // while the level was still the old one.
        UpdateView();
        if (type == UpgradeType::depth) AddDepthBlocks();
    }
    UpdateCoinsPerSec();
}

void UpgradeController::AddDepthBlocks() {
    const int level = _depthUpgrade->Level;
    // Tests the level after the step, so with optimizedDepth 2 the step from 1 to 2 is the first
    // to append blocks.
    if (level >= _scene.optimizedDepth && _scene.blocks != nullptr)
        _scene.blocks->InstantiateAdditionalBlocks(_scene.blocksPerIteration);
    engine::Log::Debug(engine::Log::Format("added blockes {0}", level));
}

// Uses up the free offer once the video is rewarded; an unrewarded one leaves level and offer as
// they were, so the player can try again.
void UpgradeController::OnRVFreeToy(bool rewardReceived) {
    if (!rewardReceived) {
        engine::Log::Warning("OnRVFreeToy: Reward was not received!");
        return;
    }
    SendEvent("RV_More_objects");
    // The offer is cleared before UpdateView, which would otherwise still count the button as free
    // and keep it pressable without enough money.
    ToysButton().EnableFreeUpgrade(false);
    _toyCountUpgrade->Level += 1;
    UpdateView();
    UpdateStorage();
}

void UpgradeController::OnRVFreeDepth(bool rewardReceived) {
    if (!rewardReceived) {
        engine::Log::Warning("OnRVFreeDepth: Reward was not received!");
        return;
    }
    DepthButton().EnableFreeUpgrade(false);
    _depthUpgrade->Level += 1;
    UpdateView();
    SendEvent("RV_More_depth");
    // Reads the value after the level has risen, as the paid path does, so both report the depth
    // just reached.
    LogAdjustEvents(UpgradeType::depth, _depthUpgrade->Value());
    UpdateStorage();
    const int level = _depthUpgrade->Level;
    if (level >= _scene.optimizedDepth && _scene.blocks != nullptr)
        _scene.blocks->InstantiateAdditionalBlocks(_scene.blocksPerIteration);
}

void UpgradeController::OnRVFreeOffline(bool rewardReceived) {
    if (!rewardReceived) {
        engine::Log::Warning("OnRVFreeOffline: Reward was not received!");
        return;
    }
    OfflineButton().EnableFreeUpgrade(false);
    _offlineEarningUpgrade->Level += 1;
    SendEvent("RV_Offline_Earnings");
    UpdateView();
    UpdateStorage();
    // IncreaseUpgrade refreshes the rate when it returns, which may be before the video has ended,
    // so the new offline level has to be applied here.
    UpdateCoinsPerSec();
}

// Expects the value after the step. Toys report one milestone, depth reports by its own spacing
// rules, and offline reports nothing. The token lookup stands apart from those rules, so its
// outcome does not affect the events below it.
void UpgradeController::LogAdjustEvents(UpgradeType type, int value) {
    if (type == UpgradeType::toys) {
        if (value == 20) SendEvent("reached_toys_20");
        return;
    }
    if (type != UpgradeType::depth) return;
    if (const auto token = depthTokens.find(value); token != depthTokens.end()) {
        sdk::Attribution::TrackEvent(token->second);
        engine::Log::Debug(
            engine::Log::Format("pushed event {0} levels : token = {1}", value, token->second));
    }
    // From 500 to 1609 each multiple of 10 shares one event name with the depth as a parameter:
    // 510 sends "reached_depth_id" with "510". Outside that range only multiples of 50 count, and
    // the depth is part of the name: 1650 sends "reached_depth_1650", while 1620 returns without
    // sending.
    if (value >= 500 && value < 1610) {
        if (value % 10 != 0) return;
        SendEvent("reached_depth_id", "depth_id", std::to_string(value));
    } else {
        if (value % 50 != 0) return;
        SendEvent(engine::Log::Format("reached_depth_{0}", value));
    }
    // Reached only by depths that passed their spacing test, and here the depth is in the name for
    // both ranges.
    SendEventToTenjin("reached_depth_" + std::to_string(value));
}

// Needs all three upgrades to exist, so it must not run before InitUpgrades; OnApplicationQuit
// checks _isInitialized for that reason.
void UpgradeController::UpdateStorage() {
    PlayerPrefs::SetInt(kDepthKey, _depthUpgrade->Level);
    PlayerPrefs::Save();
    PlayerPrefs::SetInt(kToysKey, _toyCountUpgrade->Level);
    PlayerPrefs::Save();
    PlayerPrefs::SetInt(kOfflineKey, _offlineEarningUpgrade->Level);
    PlayerPrefs::Save();
}

void UpgradeController::UpdateCoinsPerSec() {
    // A value of 120 coins per minute gives 2 per second. Before the upgrades exist the rate keeps
    // its previous value, at first 0.
    if (_offlineEarningUpgrade)
        _offlineEarningsPerSecond = static_cast<float>(_offlineEarningUpgrade->Value()) / 60.0f;
}

void UpgradeController::InvalidateOfflineEarnings() {
    const engine::DateTime now = Times::current();
    const engine::DateTime since = StoredSessionMark(now);
    // A clock set back earns nothing, and the mark stays, so setting it forward again pays no time twice.
    const double elapsed = std::max((now - since).TotalSeconds(), 0.0);

    // The key holds text, so the numeric read gives 0: the amount is the rate times the time away.
    float amount = PlayerPrefs::GetFloat(kOfflineAmountKey, 0.0f) +
                   _offlineEarningsPerSecond * static_cast<float>(elapsed);
    // The stored text is what counts: its 7 digits drop the rounding noise of the product.
    PlayerPrefs::SetString(kOfflineAmountKey, NumberText::Format(amount));
    amount = NumberText::ParseFloat(PlayerPrefs::GetString(kOfflineAmountKey)).value_or(0.0f);
    // The mark moves before the threshold test, so time is used up even when the amount is too
    // small to offer.
    PlayerPrefs::SetString(kLastSessionTimeKey, std::to_string(std::max(now, since).Ticks()));

    // Written as a negated comparison so that NaN, for which every ordering test is false, also
    // leaves here.
    if (!(amount > kOfflineOfferThreshold)) return;
    // The cap is applied before the cast, because converting a float too large for int64_t is
    // undefined. An amount of 100.5 truncates to 100, and 5000 becomes 3000.
    const int64_t coins =
        amount >= static_cast<float>(kOfflineMaximum) ? kOfflineMaximum : static_cast<int64_t>(amount);
    MoneyController::SetOfflineMoney(std::clamp(coins, kOfflineMinimum, kOfflineMaximum));
    // The offline screen opens only while the session is idle; in any other state the money is set
    // without showing it.
    const bool idle =
        SessionController::HasInstance() &&
        SessionController::Instance()->CurrentSessionState() == SessionController::SessionState::Idle;
    UIController* ui = Core::UI();
    if (idle && ui != nullptr && ui->OfflineScreen() != nullptr) ui->OfflineScreen()->Show();
}

Upgrade* UpgradeController::GetUpgradeByType(UpgradeType type) {
    switch (type) {
        case UpgradeType::toys:
            return _toyCountUpgrade.get();
        case UpgradeType::depth:
            return _depthUpgrade.get();
        case UpgradeType::offline:
            return _offlineEarningUpgrade.get();
    }
    return nullptr;
}

// The pointer leads into the vector in _scene, so it must not be kept across a SetSceneData call,
// which replaces that vector.
UpgradeButton* UpgradeController::ButtonOf(UpgradeType type) {
    const auto found = std::find_if(_scene.upgradesButtons.begin(), _scene.upgradesButtons.end(),
                                    [type](const UpgradeButton& button) { return button.Type == type; });
    return found != _scene.upgradesButtons.end() ? &*found : nullptr;
}

void UpgradeController::Money() {
    MoneyController::AddMoney(kDeveloperGift);
}

void UpgradeController::SetDepth() {
    // Before InitUpgrades only the stored level changes, and InitUpgrades then reads and clamps
    // it. Buttons and blocks are not refreshed here.
    if (_depthUpgrade) _depthUpgrade->Level = _scene.debugDepth;
    PlayerPrefs::SetInt(kDepthKey, _scene.debugDepth);
    PlayerPrefs::Save();
}

void UpgradeController::OnApplicationPause(bool paused) {
    if (paused && _isInitialized) InvalidateOfflineEarnings();
}

void UpgradeController::OnApplicationQuit() {
    // The time mark is written even when start-up never finished, but the levels are not, as there
    // would be none to save.
    if (_isInitialized) UpdateStorage();
    MarkLastSessionTime();
}

void UpgradeController::OnDestroy() {
    // The subscriptions call into this object, so they are dropped before it goes away.
    _subscriptions.clear();
}

void UpgradeController::MarkLastSessionTime() {
    const engine::DateTime now = Times::current();
    // Taking the later of the two times keeps a clock that was set back from moving the mark into
    // the past, which would make the same hours count again.
    PlayerPrefs::SetString(kLastSessionTimeKey,
                           std::to_string(std::max(now, StoredSessionMark(now)).Ticks()));
}

engine::DateTime UpgradeController::StoredSessionMark(engine::DateTime now) {
    // A missing key falls back to the present tick count, so a first run measures zero time away
    // and logs no warning.
    const std::string lastText = PlayerPrefs::GetString(kLastSessionTimeKey, std::to_string(now.Ticks()));
    const NumberText::IntegerParse last = NumberText::ParseInt64(lastText);
    if (last.status == NumberText::ParseStatus::Ok && last.value >= 0 && last.value <= kLastCalendarTick) {
        return engine::DateTime(last.value);
    }
    engine::Log::Warning(engine::Log::Format(
        "UpgradeController: \"{0}\" holds \"{1}\", not a time; offline time counts from now",
        kLastSessionTimeKey, lastText));
    return now;
}

}  // namespace Zentrik
