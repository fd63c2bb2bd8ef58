/*
 * Exercises the finish screen from the moment a session ends to the payment and the return to
 * idle. Finish sets the game count, the session state and the session's money before showing the
 * screen; the stored "next", the remote overrides and the video revenue then decide which offer
 * appears. Tests click a button, answer the ad through the callback kept by FakeAds, and compare
 * the balance and the session state. Remote values are set before Finish, since the offer is
 * chosen when the screen shows.
 */
#include "game/screens/FinishUI.h"

#include "ScreensFixture.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Transform.h"
#include "engine/runtime/testing/LogCapture.h"
#include "engine/widgets/CanvasGroup.h"
#include "game/core/Claw.h"
#include "game/core/SessionController.h"
#include "game/screens/ArrowRouletteModule.h"
#include "game/screens/RouletteModule.h"
#include "game/screens/UIController.h"
#include "game/services/AdsProvider.h"
#include "game/services/AnalyticsProvider.h"
#include "game/services/BaseRemoteConfigProvider.h"
#include "game/services/InternetChecker.h"
#include "game/services/MaxManager.h"
#include "game/services/ServiceProvider.h"
#include "game/services/StorageModule.h"
#include "sdk/RewardsProgram.h"
#include "tests/game/core/ClawParts.h"
#include "tests/game/core/RemoteOverrides.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace Zentrik {
namespace {

// Ads whose availability, profitability and answers the test decides.
class FakeAds final : public Orvex::AdsProvider {
public:
    // By default both kinds of ad are ready and the rewarded video pays more, so a multiplied
    // claim takes the video path unless a test changes this.
    bool rvReady = true;
    bool interReady = true;
    bool rvPaysMore = true;
    bool interShows = true;                // false: the pacing refuses the interstitial
    // Empty until a video is asked for, which keeps "no request" apart from a request with an
    // empty placement name.
    std::optional<std::string> placement;  // of the last rewarded video asked for
    RVCallback onRvClosed;
    std::function<void()> onInterClosed;
    int interRequests = 0;
    int rvRequests = 0;

    // Keeps the callback without calling it, so the video counts as still playing until the test
    // answers with true or false.
    void ShowRV(const std::string& shownPlacement, RVCallback onClosed, const std::string&,
                std::optional<int>) override {
        ++rvRequests;
        placement = shownPlacement;
        onRvClosed = std::move(onClosed);
    }
    // A refused interstitial returns false and drops the callback, so a claim that waited for it
    // would never be answered.
    bool ShowInter(std::function<void()> callback) override {
        ++interRequests;
        if (!interShows) return false;
        onInterClosed = std::move(callback);
        return true;
    }
    bool IsRVProfitableThenInter() const override { return rvPaysMore; }

protected:
    bool RewardedVideoReady() const override { return rvReady; }
    bool InterstitialReady() const override { return interReady; }
};

using test::RemoteOverrides;

class FinishUITest : public test::ScreensFixture {
protected:
    // The services are created first, then handed to the ServiceProvider, and the screens are
    // built last, as they depend on both the provider and the session.
    void SetUp() override {
        ScreensFixture::SetUp();
        engine::Log::SetDebugEnabled(true);
        Orvex::InternetChecker::Reset();
        sdk::RewardsProgram::Reset();
        engine::GameObject* services = Spawn("Services");
        ads = services->AddComponent<FakeAds>();
        remote = services->AddComponent<RemoteOverrides>();
        analytics = services->AddComponent<Orvex::AnalyticsProvider>();
        maxManager = services->AddComponent<Orvex::MaxManager>();
        remote->overrides["special_ad_offer_enabled"] = "0";  // each test that wants it turns it on
        Orvex::ServiceProvider::SceneData data;
        data.analytics = analytics;
        data.remoteConfig = remote;
        data.ads = ads;
        data.maxManager = maxManager;
        data.utilizePreloaderScene = false;
        Spawn("ServiceProvider")->AddComponent<Orvex::ServiceProvider>(data);
        session = SpawnWith<SessionController>("SessionController");
        session->SetSessionCounter(2);  // past the start-up idle
        BuildScreens();
        RunFrames(2);
    }

