#include "game/services/AdsProviderMax.h"

#include "engine/runtime/Time.h"
#include "game/services/GlobalConstants.h"
#include "game/services/StorageModule.h"
#include "tests/game/services/AdsFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace Orvex {
namespace {

using sdk::AdMediation;

class AdsProviderMaxTest : public test::AdsFixture {
protected:
    // Starts `count` sessions as the score screen does.
    void StartSessions(int count) {
        for (int i = 0; i < count; ++i) ads->IncreaseInterstitalPattern();
    }
    // An interstitial asked for, shown to its end and closed.
    void WatchInterstitial(int* closedCount) {
        // The provider keeps this callback after the ad closes, so the counter must outlive later
        // interstitials too. A failed assertion leaves only this helper, and the test goes on.
        ASSERT_TRUE(ads->ShowInter([closedCount] { ++*closedCount; }));
        RunSeconds(5.2);
    }
};

TEST_F(AdsProviderMaxTest, PatternParsingAgainstTheStoredSessionCount) {
    // The numbers that parse become the frequencies; with fewer than two, 0 and 2 stand in. The
    // skips left are the first frequency minus gameCount, or the second once gameCount has passed
    // the first: 2;2 gives 1 at gameCount 1, 0 at 2 and 2 at 5. A part that is no number logs one
    // error and is left out, so a;4;5 yields 4 and 5.
    const struct {
        const char* pattern;
        int gameCount;
        std::vector<int> frequencies;
        int skipsLeft;
        int parseErrors;
    } cases[] = {
        {"2;2", 5, {2, 2}, 2, 0},  {"2;2", 2, {2, 2}, 0, 0},   {"2;2", 1, {2, 2}, 1, 0},
        {"3", 0, {0, 2}, 0, 0},    {"a;4;5", 0, {4, 5}, 4, 1}, {"", 0, {0, 2}, 0, 1},
        {"3;;1", 1, {3, 1}, 2, 1}, {" 1; 3", 4, {1, 3}, 3, 0},
    };
    for (const auto& c : cases) {
        AdsProviderMax* fresh = Spawn("Ads")->AddComponent<AdsProviderMax>();
        StorageModule::SetValue<int>("gameCount", c.gameCount);
        Logged().Clear();
        fresh->ParseInterPattern(c.pattern);
        EXPECT_EQ(fresh->Frequencies(), c.frequencies) << c.pattern;
        EXPECT_EQ(fresh->InterSkipsLeft(), c.skipsLeft) << c.pattern << " with gameCount " << c.gameCount;
        EXPECT_EQ(Logged().Count(engine::LogLevel::Error, "Was not able to parse InterstitialPattern value"),
                  c.parseErrors)
            << c.pattern;
    }
}

TEST_F(AdsProviderMaxTest, InterstitialsWaitForThePatternThenForTheMinimumDelay) {
    Boot();
    RunSeconds(1.1);
    ASSERT_TRUE(ads->InterAvailable());
    EXPECT_EQ(ads->InterSkipsLeft(), 2);
    int closed = 0;
    EXPECT_FALSE(ads->ShowInter([&closed] { ++closed; }));
    EXPECT_TRUE(Logged().Contains("<color=yellow>amount to next inter 2 </color>"));

    StartSessions(2);
    EXPECT_TRUE(Logged().Contains("<color=yellow>_interSkipsLeft 0</color>"));
    // The first interstitial of a run is not held back by the minimum delay.
    WatchInterstitial(&closed);
    EXPECT_EQ(closed, 1);
    // A shown interstitial sets the count back to 2, so the pattern must be worked off again.
    EXPECT_EQ(ads->InterSkipsLeft(), 2);

    StartSessions(2);
    RunSeconds(1.0);
    Logged().Clear();
    EXPECT_FALSE(ads->ShowInter([&closed] { ++closed; }));
    EXPECT_TRUE(Logged().Contains("Interstitial is not ready"));
    // With the 5.2 s of watching and the 1.0 s before, this makes 30.2 s, just past the minimum.
    RunSeconds(24.0);  // 30 s after the last one was displayed
    WatchInterstitial(&closed);
    EXPECT_EQ(closed, 2);
}

TEST_F(AdsProviderMaxTest, APaidVideoHoldsInterstitialsBackForTheRemoteMinimumDelay) {
    // No skips are left to work off, so a refusal below comes from the delay.
    remote->overrides["InterstitialPattern"] = "0;0";
    const struct {
        const char* delay;
        double after;  // seconds after the reward
        bool allowed;
    } cases[] = {{"30", 29.0, false},
                 {"30", 31.0, true},
                 {"10", 9.0, false},
                 {"10", 11.0, true},
                 {"0", 0.0, true},
                 // Malformed: the built-in 30 s, not none.
                 {"soon", 29.0, false},
                 {"soon", 31.0, true}};
    Boot();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.delay) + " s delay, asked " + std::to_string(c.after) + " s after");
        // Changed after Boot on each pass, so the provider must read the delay anew and not keep
        // the value it started with.
        remote->overrides["_minInterDelay"] = c.delay;
        RunSeconds(1.1);
        ASSERT_TRUE(ads->RVAvailable());
        bool answered = false;
        Logged().Clear();
        ads->ShowRV("RV_Free_Depth", [&answered](bool) { answered = true; });
        // Stops on the frame of the answer, so that the wait below counts from the reward and not
        // from the video's end. The limit of 600 frames keeps a missing answer from looping
        // forever.
        for (int frame = 0; frame < 600 && !answered; ++frame) RunFrames(1);
        ASSERT_TRUE(answered);
        EXPECT_EQ(Logged().Count(engine::LogLevel::Error, "the built-in 30 s apply"),
                  c.delay == std::string("soon") ? 1 : 0);
        RunSeconds(c.after);
        Logged().Clear();
        EXPECT_EQ(ads->ShowInter([] {}), c.allowed);
        EXPECT_EQ(Logged().Contains("Interstitial is not ready"), !c.allowed);
        RunSeconds(5.2);  // an interstitial asked for plays to its end
    }
}

