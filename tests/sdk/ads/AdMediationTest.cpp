/*
 * Drives the ad mediation through loading, showing and closing, and checks the order of the
 * notifications it sends. A scenario sets latencies, lengths and failures, the helpers advance the
 * headless engine's time, and handlers add a line to seen for each notification. Tests then
 * compare seen as a whole, so an extra, missing or misplaced notification fails them. The
 * mediation, network mode and random seed are global, which is why SetUp sets them before the SDK
 * is initialized and frames run.
 */
#include "sdk/ads/AdMediation.h"

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Time.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/InputQueue.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/UIImage.h"
#include "engine/widgets/testing/WidgetFixture.h"
#include "platform/Network.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sdk {
namespace {

// A started SDK on the headless engine that writes down every notification as "<kind> <unit>".
class AdMediationTest : public engine::test::WidgetFixture {
protected:
    void SetUp() override {
        WidgetFixture::SetUp();
        AdMediation::Reset();
        platform::Network::SetMode(platform::NetworkMode::Online);
        // Fills and auction winners are drawn at random; a fixed seed makes them the same on each
        // run.
        engine::Random::SetSeed(7);
        Record(AdMediation::Rewarded(), "rv");
        Record(AdMediation::Interstitial(), "inter");
        // The reward is subscribed apart from Record(), which handles just the notifications that
        // both fullscreen formats share.
        AdMediation::Rewarded().OnAdReceivedRewardEvent.Subscribe(
            [this](const std::string& unit, const AdReward&, const AdInfo&) {
                seen.push_back("rv reward " + unit);
            });
        AdMediation::Banner().OnAdLoadedEvent.Subscribe(
            [this](const std::string& unit, const AdInfo&) { seen.push_back("banner loaded " + unit); });
        AdMediation::Banner().OnAdRevenuePaidEvent.Subscribe(
            [this](const std::string& unit, const AdInfo&) { seen.push_back("banner revenue " + unit); });
        AdMediation::SetSdkKey("test-key");
        AdMediation::InitializeSdk();
        RunFrames(1);
    }

    void TearDown() override {
        AdMediation::Reset();
        platform::Network::SetMode(platform::NetworkMode::Auto);
        WidgetFixture::TearDown();
    }

    // The handlers copy format because they outlive this call, but they hold the fixture by
    // pointer. Failures also carry their code, as in "rv failed rv -1009".
    void Record(FullscreenAdEvents& events, const std::string& format) {
        events.OnAdLoadedEvent.Subscribe([this, format](const std::string& unit, const AdInfo&) {
            seen.push_back(format + " loaded " + unit);
        });
        events.OnAdLoadFailedEvent.Subscribe(
            [this, format](const std::string& unit, const AdErrorInfo& error) {
                seen.push_back(format + " failed " + unit + " " + std::to_string(error.code));
            });
        events.OnAdDisplayedEvent.Subscribe([this, format](const std::string& unit, const AdInfo&) {
            seen.push_back(format + " displayed " + unit);
        });
        events.OnAdDisplayFailedEvent.Subscribe(
            [this, format](const std::string& unit, const AdErrorInfo& error, const AdInfo&) {
                seen.push_back(format + " display failed " + unit + " " + std::to_string(error.code));
            });
        events.OnAdHiddenEvent.Subscribe([this, format](const std::string& unit, const AdInfo&) {
            seen.push_back(format + " hidden " + unit);
        });
        events.OnAdRevenuePaidEvent.Subscribe([this, format](const std::string& unit, const AdInfo&) {
            seen.push_back(format + " revenue " + unit);
        });
    }

    // Replaces the scenario of an SDK that is already running, so call it before the loads it
    // should affect. A failing ASSERT_TRUE leaves only this helper, which keeps an empty scenario
    // from being dereferenced, but the calling test goes on.
    void UseScenario(const char* json) {
        std::string error;
        std::optional<AdScenario> scenario = AdScenario::FromJson(nlohmann::json::parse(json), &error);
        ASSERT_TRUE(scenario) << error;
        AdMediation::SetScenario(*scenario);
    }

    void LoadRewarded(const std::string& unit) {
        AdMediation::LoadRewardedAd(unit);
        // Just over the default latency of 1 s; a scenario with a longer latency would fail the
        // check below.
        RunSeconds(1.1);
        ASSERT_TRUE(AdMediation::IsRewardedAdReady(unit));
    }