    void TearDown() override {
        sdk::RewardsProgram::Reset();
        ScreensFixture::TearDown();
    }

    // Hides the fixture's method of the same name and calls it first, then keeps pointers to the
    // finish screen's widgets out of its scene data.
    void BuildScreens() {
        ScreensFixture::BuildScreens();
        finish = screens.finish;
        FinishUI::SceneData data = finish->GetSceneData();
        // At 100 the plain finish offers the double without any chance involved, so tests can rely
        // on it.
        data.tripleShowChance = 100.0f;
        finish->SetSceneData(data);
        group = data.finishGroup;
        claim = data.claimCoins;
        twice = data.doubleCoins;
        thrice = data.tripleCoins;
        claimX = data.claimX;
        noThanks = data.noThanks;
        rouletteExit = data.rouletteExit;
        extension = data.rvExtension;
        rouletteTake = data.rouletteCoins;
        roulette = data.roulette;
        arrow = roulette->GetGameObject()->GetComponentInChildren<ArrowRouletteModule>(true);
        mistplay = data.mistplayParent;
        bar = data.progressBar;
        locked = data.closedMistplay;
        light = data.mistplayLight;
        percents = data.mistplayPercents;
        // A marker text, so that a test can tell a label left alone from one the screen rewrote.
        percents->SetText("scene");
        money = data.moneyText;
        claimXText = data.claimXText;
        ui = screens.ui;
        Claw* claw = test::MakeClaw(nullptr);
        // The core receives the claw and the UI controller before the controller is initialised.
        core->SetSceneData({.claw = claw, .toys = toys, .ui = ui});
        ui->Init();
    }

    // A finish of `coins` after `games` sessions, as the session state machine shows it.
    void Finish(int64_t coins, int games = 1) {
        Orvex::StorageModule::SetValue<int>("gameCount", games);
        session->SetCurrentSessionState(SessionController::SessionState::Finished);
        MoneyController::SetSessionMoney(coins);
        finish->Show();
        RunFrames(1);
    }
    static bool Shown(const engine::Component* widget) { return widget->GetGameObject()->ActiveSelf(); }
    // Stands in for a loaded rewarded video with a known revenue, the figure compared with the
    // special offer's cost.
    void SetRevenue(double revenue) {
        sdk::AdInfo loaded;
        loaded.revenue = revenue;
        maxManager->rvAdinfo = loaded;
    }
    int64_t Balance() const { return MoneyController::Money().Value(); }
    // A claim that paid ends the session, so idle means the claim went through.
    bool Idle() const { return session->CurrentSessionState() == SessionController::SessionState::Idle; }
    // Invokes the event directly, so a click arrives whatever state the button is in; the screen
    // itself has to ignore clicks that come too late.
    void Click(engine::Button* button) { button->OnClick().Invoke(); }

