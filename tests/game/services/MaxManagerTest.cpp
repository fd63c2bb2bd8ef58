/*
 * Tests how MaxManager loads, retries, shows and rotates ad units, and how paid impressions are
 * reported, against a scripted ad SDK. A test sets the scenario and any remote overrides first,
 * then calls Boot, then advances time so that loads, refreshes and closings can happen. Results
 * are read from the manager's public counters and unit ids, from SDK queries and events, and from
 * the recorded event log. The two tests without Boot call the manager's calculations directly.
 */
#include "game/services/MaxManager.h"

#include "engine/runtime/Time.h"
#include "tests/game/services/AdsFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Orvex {
namespace {

using sdk::AdMediation;

class MaxManagerTest : public test::AdsFixture {
protected:
    // Writes down every unit the SDK displays, in order.
    void RecordDisplays() {
        // Both formats append to the same vector, which lets a test check how rewarded and
        // interstitial ads interleave and not just the order within one format.
        _subscriptions.push_back(AdMediation::Rewarded().OnAdDisplayedEvent.Scoped(
            [this](const std::string& unit, const sdk::AdInfo&) { _displayed.push_back(unit); }));
        _subscriptions.push_back(AdMediation::Interstitial().OnAdDisplayedEvent.Scoped(
            [this](const std::string& unit, const sdk::AdInfo&) { _displayed.push_back(unit); }));
    }

    std::vector<std::string> _displayed;
    // Declared after _displayed and so destroyed before it: the handlers' owner goes while the
    // vector they write to still exists.
    std::vector<engine::Subscription> _subscriptions;
};

TEST_F(MaxManagerTest, RetryDelayDoublesUpToSixtyFourSeconds) {
    // The delay is 2 to the power of the failure count, with the exponent held at 6. Five failures
    // give 32 s, six give 64 s, and 100 still gives 64 s.
    const std::pair<int, float> cases[] = {{0, 1.0f},  {1, 2.0f},  {2, 4.0f},  {3, 8.0f},
                                           {5, 32.0f}, {6, 64.0f}, {7, 64.0f}, {100, 64.0f}};
    for (auto [failures, seconds] : cases) EXPECT_EQ(MaxManager::RetryDelay(failures), seconds) << failures;
}

TEST_F(MaxManagerTest, AFailingUnitIsRetriedAfterGrowingDelaysOfGameTime) {
    UseScenario(R"({"load_latency": 0, "load_failures": 8})");
    std::vector<double> failedAt;
    // Subscribed before Boot because the load latency is 0 and the first failure comes soon after
    // the first request.
    engine::Subscription failures = AdMediation::Rewarded().OnAdLoadFailedEvent.Scoped(
        [&failedAt](const std::string&, const sdk::AdErrorInfo&) {
            failedAt.push_back(engine::Time::ElapsedTime());
        });
    Boot();
    // Seven waits separate eight failures: 2 + 4 + 8 + 16 + 32 + 64 + 64 = 190 s, plus one second
    // of slack. The first wait is 2 s and not 1 s because the failure is counted before the delay
    // is worked out.
    RunSeconds(2 + 4 + 8 + 16 + 32 + 64 + 64 + 1);
    ASSERT_EQ(failedAt.size(), 8u);
    const double expected[] = {2, 4, 8, 16, 32, 64, 64};
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        // One frame of answer latency on top of the wait.
        EXPECT_NEAR(failedAt[i + 1] - failedAt[i], expected[i], 0.05) << "after failure " << i + 1;
    }
    // The counter itself is not capped, just the delay. The eighth failure starts another 64 s
    // wait, and the ninth load succeeds within the next 65 s, which sets the counter back to 0.
    EXPECT_EQ(maxManager->retryAttempt, 8);
    RunSeconds(65);
    EXPECT_EQ(maxManager->retryAttempt, 0);
    EXPECT_TRUE(maxManager->rvAdinfo);
}

TEST_F(MaxManagerTest, APendingRetryWaitsWhileGameTimeIsStopped) {
    UseScenario(R"({"load_latency": 0, "load_failures": 1})");
    Boot();
    RunFrames(1);
    ASSERT_EQ(maxManager->retryAttemptInter, 1);
    const int requests = AdMediation::LoadRequestCount(maxManager->current_interstitialAdUnitId);
    // The retry is already waiting here. Ten seconds of frames at time scale 0 must not use up any
    // of its 2 s, so the request count stays put until the scale is 1 again.
    engine::Time::SetTimeScale(0.0f);
    RunSeconds(10);
    EXPECT_EQ(AdMediation::LoadRequestCount(maxManager->current_interstitialAdUnitId), requests);
    engine::Time::SetTimeScale(1.0f);
    RunSeconds(2.1);
    EXPECT_EQ(AdMediation::LoadRequestCount(maxManager->current_interstitialAdUnitId), requests + 1);
    EXPECT_EQ(maxManager->retryAttemptInter, 0);
}