TEST_F(AdsProviderMaxTest, SkipsMayGoBelowZeroAndStillAllowAnInterstitial) {
    Boot();
    RunSeconds(1.1);
    // From 2, five sessions give 2 - 5 = -3; the check for an interstitial must accept a negative
    // count as well as zero.
    StartSessions(5);
    EXPECT_EQ(ads->InterSkipsLeft(), -3);
    int closed = 0;
    WatchInterstitial(&closed);
    EXPECT_EQ(closed, 1);
}

TEST_F(AdsProviderMaxTest, AnOpenInterstitialStopsGameTimeAndItsCloseRunsTheLatestCallbackEachTime) {
    remote->overrides["InterstitialPattern"] = "0;0";
    remote->overrides["_minInterDelay"] = "0";
    Boot();
    RunSeconds(1.1);
    int first = 0;
    ASSERT_TRUE(ads->ShowInter([&first] { ++first; }));
    RunFrames(3);
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    RunSeconds(5.2);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_EQ(first, 1);
    // The callback stays set: the next interstitial's close runs it again unless replaced.
    RunSeconds(1.1);
    // Goes to the manager directly, because ShowInter would put a new callback in place of the
    // first.
    maxManager->ShowInterstitial();
    RunSeconds(5.2);
    EXPECT_EQ(first, 2);
}

TEST_F(AdsProviderMaxTest, WithoutBannerAndInterstitialsNothingIsRequested) {
    remote->overrides["allow_bannerinter"] = "0";
    // With no skips in the way, the refused ShowInter below is down to no ad being loaded.
    remote->overrides["InterstitialPattern"] = "0;0";
    Boot();
    RunSeconds(1.1);
    EXPECT_FALSE(ads->ShowInter([] {}));
    EXPECT_EQ(AdMediation::LoadRequestCount(maxManager->current_interstitialAdUnitId), 0);
    EXPECT_FALSE(AdMediation::IsBannerShowing(maxManager->current_bannerAdUnitId));
    EXPECT_TRUE(AdMediation::IsRewardedAdReady(maxManager->current_rewardedAdUnitId));
}

TEST_F(AdsProviderMaxTest, ARewardedVideoAnswersItsCallerExactlyOnce) {
    // The first report decides: a reward answers true and a hide answers false. That answer clears
    // RVCallaback, so later reports of the same video find nobody to call.
    enum Report { Reward, Hidden };
    const struct {
        std::vector<Report> reports;
        std::vector<bool> answers;
    } cases[] = {
        {{Reward, Hidden}, {true}},
        {{Hidden, Reward}, {false}},
        {{Reward, Reward, Hidden, Hidden}, {true}},
        {{Hidden, Hidden}, {false}},
    };
    // No load wait is needed: ShowRV keeps its callback even with no video ready, and the reports
    // are then raised by hand.
    Boot();
    const std::string unit = maxManager->current_rewardedAdUnitId;
    sdk::AdInfo info;
    info.adUnitIdentifier = unit;
    for (const auto& c : cases) {
        std::vector<bool> answers;
        ads->ShowRV("RV_Revive", [&answers](bool rewardReceived) { answers.push_back(rewardReceived); });
        for (Report report : c.reports) {
            if (report == Reward)
                AdMediation::Rewarded().OnAdReceivedRewardEvent.Invoke(unit, sdk::AdReward{}, info);
            else
                AdMediation::Rewarded().OnAdHiddenEvent.Invoke(unit, info);
        }
        EXPECT_EQ(answers, c.answers);
        EXPECT_FALSE(ads->RVCallaback);
    }
}