    void ClickScreenCentreOf(const char* path) {
        engine::GameObject* target = engine::GameObject::Find(path);
        ASSERT_NE(target, nullptr) << path;
        engine::Rect rect = target->GetComponent<engine::RectTransform>()->ScreenRect();
        // A rectangle at x 100 with width 40 gives a centre of x 120. Down and Up are both queued
        // at that point before the one frame that handles them.
        engine::Vector2 centre{rect.x + rect.width / 2, rect.y + rect.height / 2};
        engine::InputQueue::PushPointer(engine::PointerKind::Down, centre);
        engine::InputQueue::PushPointer(engine::PointerKind::Up, centre);
        RunFrames(1);
    }

    std::vector<std::string> seen;
};

TEST_F(AdMediationTest, AUnitFillsAfterItsLatencyWithAnAuctionWinner) {
    AdMediation::LoadRewardedAd("rv");
    // 0.9 s stops short of the 1 s latency and the next 0.2 s passes it, so the fill is pinned
    // between 0.9 and 1.1 s.
    RunSeconds(0.9);
    EXPECT_FALSE(AdMediation::IsRewardedAdReady("rv"));
    RunSeconds(0.2);
    EXPECT_TRUE(AdMediation::IsRewardedAdReady("rv"));
    EXPECT_EQ(seen, std::vector<std::string>{"rv loaded rv"});
    std::optional<AdInfo> info = AdMediation::GetAdInfo("rv");
    ASSERT_TRUE(info);
    EXPECT_EQ(info->adFormat, "REWARDED");
    EXPECT_FALSE(info->networkName.empty());
    EXPECT_GT(info->revenue, 0.0);
}

TEST_F(AdMediationTest, ALoadingOrReadyUnitIgnoresFurtherLoads) {
    AdMediation::LoadInterstitial("inter");
    AdMediation::LoadInterstitial("inter");
    RunSeconds(1.1);
    // The second call met a unit that was still loading, this one meets a unit that is ready.
    // Neither brings a second notification, yet the request count still reaches 3.
    AdMediation::LoadInterstitial("inter");
    RunSeconds(1.1);
    EXPECT_EQ(seen, std::vector<std::string>{"inter loaded inter"});
    EXPECT_EQ(AdMediation::LoadRequestCount("inter"), 3);
}

TEST_F(AdMediationTest, ScriptedFailuresComeFirstAndFillRateZeroNeverFills) {
    UseScenario(
        R"({"load_latency": 0.5, "units": {"flaky": {"load_failures": 2}, "empty": {"fill_rate": 0}}})");
    // Each round lasts 0.6 s, longer than the 0.5 s latency, so both units have answered before
    // they are asked again. The unit "flaky" fails with -5001 in rounds one and two and fills in
    // round three, while "empty" answers 204 each time.
    for (int i = 0; i < 3; ++i) {
        AdMediation::LoadRewardedAd("flaky");
        AdMediation::LoadRewardedAd("empty");
        RunSeconds(0.6);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"rv failed flaky -5001", "rv failed empty 204",
                                              "rv failed flaky -5001", "rv failed empty 204",
                                              "rv loaded flaky", "rv failed empty 204"}));
}

TEST_F(AdMediationTest, WithoutANetworkEveryLoadFails) {
    platform::Network::SetMode(platform::NetworkMode::Offline);
    AdMediation::LoadRewardedAd("rv");
    RunSeconds(1.1);
    EXPECT_EQ(seen, std::vector<std::string>{"rv failed rv -1009"});
    platform::Network::SetMode(platform::NetworkMode::Online);
    // The failed load leaves the unit free to be requested again, so the same unit fills once the
    // network is back.
    AdMediation::LoadRewardedAd("rv");
    RunSeconds(1.1);
    EXPECT_TRUE(AdMediation::IsRewardedAdReady("rv"));
}