    FakeAds* ads = nullptr;
    RemoteOverrides* remote = nullptr;
    Orvex::AnalyticsProvider* analytics = nullptr;
    Orvex::MaxManager* maxManager = nullptr;
    SessionController* session = nullptr;
    UIController* ui = nullptr;
    FinishUI* finish = nullptr;
    engine::CanvasGroup* group = nullptr;
    engine::Button *claim = nullptr, *twice = nullptr, *thrice = nullptr, *claimX = nullptr;
    engine::Button *noThanks = nullptr, *rouletteExit = nullptr, *extension = nullptr,
                   *rouletteTake = nullptr;
    engine::Text *money = nullptr, *claimXText = nullptr, *percents = nullptr;
    RouletteModule* roulette = nullptr;
    ArrowRouletteModule* arrow = nullptr;
    engine::GameObject* mistplay = nullptr;
    engine::UIImage *bar = nullptr, *locked = nullptr, *light = nullptr;
};

// An offer is due when the game count is greater than the stored "next". Starting from 0, game 1
// gets one and "next" becomes 3; games 2 and 3 are not greater than 3; game 4 is, and "next" moves
// to 6. When an offer shows, it takes the place of the plain claim and the double.
TEST_F(FinishUITest, DescendingOrRouletteOffersComeOnceEveryDescRvSessions) {
    remote->overrides["desc_rv"] = "3";
    for (const char* placement : {"1", "0"}) {
        SCOPED_TRACE(placement);
        remote->overrides["roulette_rv_placement"] = placement;
        // Reset so that the second placement begins from the same schedule as the first.
        Orvex::StorageModule::SetValue<int>("next", 0);
        struct Step {
            int gameCount;
            bool offer;
            int next;
        };
        for (Step step : {Step{1, true, 3}, Step{2, false, 3}, Step{3, false, 3}, Step{4, true, 6}}) {
            Finish(100, step.gameCount);
            // This local hides the widget of the same name, hence the this-> in the check below.
            const bool roulette = std::string(placement) == "1";
            EXPECT_EQ(Shown(claim), !step.offer) << step.gameCount;
            EXPECT_EQ(Shown(this->roulette), step.offer && roulette) << step.gameCount;
            EXPECT_EQ(Shown(extension), step.offer && !roulette) << step.gameCount;
            EXPECT_EQ(Shown(twice), !step.offer) << step.gameCount;
            EXPECT_EQ(Orvex::StorageModule::GetValue<int>("next"), step.next);
            // Hides the screen and lets the fade run before the next finish is shown.
            finish->Hide();
            RunSeconds(0.2);
        }
    }
}

// The roulette and the special offer show their late claim at 2 s, the descending offer at 4 s,
// when its countdown is over. The button is sampled 0.1 s before and 0.1 s after that time. In the
// special case a roulette is due as well, but the special offer takes precedence and uses the
// other late button.
TEST_F(FinishUITest, TheLatePlainClaimShowsTwoSecondsAfterEachOfferAndPaysTheSessionOnce) {
    struct Case {
        const char* name;
        const char* placement;
        bool special;
        engine::Button** late;
        float lateAt;
    };
    for (Case c :
         {Case{"roulette", "1", false, &rouletteExit, 2.0f}, Case{"descending", "0", false, &noThanks, 4.0f},
          Case{"special", "1", true, &noThanks, 2.0f}}) {
        SCOPED_TRACE(c.name);
        Orvex::StorageModule::SetValue<int>("next", 0);
        remote->overrides["roulette_rv_placement"] = c.placement;
        remote->overrides["special_ad_offer_enabled"] = c.special ? "1" : "0";
        // The same revenue is set for all three cases, so the enabling switch alone decides
        // whether the special offer appears.
        SetRevenue(0.02);
        const int64_t before = Balance();
        Finish(40);
        EXPECT_FALSE(Shown(claim));
        RunSeconds(c.lateAt - 0.1);
        EXPECT_FALSE(Shown(*c.late));
        RunSeconds(0.2);
        ASSERT_TRUE(Shown(*c.late));
        Click(*c.late);
        EXPECT_EQ(Balance(), before + 40);
        EXPECT_TRUE(Idle());
        RunSeconds(0.3);
        EXPECT_FALSE(finish->GetGameObject()->ActiveSelf()) << "the main screen took over";
        EXPECT_TRUE(Shown(claim)) << "put back for the next finish";
    }
}

// The chance is that of the double: 100 shows the double and 0 the triple, and Multiplier follows
// with 2 or 3. Repeating the finish five times gives a choice that ignored the limits a chance to
// show itself.
TEST_F(FinishUITest, TheDoubleOrTripleOfferFollowsTheTripleShowChance) {
    // With "next" at 99 and a game count of 1, neither the descending nor the roulette offer is
    // due, which leaves the plain finish to test.
    Orvex::StorageModule::SetValue<int>("next", 99);
    for (auto [chance, doubled] : {std::pair{100.0f, true}, std::pair{0.0f, false}}) {
        FinishUI::SceneData data = finish->GetSceneData();
        data.tripleShowChance = chance;
        finish->SetSceneData(data);
        for (int i = 0; i < 5; ++i) {
            Finish(10);
            EXPECT_TRUE(Shown(claim));
            EXPECT_EQ(Shown(twice), doubled);
            EXPECT_EQ(Shown(thrice), !doubled);
            EXPECT_EQ(finish->Multiplier(), doubled ? 2 : 3);
        }
    }
}

// The cost is read the same with a comma or a point. A revenue of 0.02 beats 0.01 but not 0.03, no
// revenue beats nothing, and the switch can turn the offer off whatever the revenue.
TEST_F(FinishUITest, TheSpecialOfferNeedsAVideoPayingMoreThanTheCostInEitherDecimalMark) {
    struct Case {
        const char* cost;
        const char* enabled;
        double revenue;
        bool special;
    };
    Orvex::StorageModule::SetValue<int>("next", 99);
    for (Case c :
         {Case{"0,01", "1", 0.02, true}, Case{"0.01", "1", 0.02, true}, Case{"0,01", "1", 0.0, false},
          Case{"0,03", "1", 0.02, false}, Case{"0,01", "0", 0.02, false}}) {
        SCOPED_TRACE(std::string(c.cost) + " " + c.enabled + " " + std::to_string(c.revenue));
        remote->overrides["special_rv_cost"] = c.cost;
        remote->overrides["special_ad_offer_enabled"] = c.enabled;
        SetRevenue(c.revenue);
        Finish(10);
        EXPECT_EQ(Shown(claimX), c.special);
        EXPECT_EQ(Shown(claim), !c.special);
        // The label carries the default multiplier of 10 even in the cases where its button stays
        // hidden.
        EXPECT_EQ(claimXText->GetText(), "CLAIM X10");
        finish->Hide();
        RunSeconds(0.2);
    }
}

// The built-in cost lies below 0.02, so the offer still appears, and the bad value is logged once.
TEST_F(FinishUITest, AMalformedSpecialCostIsLoggedAndReadAsTheBuiltInOne) {
    engine::test::LogCapture log;
    remote->overrides["special_rv_cost"] = "cheap";
    remote->overrides["special_ad_offer_enabled"] = "1";
    SetRevenue(0.02);
    Finish(10);
    EXPECT_TRUE(Shown(claimX));
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "special_rv_cost"), 1);
}