TEST_F(AdsProviderMaxTest, AVideoThatFailsToDisplayAnswersFalseOnceAndTheNextOnePays) {
    UseScenario(R"({"display_failures": 1})");
    Boot();
    RunSeconds(1.1);
    ASSERT_TRUE(ads->RVAvailable());
    std::vector<bool> answers;
    const auto record = [&answers](bool rewardReceived) { answers.push_back(rewardReceived); };
    ads->ShowRV("RV_Revive", record);
    RunSeconds(1.0);
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_FALSE(ads->RVCallaback);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);

    RunSeconds(1.1);  // reloaded at once
    ASSERT_TRUE(ads->RVAvailable());
    ads->ShowRV("RV_Revive", record);
    RunSeconds(5.2);
    EXPECT_EQ(answers, (std::vector<bool>{false, true}));
}

TEST_F(AdsProviderMaxTest, APaidVideoRestartsThePacingAndClosesTwice) {
    Boot();
    RunSeconds(1.1);
    ASSERT_TRUE(ads->RVAvailable());
    StartSessions(2);
    int closes = 0;
    engine::Subscription closing = ads->AdsClosed.Scoped([&closes] { ++closes; });
    std::vector<bool> answers;
    ads->ShowRV("RV_Free_Toy", [&answers](bool rewardReceived) { answers.push_back(rewardReceived); });
    RunFrames(3);
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    EXPECT_FALSE(ads->RVAvailable());
    RunSeconds(5.2);
    EXPECT_EQ(answers, std::vector<bool>{true});
    // One paid video raises AdsClosed twice, so listeners must bear a repeated close.
    EXPECT_EQ(closes, 2);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_EQ(ads->InterSkipsLeft(), 2);
    // Works the skips off again, so the refusal below comes from the delay that the video
    // restarted.
    StartSessions(2);
    EXPECT_FALSE(ads->ShowInter([] {}));
    EXPECT_TRUE(Logged().Contains("Interstitial is not ready"));
}

TEST_F(AdsProviderMaxTest, ShownAdsAreCountedByAnalyticsAndAttribution) {
    remote->overrides["InterstitialPattern"] = "0;0";
    remote->overrides["_minInterDelay"] = "0";
    Boot();
    RunSeconds(1.1);
    ads->ShowRV("RV_Revive", [](bool) {});
    RunSeconds(5.2);
    ASSERT_TRUE(ads->ShowInter([] {}));
    RunSeconds(5.2);
    std::vector<std::string> names;
    for (const test::RecordedEvent& event : GameEvents("backend")) {
        // Impressions are left out, so the list below holds just the events for shown and
        // requested ads, in order.
        if (event.name != "ad_impression") names.push_back(event.name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"rewarded_video_shown", "interstitial_requested_to_be_shown",
                                               "interstitial_shown"}));
    std::vector<std::string> tokens;
    for (const test::RecordedEvent& event : Recorded("attribution")) {
        if (event.name == "event") tokens.push_back(event.params["token"]);
    }
    EXPECT_EQ(tokens, (std::vector<std::string>{GlobalConstants::Adjust::RvEventToken,
                                                GlobalConstants::Adjust::InterstitialEventToken}));
}

TEST_F(AdsProviderMaxTest, ShowingWithNothingReadyKeepsTheCallbackForTheNextVideo) {
    Boot();
    std::vector<bool> answers;
    ads->ShowRV("RV_Golden_Claw", [&answers](bool rewardReceived) { answers.push_back(rewardReceived); });
    // Longer than the 1.1 s in which other tests get a video, so one that loads late does not
    // answer the waiting callback by itself.
    RunSeconds(7.0);
    EXPECT_TRUE(answers.empty());
    EXPECT_TRUE(ads->RVCallaback);
}

}  // namespace
}  // namespace Orvex
