/*
 * Simulates an ad mediation service: loads are decided by the scenario, held per ad unit, then
 * shown as a full-screen card or a banner, with events reporting the progress. The public methods
 * are thin wrappers over the helpers above them, and all of them share one State reached through
 * S(). A full-screen unit goes from StartLoad to `ready`, and ShowFullscreen uses that ad up and
 * opens an AdCard, of which one can be open at a time. A banner instead keeps its ad and runs a
 * reload loop that lasts until the banner is created again or the SDK is reset. Delayed work goes
 * through Later, which drops it after a Reset.
 */
#include "sdk/ads/AdMediation.h"

#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Ref.h"
#include "platform/Network.h"
#include "sdk/SdkHost.h"
#include "sdk/ads/AdBanner.h"
#include "sdk/ads/AdCard.h"
#include "sdk/ads/AdDebugger.h"

#include <fmt/format.h>

#include <cstdint>
#include <map>

namespace sdk {
namespace {

enum class Format { Rewarded, Interstitial, Banner };

// These are the texts AdInfo::adFormat carries and the debugger prints. The final return covers a
// value outside the enumerators; with no default case, a compiler that warns on switches can point
// out a format added later.
const char* FormatName(Format format) {
    switch (format) {
        case Format::Rewarded:
            return "REWARDED";
        case Format::Interstitial:
            return "INTER";
        case Format::Banner:
            return "BANNER";
    }
    return "";
}

// What is known about one ad unit. `loading` and `ready` together make LoadFullscreen ignore a
// request, while `last` outlives the show, so GetAdInfo still answers after the ad was used up.
struct UnitState {
    Format format = Format::Rewarded;
    bool loading = false;
    std::optional<AdInfo> ready;  // filled and not yet shown
    std::optional<AdInfo> last;   // last filled or shown
    // Counts what callers asked for, including requests that were ignored or came before
    // initialisation, and each banner reload.
    int loadRequests = 0;
    // Counts only loads that began with a network route; it is compared with the scenario's
    // loadFailures.
    int loadsStarted = 0;
    // Counts attempts that had a ready ad and no other card open; it is compared with
    // displayFailures.
    int shows = 0;
    // Banners only.
    bool bannerCreated = false;
    bool bannerShowing = false;
    uint64_t bannerGeneration = 0;  // a new banner stops the refresh loop of the one before
    AdMediation::BannerPosition position = AdMediation::BannerPosition::BottomCenter;
    engine::Color background;
    std::map<std::string, std::string> extraParameters;
    engine::Ref<AdBanner> view;  // on screen while showing with a loaded ad
};

// Everything Reset clears, gathered in one struct so that assigning a fresh State is enough. A
// field added here is reset without further code; anything kept outside it, like `epoch`, is not.
struct State {
    bool initialized = false;
    std::string sdkKey;
    engine::Event<> onInitialized;
    RewardedAdEvents rewarded;
    FullscreenAdEvents interstitial;
    BannerAdEvents banner;
    AdScenario scenario;
    bool closeAtEnd = true;
    std::map<std::string, UnitState> units;
    std::optional<engine::Random::Stream> random;
    engine::Ref<AdCard> card;
};

// Created on first use and never moved. Reset assigns into the same object, so references to the
// event groups remain valid although their contents are replaced, whereas references to a
// UnitState do not survive it.
State& S() {
    static State state;
    return state;
}

// Bumped by Reset, so answers still in flight from before are dropped.
uint64_t epoch = 0;

// Runs `work` on the main thread after `seconds` of real time (at the next frame's start for 0),
// unless the SDK has been reset meanwhile.
void Later(float seconds, std::function<void()> work) {
    // The epoch is copied when the work is scheduled. Work scheduled at epoch 0 that comes due
    // after one Reset compares 0 with 1 and does not run.
    SdkHost::After(seconds, [work = std::move(work), at = epoch] {
        if (at == epoch) work();
    });
}

// Lets rewarded ads and interstitials share one code path through the common base. Only these two
// formats may be passed: a banner would get the interstitial events.
FullscreenAdEvents& EventsOf(Format format) {
    return format == Format::Rewarded ? static_cast<FullscreenAdEvents&>(S().rewarded) : S().interstitial;
}

// Finds the unit or creates it, and sets its format to that of the latest call. The reference
// stays valid when other units are added, because std::map does not move its elements. Queries use
// find instead, so that asking about an unknown id does not create it.
UnitState& Unit(const std::string& adUnitId, Format format) {
    UnitState& unit = S().units[adUnitId];
    unit.format = format;
    return unit;
}

// The stream is created on the first draw and dropped by Reset, so the next draw after that
// creates it again.
engine::Random::Stream& Random() {
    if (!S().random) S().random = engine::Random::CreateStream("ad_mediation");
    return *S().random;
}

double RevenueOf(const AdNetwork& network, Format format) {
    switch (format) {
        case Format::Rewarded:
            return network.rewarded;
        case Format::Interstitial:
            return network.interstitial;
        case Format::Banner:
            return network.banner;
    }
    return 0.0;
}

// The auction: one network by weight.
AdInfo Fill(const std::string& adUnitId, Format format) {
    const std::vector<AdNetwork>& networks = S().scenario.networks;
    float total = 0.0f;
    for (const AdNetwork& network : networks) total += network.weight;
    float pick = Random().Range(0.0f, total);
    const AdNetwork* winner = &networks.back();
    for (const AdNetwork& network : networks) {
        if (pick < network.weight) {
            winner = &network;
            break;
        }
        pick -= network.weight;
    }
    return {.adUnitIdentifier = adUnitId,
            .adFormat = FormatName(format),
            .networkName = winner->name,
            .placement = {},
            .revenue = RevenueOf(*winner, format)};
}

// Starts one load; after the unit's latency `answer` gets the ad, or none with the error.
void StartLoad(
    const std::string& adUnitId, Format format,
    std::function<void(const std::string&, const std::optional<AdInfo>&, const AdErrorInfo&)> answer) {
    UnitState& unit = Unit(adUnitId, format);
    const AdUnitBehaviour& behaviour = S().scenario.For(adUnitId);
    unit.loading = true;
    const bool online = platform::Network::IsReachable();
    // The counter moves only when online, since && stops early, so an offline request does not use
    // up a configured failure. With loadFailures at 2, the counter values 0 and 1 fail and the
    // third online load goes on to the fill check.
    const bool failed = online && unit.loadsStarted++ < behaviour.loadFailures;
    // Drawn now, not at the answer, so the sequence does not depend on latencies.
    const bool filled =
        online && !failed && (behaviour.fillRate >= 1.0f || Random().Value() < behaviour.fillRate);
    std::optional<AdInfo> info;
    if (filled) info = Fill(adUnitId, format);
    AdErrorInfo error;
    if (!online) {
        error = {AdErrorInfo::kNoNetwork, "No internet connection"};
    } else if (failed) {
        error = {AdErrorInfo::kLoadFailed, "Ad failed to load: network error"};
    } else if (!filled) {
        error = {AdErrorInfo::kNoFill, "No Fill"};
    }
    // The unit is looked up again by id when the answer is due rather than held by reference.
    // State is updated before `answer` runs, so a handler already finds the unit ready, or free to
    // load again after a failure. A failed load leaves an earlier `ready` ad in place, which lets
    // a banner keep its ad through a failed refresh.
    Later(behaviour.loadLatency, [adUnitId, format, info, error, answer = std::move(answer)] {
        UnitState& unit = Unit(adUnitId, format);
        unit.loading = false;
        if (info) unit.ready = unit.last = info;
        answer(adUnitId, info, error);
    });
}

// Counts the request before any check, then either reports a failure, ignores it or starts a load.
// An ignored request raises no event of its own; the caller hears from the load already running,
// or can check readiness.
void LoadFullscreen(const std::string& adUnitId, Format format) {
    UnitState& unit = Unit(adUnitId, format);
    ++unit.loadRequests;
    if (!S().initialized) {
        Later(0.0f, [adUnitId, format] {
            EventsOf(format).OnAdLoadFailedEvent.Invoke(
                adUnitId, {AdErrorInfo::kLoadFailed, "The SDK is not initialised"});
        });
        return;
    }
    if (unit.loading || unit.ready) return;
    StartLoad(adUnitId, format,
              [format](const std::string& id, const std::optional<AdInfo>& info, const AdErrorInfo& error) {
                  if (info)
                      EventsOf(format).OnAdLoadedEvent.Invoke(id, *info);
                  else
                      EventsOf(format).OnAdLoadFailedEvent.Invoke(id, error);
              });
}

// False for each unit while a card is open, even if the unit holds an ad, because a show would
// fail at that moment.
bool IsReady(const std::string& adUnitId) {
    auto found = S().units.find(adUnitId);
    return found != S().units.end() && found->second.ready.has_value() && !S().card;
}

void DisplayFailed(const std::string& adUnitId, Format format, AdErrorInfo error, AdInfo info) {
    Later(0.0f, [adUnitId, format, error, info] {
        EventsOf(format).OnAdDisplayFailedEvent.Invoke(adUnitId, error, info);
    });
}

// The checks run from what costs nothing to what uses the ad up. With no ad, or with another card
// open, the unit is left as it was and a later show can still succeed. After that the ad is
// consumed, even if displayFailures then makes the show fail. With displayFailures at 1, the first
// attempt compares 0 < 1 and fails, and the second compares 1 < 1 and opens the card.
void ShowFullscreen(const std::string& adUnitId, const std::string& placement, Format format) {
    UnitState& unit = Unit(adUnitId, format);
    // Without a ready ad the failure event still carries the unit, format and placement, with an
    // empty network name and zero revenue.
    AdInfo info = unit.ready.value_or(AdInfo{adUnitId, FormatName(format), {}, {}, 0.0});
    info.placement = placement;
    if (!unit.ready) {
        DisplayFailed(adUnitId, format, {AdErrorInfo::kNotReady, "No ad is ready for this ad unit"}, info);
        return;
    }
    if (S().card) {
        DisplayFailed(adUnitId, format, {AdErrorInfo::kDisplayFailed, "Another ad is being shown"}, info);
        return;
    }
    unit.ready.reset();
    unit.last = info;
    if (unit.shows++ < S().scenario.For(adUnitId).displayFailures) {
        DisplayFailed(adUnitId, format, {AdErrorInfo::kDisplayFailed, "The ad failed to display"}, info);
        return;
    }
    const bool rewarded = format == Format::Rewarded;
    AdCard::Definition card{
        .title = info.networkName,
        .rewarded = rewarded,
        .lengthSeconds = rewarded ? S().scenario.rewardedLength : S().scenario.interstitialLength,
        .closeAtEnd = S().closeAtEnd,
        .onClicked =
            [adUnitId, format, info] {
                Later(0.0f,
                      [adUnitId, format, info] { EventsOf(format).OnAdClickedEvent.Invoke(adUnitId, info); });
            },
        .onCompleted =
            [adUnitId, rewarded, info] {
                if (!rewarded) return;
                Later(0.0f, [adUnitId, info] {
                    S().rewarded.OnAdReceivedRewardEvent.Invoke(adUnitId, AdReward{}, info);
                });
            },
        .onClosed =
            [adUnitId, format, info] {
                // Cleared at once, not in the delayed part, so that by the time the hidden event
                // arrives IsReady and ShowFullscreen no longer see this card.
                S().card = nullptr;
                Later(0.0f,
                      [adUnitId, format, info] { EventsOf(format).OnAdHiddenEvent.Invoke(adUnitId, info); });
            },
    };
    S().card = AdCard::Open(std::move(card));
    Later(0.0f, [adUnitId, format, info] {
        EventsOf(format).OnAdDisplayedEvent.Invoke(adUnitId, info);
        EventsOf(format).OnAdRevenuePaidEvent.Invoke(adUnitId, info);
    });
}

// Brings the view in line with the unit's state: removed unless the banner is showing and has an
// ad, opened if missing, then given the current creative. Repeated calls are harmless to an open
// view, so callers change the state first and then call this.
void UpdateBannerView(const std::string& adUnitId) {
    UnitState& unit = S().units[adUnitId];
    if (!unit.bannerShowing || !unit.ready) {
        if (AdBanner* view = unit.view.Get()) engine::Object::Destroy(view->GetGameObject());
        unit.view = nullptr;
        return;
    }
    if (!unit.view) {
        unit.view = AdBanner::Open(
            unit.position == AdMediation::BannerPosition::TopCenter, unit.background, [adUnitId] {
                // Read at the click, not when the view was opened, because a refresh may have
                // replaced the ad since.
                std::optional<AdInfo> info = S().units[adUnitId].ready;
                if (!info) return;
                Later(0.0f, [adUnitId, info] { S().banner.OnAdClickedEvent.Invoke(adUnitId, *info); });
            });
    }
    unit.view->SetCreative(unit.ready->networkName);
}

// Called from both sides, since the ad may arrive before or after ShowBanner. A load that finishes
// while hidden pays nothing here, and the later ShowBanner pays it; if the banner is already
// showing, the load's answer pays.
void PayBannerImpression(const std::string& adUnitId) {
    UpdateBannerView(adUnitId);
    const UnitState& unit = S().units[adUnitId];
    if (!unit.bannerShowing || !unit.ready) return;
    S().banner.OnAdRevenuePaidEvent.Invoke(adUnitId, *unit.ready);
}

// One round of the banner loop. The wait starts at the answer, so with the default 30 s refresh
// and 1 s latency loads start about 31 s apart. Hidden banners go on reloading too, as only the
// generation is checked. An answer from an older generation raises no event and schedules no
// further round.
void LoadBanner(const std::string& adUnitId, uint64_t generation) {
    ++Unit(adUnitId, Format::Banner).loadRequests;
    StartLoad(
        adUnitId, Format::Banner,
        [generation](const std::string& id, const std::optional<AdInfo>& info, const AdErrorInfo& error) {
            UnitState& unit = Unit(id, Format::Banner);
            if (unit.bannerGeneration != generation) return;
            if (info) {
                S().banner.OnAdLoadedEvent.Invoke(id, *info);
                PayBannerImpression(id);
            } else {
                S().banner.OnAdLoadFailedEvent.Invoke(id, error);
            }
            // Banners refresh, and retry a failed load, by themselves.
            Later(S().scenario.bannerRefresh, [id, generation] {
                if (Unit(id, Format::Banner).bannerGeneration == generation) LoadBanner(id, generation);
            });
        });
}

// Units come out sorted by id, the order of the map. A line reads like "REWARDED unit_a: ready, 1
// loads, last Orbit Ads 0.0080 USD"; "loading" takes precedence over "ready", so a banner being
// refreshed on screen reads "loading, showing".
std::string DebuggerText() {
    const State& state = S();
    std::string text =
        fmt::format("Ad mediation {}\nSDK key: {}\n", state.initialized ? "initialised" : "not initialised",
                    state.sdkKey.empty() ? "(none)" : state.sdkKey.substr(0, 8) + "...");
    for (const auto& [id, unit] : state.units) {
        std::string fill = unit.last
                               ? fmt::format("{} {:.4f} USD", unit.last->networkName, unit.last->revenue)
                               : "no fill yet";
        std::string status = unit.loading ? "loading" : unit.ready ? "ready" : "idle";
        if (unit.format == Format::Banner) status += unit.bannerShowing ? ", showing" : ", hidden";
        text += fmt::format("\n{} {}: {}, {} loads, last {}", FormatName(unit.format), id, status,
                            unit.loadRequests, fill);
    }
    return text;
}

}  // namespace

void AdMediation::SetSdkKey(const std::string& sdkKey) {
    S().sdkKey = sdkKey;
}

void AdMediation::InitializeSdk() {
    if (S().initialized) return;
    if (S().sdkKey.empty())
        engine::Log::Warning("Ad mediation: starting without an SDK key; set it before InitializeSdk");
    // Set before the event fires, so loads requested right after this call are already accepted. A
    // missing key is only warned about.
    S().initialized = true;
    Later(0.0f, [] { S().onInitialized.Invoke(); });
}

bool AdMediation::IsInitialized() {
    return S().initialized;
}
engine::Event<>& AdMediation::OnSdkInitializedEvent() {
    return S().onInitialized;
}
RewardedAdEvents& AdMediation::Rewarded() {
    return S().rewarded;
}
FullscreenAdEvents& AdMediation::Interstitial() {
    return S().interstitial;
}
BannerAdEvents& AdMediation::Banner() {
    return S().banner;
}

void AdMediation::LoadRewardedAd(const std::string& adUnitId) {
    LoadFullscreen(adUnitId, Format::Rewarded);
}
bool AdMediation::IsRewardedAdReady(const std::string& adUnitId) {
    return IsReady(adUnitId);
}
void AdMediation::ShowRewardedAd(const std::string& adUnitId, const std::string& placement) {
    ShowFullscreen(adUnitId, placement, Format::Rewarded);
}

void AdMediation::LoadInterstitial(const std::string& adUnitId) {
    LoadFullscreen(adUnitId, Format::Interstitial);
}
bool AdMediation::IsInterstitialReady(const std::string& adUnitId) {
    return IsReady(adUnitId);
}
void AdMediation::ShowInterstitial(const std::string& adUnitId, const std::string& placement) {
    ShowFullscreen(adUnitId, placement, Format::Interstitial);
}

// Starts the unit's banner afresh. The flag and the old ad are cleared before UpdateBannerView so
// that it removes an existing view, and the raised generation ends the previous reload loop;
// without that two loops would run side by side.
void AdMediation::CreateBanner(const std::string& adUnitId, BannerPosition position) {
    UnitState& unit = Unit(adUnitId, Format::Banner);
    unit.bannerCreated = true;
    unit.bannerShowing = false;
    unit.position = position;
    unit.ready.reset();
    UpdateBannerView(adUnitId);
    LoadBanner(adUnitId, ++unit.bannerGeneration);
}

void AdMediation::SetBannerBackgroundColor(const std::string& adUnitId, engine::Color color) {
    Unit(adUnitId, Format::Banner).background = color;
}

void AdMediation::SetBannerExtraParameter(const std::string& adUnitId, const std::string& key,
                                          const std::string& value) {
    Unit(adUnitId, Format::Banner).extraParameters[key] = value;
}

void AdMediation::ShowBanner(const std::string& adUnitId) {
    UnitState& unit = Unit(adUnitId, Format::Banner);
    if (!unit.bannerCreated) {
        engine::Log::Warning(
            fmt::format("Ad mediation: ShowBanner for {} before CreateBanner; nothing shown", adUnitId));
        return;
    }
    if (unit.bannerShowing) return;
    unit.bannerShowing = true;
    PayBannerImpression(adUnitId);
}

// Takes the view down but keeps the loaded ad and the reload loop, so the next ShowBanner can use
// the ad at once.
void AdMediation::HideBanner(const std::string& adUnitId) {
    auto found = S().units.find(adUnitId);
    if (found == S().units.end()) return;
    found->second.bannerShowing = false;
    UpdateBannerView(adUnitId);
}

bool AdMediation::IsBannerShowing(const std::string& adUnitId) {
    auto found = S().units.find(adUnitId);
    return found != S().units.end() && found->second.bannerShowing;
}

std::optional<AdInfo> AdMediation::GetAdInfo(const std::string& adUnitId) {
    auto found = S().units.find(adUnitId);
    return found != S().units.end() ? found->second.last : std::nullopt;
}

void AdMediation::ShowMediationDebugger() {
    AdDebugger::Open(DebuggerText());
}

// The units' counters carry on. A unit that has already started 3 loads will not fail any under a
// new scenario whose loadFailures is 2. Ads already filled keep their network and revenue.
void AdMediation::SetScenario(AdScenario scenario) {
    S().scenario = std::move(scenario);
}
const AdScenario& AdMediation::Scenario() {
    return S().scenario;
}
// Read when a full-screen ad opens. Reset puts it back to true.
void AdMediation::SetCloseAtEnd(bool closeAtEnd) {
    S().closeAtEnd = closeAtEnd;
}

int AdMediation::LoadRequestCount(const std::string& adUnitId) {
    auto found = S().units.find(adUnitId);
    return found != S().units.end() ? found->second.loadRequests : 0;
}

bool AdMediation::IsShowingAd() {
    return static_cast<bool>(S().card);
}

// The epoch goes up first so that answers already queued do nothing when due. The card and banner
// views must be destroyed before the state is replaced, because the state holds the references
// that lead to them.
void AdMediation::Reset() {
    ++epoch;
    if (AdCard* card = S().card.Get()) engine::Object::Destroy(card->GetGameObject());
    for (auto& [id, unit] : S().units) {
        if (AdBanner* view = unit.view.Get()) engine::Object::Destroy(view->GetGameObject());
    }
    S() = State{};
}

}  // namespace sdk