// Five digits are written out, without grouping or shortening. After 0.2 s the fade-in has
// finished.
TEST_F(FinishUITest, TheMoneyLabelShowsTheSessionInFull) {
    Finish(12345);
    EXPECT_EQ(money->GetText(), "$12345");
    RunSeconds(0.2);
    EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);
}

// A video closed without the reward pays nothing, logs a warning and leaves the session
// unfinished, so the same button can be tried again. The second video pays the multiple of the
// session money: 2 * 50 = 100 for the double and 3 * 50 = 150 for the triple.
TEST_F(FinishUITest, RewardedDoubleAndTriplePayTheirMultipleOnlyWithTheReward) {
    Orvex::StorageModule::SetValue<int>("next", 99);
    struct Case {
        float chance;
        engine::Button** button;
        const char* placement;
        const char* scoreEvent;
        int multiple;
    };
    for (Case c : {Case{100.0f, &twice, "RV_Double_Session_Coins", "RV_Double_Score", 2},
                   Case{0.0f, &thrice, "RV_Offline_Triple", "RV_Triple_Score", 3}}) {
        SCOPED_TRACE(c.placement);
        FinishUI::SceneData data = finish->GetSceneData();
        data.tripleShowChance = c.chance;
        finish->SetSceneData(data);
        Finish(50);
        const int64_t before = Balance();
        // Created inside the loop, so the expected single warning belongs to this case alone.
        engine::test::LogCapture log;
        Click(*c.button);
        ASSERT_EQ(ads->placement, std::string(c.placement));
        ads->onRvClosed(false);
        EXPECT_EQ(Balance(), before);
        EXPECT_EQ(log.Count(engine::LogLevel::Warning, "Reward was not received"), 1);
        EXPECT_FALSE(Idle());
        Click(*c.button);
        ads->onRvClosed(true);
        EXPECT_EQ(Balance(), before + c.multiple * 50);
        EXPECT_TRUE(Idle());
        EXPECT_TRUE(log.Contains("SendEvent \"watched_rv\"\n[rv_name : " + std::string(c.placement) + "]"));
        EXPECT_TRUE(log.Contains(std::string("SendEvent \"") + c.scoreEvent + "\""));
    }
}