TEST_F(AdMediationTest, FillsAndNetworksRepeatForTheSameSeed) {
    UseScenario(R"({"fill_rate": 0.5, "load_latency": 0})");
    auto run = [this] {
        std::vector<std::string> outcome;
        for (int i = 0; i < 12; ++i) {
            // A fresh unit for each load, since a unit that is already ready would ignore the
            // request and draw nothing new.
            const std::string unit = "u" + std::to_string(i);
            AdMediation::LoadInterstitial(unit);
            // With a latency of 0 the answer is in by the next frame.
            RunFrames(1);
            std::optional<AdInfo> info = AdMediation::GetAdInfo(unit);
            outcome.push_back(info ? info->networkName : "no fill");
        }
        return outcome;
    };
    const std::vector<std::string> first = run();
    // The second run uses the same unit names, so the units of the first must be gone. The
    // scenario is set again as well, before the SDK restarts.
    AdMediation::Reset();
    AdMediation::SetScenario(
        *AdScenario::FromJson(nlohmann::json::parse(R"({"fill_rate": 0.5, "load_latency": 0})"), nullptr));
    AdMediation::InitializeSdk();
    // Puts the generator back at the start of its sequence, right before the run that must repeat
    // the first.
    engine::Random::SetSeed(7);
    EXPECT_EQ(run(), first);
    // Two runs that fill every unit, or none, would match whatever the seed; at a fill rate of 0.5
    // the twelve loads must give both outcomes.
    EXPECT_NE(std::count(first.begin(), first.end(), "no fill"), 0);
    EXPECT_NE(std::count(first.begin(), first.end(), "no fill"), 12);
}

TEST_F(AdMediationTest, AHeadlessRewardedVideoPaysAtItsEndThenCloses) {
    LoadRewarded("rv");
    seen.clear();
    AdMediation::ShowRewardedAd("rv", "RV_Revive");
    RunFrames(1);
    EXPECT_EQ(seen, (std::vector<std::string>{"rv displayed rv", "rv revenue rv"}));
    EXPECT_TRUE(AdMediation::IsShowingAd());
    // Showing uses the ad up at once, though its info stays available and now carries the
    // placement.
    EXPECT_FALSE(AdMediation::IsRewardedAdReady("rv"));
    EXPECT_EQ(AdMediation::GetAdInfo("rv")->placement, "RV_Revive");
    // The game stops its time while the ad is open; the ad runs on real time regardless.
    engine::Time::SetTimeScale(0.0f);
    // The default video lasts 5 s. After 4.8 s there are still only the two opening notifications;
    // another 0.3 s passes the end and brings the reward, then the close.
    RunSeconds(4.8);
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_NE(engine::GameObject::Find("AdCard/Countdown"), nullptr);
    RunSeconds(0.3);
    EXPECT_EQ(seen,
              (std::vector<std::string>{"rv displayed rv", "rv revenue rv", "rv reward rv", "rv hidden rv"}));
    EXPECT_FALSE(AdMediation::IsShowingAd());
    RunFrames(1);
    EXPECT_EQ(engine::GameObject::Find("AdCard"), nullptr);
    // The time scale is global, so it goes back to normal for the tests that follow.
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(AdMediationTest, TheCloseButtonBeforeTheEndClosesWithoutReward) {
    // A game screen on a layer of its own, covering everything, must not take the click.
    engine::Canvas::SetSortingLayers({"Default", "UI"});
    engine::Canvas* screen = MakeCanvas("Screen", 100);
    screen->SetSortingLayerName("UI");
    engine::GameObject* cover = MakeWidget("Cover", screen, {0.0f, 0.0f, 1080.0f, 1920.0f});
    cover->AddComponent<engine::UIImage>();
    int coverClicks = 0;
    // Counts clicks that reach the game screen, to prove that the ad on top takes the click
    // instead.
    cover->AddComponent<engine::Button>()->OnClick().Subscribe([&coverClicks] { ++coverClicks; });
    LoadRewarded("rv");
    AdMediation::ShowRewardedAd("rv");
    RunSeconds(2.0);
    auto* countdown = engine::GameObject::Find("AdCard/Countdown")->GetComponent<engine::Text>();
    // 2 s into a 5 s video leaves 3 s on the countdown.
    EXPECT_EQ(countdown->GetText(), "3");
    seen.clear();
    ClickScreenCentreOf("AdCard/Close");
    // Runs well past the 5 s at which the video would have ended, so a reward still paid after
    // closing would show up in seen.
    RunSeconds(6.0);
    EXPECT_EQ(seen, std::vector<std::string>{"rv hidden rv"});
    EXPECT_EQ(coverClicks, 0);
    EXPECT_EQ(engine::GameObject::Find("AdCard"), nullptr);
    // Sorting layers are global too, so the list is cut back to the default one.
    engine::Canvas::SetSortingLayers({"Default"});
}

TEST_F(AdMediationTest, InWindowsAPlayedAdWaitsForItsCloseButton) {
    AdMediation::SetCloseAtEnd(false);
    LoadRewarded("rv");
    AdMediation::ShowRewardedAd("rv");
    // The video is over after 5 s, but with closing at the end switched off the reward is the last
    // notification and the ad stays open. The click below then brings the hidden notification.
    RunSeconds(6.0);
    EXPECT_EQ(seen.back(), "rv reward rv");
    EXPECT_TRUE(AdMediation::IsShowingAd());
    ClickScreenCentreOf("AdCard/Close");
    RunFrames(1);
    EXPECT_EQ(seen.back(), "rv hidden rv");
}

TEST_F(AdMediationTest, ShowsThatCannotPlayFailToDisplay) {
    UseScenario(
        R"({"load_latency": 0, "interstitial_length": 1, "units": {"broken": {"display_failures": 1}}})");
    // This unit was never loaded, which gives -24 rather than the -23 of an ad that is loaded but
    // can't be displayed.
    AdMediation::ShowInterstitial("none");
    AdMediation::LoadInterstitial("broken");
    AdMediation::LoadInterstitial("other");
    RunFrames(1);
    AdMediation::ShowInterstitial("broken");
    AdMediation::ShowInterstitial("other");
    // A ready unit ignores loads, so the second "inter loaded broken" shows that the failed
    // display used up the first ad.
    AdMediation::LoadInterstitial("broken");
    RunFrames(1);
    // The one scripted failure is spent by now; this show fails because "other" is still on
    // screen. That ad lasts 1 s, so it closes within the 1.1 s below and its hidden line comes
    // last.
    AdMediation::ShowInterstitial("broken");
    RunSeconds(1.1);
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "inter display failed none -24", "inter loaded broken", "inter loaded other",
                        "inter display failed broken -23", "inter displayed other", "inter revenue other",
                        "inter loaded broken", "inter display failed broken -23", "inter hidden other"}));
}