TEST_F(MaxManagerTest, EachFormatSwitchesUnitSetsAfterTheConfiguredNumberOfShownAds) {
    UseScenario(R"({"load_latency": 0, "rewarded_length": 0.5, "interstitial_length": 0.5})");
    // With a frequency of 2, a unit set serves two shown ads and then the other set takes over.
    // Five rounds therefore give sets 1, 1, 2, 2, 1 for each format, which covers the switch back
    // as well. Each format keeps its own count; a shared one would switch after a single round.
    remote->overrides["nextAdUnitFrequency"] = "2";
    RecordDisplays();
    Boot();
    const std::string rv1 = remote->GetParameter("rvAndroidMax");
    const std::string rv2 = remote->GetParameter("rvAndroidMax_2");
    const std::string inter1 = remote->GetParameter("interAndroidMax");
    const std::string inter2 = remote->GetParameter("interAndroidMax_2");
    ASSERT_EQ(maxManager->rewardedAdUnitId_2, rv2);
    for (int i = 0; i < 5; ++i) {
        RunFrames(2);
        maxManager->ShowRv();
        // An ad lasts 0.5 s in this scenario, so 0.6 s lets it finish before the next one is
        // shown.
        RunSeconds(0.6);
        maxManager->ShowInterstitial();
        RunSeconds(0.6);
    }
    EXPECT_EQ(_displayed,
              (std::vector<std::string>{rv1, inter1, rv1, inter1, rv2, inter2, rv2, inter2, rv1, inter1}));
}

TEST_F(MaxManagerTest, TheBannerSwitchesAfterTwoPaidImpressions) {
    UseScenario(R"({"banner_refresh": 5})");
    Boot();
    const std::string banner1 = maxManager->bannerAdUnitId;
    const std::string banner2 = maxManager->bannerAdUnitId_2;
    ASSERT_TRUE(AdMediation::IsBannerShowing(banner1));
    // Long enough for the first load and one refresh after 5 s, which makes two paid impressions
    // and brings the counter from 2 down to 0.
    RunSeconds(1.1 + 6.0);
    EXPECT_EQ(maxManager->countToChangeAdUnit_Banner, 0);
    // The second unit is expected after this call: it puts the new banner up, takes the old one
    // down and starts the counter again at 2.
    ads->ShowBanner();
    EXPECT_EQ(maxManager->current_bannerAdUnitId, banner2);
    EXPECT_TRUE(AdMediation::IsBannerShowing(banner2));
    EXPECT_FALSE(AdMediation::IsBannerShowing(banner1));
    EXPECT_EQ(maxManager->countToChangeAdUnit_Banner, 2);
    ads->HideBanner();
    EXPECT_FALSE(AdMediation::IsBannerShowing(banner2));
}

TEST_F(MaxManagerTest, EveryPaidImpressionReachesAttributionAndTheBackEnd) {
    Boot();
    RunSeconds(1.1);
    const std::string unit = maxManager->current_rewardedAdUnitId;
    ads->ShowRV("RV_Revive", [](bool) {});
    RunFrames(2);
    // Kept as the reference for both reports, so the test does not depend on which revenue or
    // network the SDK picks.
    const sdk::AdInfo shown = *AdMediation::GetAdInfo(unit);
    std::vector<test::RecordedEvent> revenue;
    for (const test::RecordedEvent& event : Recorded("attribution")) {
        if (event.name == "ad_revenue") revenue.push_back(event);
    }
    ASSERT_EQ(revenue.size(), 2u);  // the banner's first impression, then the video's
    EXPECT_EQ(revenue[0].params["unit"], maxManager->current_bannerAdUnitId);
    // Drops the banner's entry so that index 0 is the rewarded video. The comparison covers the
    // whole object, so an added or missing key fails too.
    revenue.erase(revenue.begin());
    EXPECT_EQ(revenue[0].params, (nlohmann::json{{"source", "max_mediation_sdk"},
                                                 {"revenue", shown.revenue},
                                                 {"currency", "USD"},
                                                 {"network", shown.networkName},
                                                 {"unit", unit},
                                                 {"placement", ""}}));
    std::vector<test::RecordedEvent> impressions;
    for (const test::RecordedEvent& event : Recorded("backend")) {
        if (event.name == "ad_impression") impressions.push_back(event);
    }
    ASSERT_EQ(impressions.size(), 2u);
    EXPECT_EQ(impressions[1].params, (nlohmann::json{{"ad_platform", "MaxMediation"},
                                                     {"ad_source", shown.networkName},
                                                     {"ad_unit_name", unit},
                                                     {"ad_format", "REWARDED"},
                                                     {"value", shown.revenue},
                                                     {"currency", "USD"}}));
    EXPECT_TRUE(Logged().Contains("Adjust : OnAdRevenuePaidEvent"));
}

TEST_F(MaxManagerTest, ProfitabilityComparesTheLastLoadedAds) {
    const auto ad = [](double revenue) {
        sdk::AdInfo info;
        info.revenue = revenue;
        return std::optional<sdk::AdInfo>(info);
    };
    // A missing ad on either side gives true. With both present, the rewarded ad must earn
    // strictly more: 0.02 against 0.01 passes, while 0.01 against 0.01 does not.
    const struct {
        std::optional<sdk::AdInfo> rv;
        std::optional<sdk::AdInfo> inter;
        bool profitable;
    } cases[] = {
        {std::nullopt, std::nullopt, true}, {ad(0.01), std::nullopt, true}, {std::nullopt, ad(0.01), true},
        {ad(0.02), ad(0.01), true},         {ad(0.01), ad(0.01), false},    {ad(0.01), ad(0.02), false},
    };
    for (const auto& c : cases) {
        // The ads are set directly on the manager, so no load is needed, and the same answer is
        // expected through the ads provider. Without a rewarded ad its revenue reads as 0.
        maxManager->rvAdinfo = c.rv;
        maxManager->interdinfo = c.inter;
        EXPECT_EQ(maxManager->IsRvProfitableThenInterstitial(), c.profitable);
        EXPECT_EQ(ads->IsRVProfitableThenInter(), c.profitable);
        EXPECT_EQ(maxManager->RVAdRevenue(), c.rv ? c.rv->revenue : 0.0);
    }
}

}  // namespace
}  // namespace Orvex