// The claim must be locked from the first accepted click on, both while the video plays and while
// the screen fades out.
TEST_F(FinishUITest, OneShowPaysOneClaimHoweverOftenItsButtonsArePressed) {
    remote->overrides["roulette_rv_placement"] = "1";
    struct Case {
        const char* name;
        int games;  // 1: the roulette with its late plain claim; else the double
    };
    for (Case c : {Case{"double", 99}, Case{"roulette", 1}}) {
        SCOPED_TRACE(c.name);
        // For the double, 99 games against a "next" of 99 is not greater, so no offer comes; for
        // the roulette, 1 against 0 is.
        Orvex::StorageModule::SetValue<int>("next", c.games == 1 ? 0 : 99);
        ads->rvRequests = 0;
        Finish(40, c.games);
        const int64_t before = Balance();
        engine::Button* video = c.games == 1 ? rouletteTake : twice;
        const int multiple = c.games == 1 ? finish->Multiplier() : 2;
        Click(video);
        Click(video);          // while its video plays
        // A return of availability could make the button live again, so the third click checks
        // that the pending claim still blocks another request.
        ads->rvReady = false;  // availability drops and returns meanwhile
        RunFrames(2);
        ads->rvReady = true;
        RunFrames(2);
        Click(video);
        EXPECT_EQ(ads->rvRequests, 1);
        if (c.games == 1) {
            // The plain claim left in reach pays; the video that pays after it pays nothing more.
            RunSeconds(2.1);
            Click(rouletteExit);
            ads->onRvClosed(true);
            EXPECT_EQ(Balance(), before + 40);
        } else {
            ads->onRvClosed(true);
            ASSERT_TRUE(finish->GetGameObject()->ActiveSelf());  // fading out
            // The screen is still active during the fade, so clicks can still arrive; the balance
            // must stay at 2 * 40 = 80 above the start.
            Click(twice);
            Click(claim);
            EXPECT_EQ(ads->rvRequests, 1);
            EXPECT_EQ(Balance(), before + multiple * 40);
        }
        // Lets the fade finish, so the next case begins with the screen hidden.
        RunSeconds(0.3);
    }
}

// When the rewarded video is not the more profitable ad, the claim goes through an interstitial. A
// full second passes without payment, since the closing callback and not the time grants the 2 *
// 70 = 140.
TEST_F(FinishUITest, OnTheInterstitialPathTheDoublePaysOnlyAfterTheInterstitialCloses) {
    Orvex::StorageModule::SetValue<int>("next", 99);
    ads->rvPaysMore = false;
    Finish(70);
    const int64_t before = Balance();
    Click(twice);
    EXPECT_FALSE(ads->placement.has_value()) << "no rewarded video on this path";
    ASSERT_TRUE(ads->onInterClosed);
    RunSeconds(1.0);
    EXPECT_EQ(Balance(), before);
    ads->onInterClosed();
    EXPECT_EQ(Balance(), before + 140);
    EXPECT_TRUE(Idle());
}

// The three cases are a preferred video that is not ready, a preferred interstitial that is not
// ready, and an interstitial that is ready but refused when asked for. In none of them may the
// click use up the claim, so the double and the plain claim both stay on screen.
TEST_F(FinishUITest, WithoutAnAdToShowAMultipliedClaimGrantsNothingAndLeavesTheButtonsLive) {
    Orvex::StorageModule::SetValue<int>("next", 99);
    struct Case {
        bool rvPaysMore, rvReady, interReady, interShows;
    };
    for (Case c :
         {Case{true, false, true, true}, Case{false, true, false, true}, Case{false, true, true, false}}) {
        ads->rvPaysMore = c.rvPaysMore;
        ads->rvReady = c.rvReady;
        ads->interReady = c.interReady;
        ads->interShows = c.interShows;
        RunFrames(1);
        Finish(30);
        const int64_t before = Balance();
        Click(twice);
        RunSeconds(0.5);
        EXPECT_EQ(Balance(), before);
        EXPECT_TRUE(Shown(twice));
        EXPECT_TRUE(Shown(claim));
        EXPECT_FALSE(Idle());
    }
}