TEST_F(AdMediationTest, AShownBannerPaysAtLoadAndAtEveryRefresh) {
    UseScenario(R"({"banner_refresh": 10})");
    AdMediation::CreateBanner("banner", AdMediation::BannerPosition::BottomCenter);
    RunSeconds(1.1);
    EXPECT_EQ(seen, std::vector<std::string>{"banner loaded banner"});
    AdMediation::ShowBanner("banner");
    // Revenue is reported within ShowBanner itself, as no frame has run since the call.
    EXPECT_EQ(seen.back(), "banner revenue banner");
    // Refreshed 10 s after the first answer, answered 1 s later.
    RunSeconds(11.0);
    // The refresh adds one load and one payment to the two lines already there.
    EXPECT_EQ(seen.size(), 4u);
    int clicks = 0;
    // The handler refers to the local counter, so a scoped subscription is used, which ends with
    // this test.
    engine::Subscription clicking = AdMediation::Banner().OnAdClickedEvent.Scoped(
        [&clicks](const std::string&, const AdInfo&) { ++clicks; });
    ClickScreenCentreOf("AdBanner/Creative");
    RunFrames(1);
    EXPECT_EQ(clicks, 1);
    AdMediation::HideBanner("banner");
    RunFrames(1);
    EXPECT_EQ(engine::GameObject::Find("AdBanner"), nullptr);
    // Long enough for one more refresh. The hidden banner still loads, but the list below ends
    // without another payment: revenue is reported only for a banner that is shown.
    RunSeconds(11.0);
    EXPECT_EQ(seen, (std::vector<std::string>{"banner loaded banner", "banner revenue banner",
                                              "banner loaded banner", "banner revenue banner",
                                              "banner loaded banner"}));
}

TEST_F(AdMediationTest, TheDebuggerListsEveryUnit) {
    LoadRewarded("rv-unit");
    AdMediation::ShowMediationDebugger();
    auto* report = engine::GameObject::Find("AdDebugger/Report")->GetComponent<engine::Text>();
    // LoadRewarded has waited for the fill, so the unit must be listed as ready. On failure the
    // whole report is printed.
    EXPECT_NE(report->GetText().find("REWARDED rv-unit: ready"), std::string::npos) << report->GetText();
    ClickScreenCentreOf("AdDebugger/Close");
    RunFrames(1);
    EXPECT_EQ(engine::GameObject::Find("AdDebugger"), nullptr);
}

}  // namespace
}  // namespace sdk