// The arrow is put on a 3 by hand and no time runs before the click, so the result is fixed: 3 *
// 250 = 750.
TEST_F(FinishUITest, TheRouletteTakeClaimsItsMultiplierThroughAnUnnamedVideo) {
    Finish(250);
    ASSERT_TRUE(Shown(roulette));
    arrow->NegativeX3Enabled();
    const int64_t before = Balance();
    engine::test::LogCapture log;
    Click(rouletteTake);
    EXPECT_EQ(finish->Multiplier(), 3);
    // An empty name, not a missing one: a video was requested, but without a placement.
    EXPECT_EQ(ads->placement, std::string());
    EXPECT_FALSE(Shown(roulette));
    EXPECT_FALSE(Shown(rouletteExit));
    ads->onRvClosed(true);
    EXPECT_EQ(Balance(), before + 750);
    EXPECT_TRUE(log.Contains("SendEvent \"roulette_rv\""));
}

// Taking the roulette may fail because there is no ad, because the video gives no reward, or
// because it never answers. In all three the late plain claim must still appear after 2 s and pay
// the 20, or the player would be stuck on the screen.
TEST_F(FinishUITest, AFailedRouletteTakeAlwaysLeavesThePlainClaimInReach) {
    struct Case {
        const char* name;
        bool rvPaysMore, interReady;
        bool answer;  // the video answers without a reward
    };
    for (Case c :
         {Case{"no interstitial", false, false, false}, Case{"video without reward", true, true, true},
          Case{"video that never answers", true, true, false}}) {
        SCOPED_TRACE(c.name);
        // The previous finish moved "next" on, so it is put back to make the roulette due again.
        Orvex::StorageModule::SetValue<int>("next", 0);
        ads->rvPaysMore = c.rvPaysMore;
        ads->interReady = c.interReady;
        ads->placement.reset();
        RunFrames(1);
        Finish(20);
        const int64_t before = Balance();
        Click(rouletteTake);
        if (c.answer) ads->onRvClosed(false);
        RunSeconds(2.1);
        ASSERT_TRUE(Shown(rouletteExit));
        Click(rouletteExit);
        EXPECT_EQ(Balance(), before + 20);
        EXPECT_TRUE(Idle());
        RunSeconds(0.3);
    }
}

// Without a ready video the click has no effect: the roulette stays, no video is requested and the
// multiplier remains 1, so the player can still take the roulette later.
TEST_F(FinishUITest, TheRouletteTakeWaitsForARewardedVideo) {
    ads->rvReady = false;
    RunFrames(1);
    Finish(20);
    Click(rouletteTake);
    EXPECT_TRUE(Shown(roulette));
    EXPECT_FALSE(ads->placement.has_value());
    EXPECT_EQ(finish->Multiplier(), 1);
}

// The countdown goes 5, 4, 3 with a step each second, so 2.5 s falls in the middle of the 3 and
// the claim pays 3 * 100.
TEST_F(FinishUITest, TheDescendingTakeAfterTwoAndAHalfSecondsClaimsTriple) {
    remote->overrides["roulette_rv_placement"] = "0";
    Finish(100);
    RunSeconds(2.5);
    const int64_t before = Balance();
    engine::test::LogCapture log;
    Click(extension);
    EXPECT_EQ(finish->Multiplier(), 3);
    EXPECT_EQ(ads->placement, std::string("desc_rv"));
    ads->onRvClosed(true);
    EXPECT_EQ(Balance(), before + 300);
    EXPECT_TRUE(log.Contains("SendEvent \"desc__RV\""));
}

// The remote value of 7 replaces the default of 10 both on the label and in the payment, 7 * 10 =
// 70. This claim shares the roulette's unnamed video and its analytics event.
TEST_F(FinishUITest, TheSpecialClaimPaysTheRemoteMultiplier) {
    remote->overrides["special_ad_offer_enabled"] = "1";
    remote->overrides["special_user_multiplier"] = "7";
    SetRevenue(0.05);
    Finish(10);
    EXPECT_EQ(claimXText->GetText(), "CLAIM X7");
    const int64_t before = Balance();
    engine::test::LogCapture log;
    Click(claimX);
    EXPECT_EQ(ads->placement, std::string());
    ads->onRvClosed(true);
    EXPECT_EQ(Balance(), before + 70);
    EXPECT_TRUE(log.Contains("SendEvent \"roulette_rv\""));
}

// The share is the game count over the unlock level. The percentage is rounded up, so 1 of 3 reads
// 34%, while the bar keeps the exact third. Levels of 0 and below count as reached, which avoids
// dividing by them, and an unreadable level falls back to 3: two games then give 67%. The sticker
// appears once the panel is unlocked.
TEST_F(FinishUITest, TheRewardsPanelShowsTheShareOfTheUnlockLevelPlayed) {
    struct Case {
        const char* level;
        int gameCount;
        const char* percent;
        bool lockedShown;
        float fill;
    };
    for (Case c : {Case{"3", 1, "34%", true, 1.0f / 3.0f}, Case{"3", 3, "100%", false, 1.0f},
                   Case{"0", 1, "100%", false, 1.0f}, Case{"-2", 0, "100%", false, 1.0f},
                   Case{"lots", 2, "67%", true, 2.0f / 3.0f}}) {
        SCOPED_TRACE(c.level);
        remote->overrides["mistplay_show_level"] = c.level;
        Finish(10, c.gameCount);
        // Gives the bar and the sticker time to settle before they are compared.
        RunSeconds(0.6);
        EXPECT_TRUE(mistplay->ActiveSelf());
        EXPECT_EQ(percents->GetText(), c.percent);
        EXPECT_EQ(Shown(locked), c.lockedShown);
        EXPECT_NEAR(bar->FillAmount(), c.fill, 1e-4f);
        EXPECT_EQ(sdk::RewardsProgram::StickerShown(), !c.lockedShown);
        // Takes down the sticker of an unlocked case, so that it cannot be mistaken for one shown
        // in the locked case that follows.
        sdk::RewardsProgram::Close();
    }
}

TEST_F(FinishUITest, OutsideTheUsWithoutTheDebugSwitchTheRewardsPanelIsLeftAlone) {
    const char* saved = std::getenv("LC_ALL");
    // Copied at once, because the pointer from getenv may no longer be valid after setenv.
    // Afterwards the pointer is just compared with null.
    const std::string previous = saved != nullptr ? saved : "";
    setenv("LC_ALL", "de_DE.UTF-8", 1);
    // Five games would be enough to unlock the panel, so it is the German locale together with
    // this switch being off that keeps it hidden.
    remote->overrides["debug_mistplay"] = "0";
    Finish(10, 5);
    RunSeconds(0.6);
    EXPECT_FALSE(mistplay->ActiveSelf());
    EXPECT_EQ(percents->GetText(), "scene");
    EXPECT_FALSE(sdk::RewardsProgram::StickerShown());
    // If the variable was not set before, it is removed rather than set to an empty text, so later
    // tests find the environment as it was.
    saved != nullptr ? setenv("LC_ALL", previous.c_str(), 1) : unsetenv("LC_ALL");
}

// Ten steps of 5 degrees make 50 in one second. The tolerance is half a step, so one turn too many
// or too few fails. No finish is shown here, so the light turns without one.
TEST_F(FinishUITest, TheRewardsLightTurnsFiveDegreesEveryTenthOfASecond) {
    RunSeconds(1.0);
    EXPECT_NEAR(light->GetTransform()->LocalRotation(), 50.0f, 2.5f);
}

}  // namespace
}  // namespace Zentrik
