/*
 * Drives the revive offer through its endings: the countdown runs out, the player taps it away, no
 * video is ready, or a video closes with or without its reward. The fixture builds the screens, a
 * session and scripted ads, and counts the session's fail and revive events and the offer's show
 * event. Tests compare those counters with the stored game count and with the screen that is
 * current afterwards. An offer uses up the session's permission to continue, so tests that loop
 * grant it again at the start of each pass.
 */
#include "game/screens/ReviveUI.h"

#include "ScreensFixture.h"
#include "ScriptedAds.h"
#include "engine/runtime/Subscription.h"
#include "engine/runtime/Time.h"
#include "engine/widgets/CanvasGroup.h"
#include "game/core/SessionController.h"
#include "game/screens/ScoreUI.h"
#include "game/screens/UIController.h"
#include "game/services/AnalyticsProvider.h"
#include "game/services/MaxManager.h"
#include "game/services/StorageModule.h"
#include "sdk/ads/AdMediation.h"
#include "sdk/ads/AdScenario.h"

#include <gtest/gtest.h>

namespace Zentrik {
namespace {

// On the background, clear of the offer's other widgets.
constexpr engine::Vector2 kBackgroundPoint{900.0f, 300.0f};

class ReviveUITest : public test::ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        BuildScreens();
        score = screens.score;
        revive = screens.revive;
        const ReviveUI::SceneData& offer = revive->GetSceneData();
        group = offer.reviveGroup;
        background = offer.background;
        ring = offer.circleProgress;
        reviveButton = offer.reviveButton;
        adIcon = offer.adIcon;
        noThanks = offer.noThanks;
        controller = screens.ui;
        controller->Init();

        session = SpawnWith<SessionController>("SessionController");
        _subscriptions.push_back(session->SessionReviveFail.Scoped([this] { ++fails; }));
        _subscriptions.push_back(session->SessionRevived.Scoped([this] { ++revives; }));
        _subscriptions.push_back(revive->ShowGroup().Scoped([this](UIGoup*) { ++offers; }));

        ads = InstallScriptedServices().ads;
        // The revive button asks the mediation SDK itself whether a video is loaded.
        sdk::AdMediation::Reset();
        // Zero latency lets the video requested below finish loading during setup, before a test
        // makes its offer.
        sdk::AdMediation::SetScenario(
            *sdk::AdScenario::FromJson(nlohmann::json::parse(R"({"load_latency": 0})"), nullptr));
        sdk::AdMediation::InitializeSdk();
        // This id has to match the one passed to LoadRewardedAd, or the button would ask about a
        // unit that was not loaded.
        ads->GetGameObject()->AddComponent<Orvex::MaxManager>()->current_rewardedAdUnitId = "rv-unit";
        sdk::AdMediation::LoadRewardedAd("rv-unit");

        // A running session on the score screen.
        score->Show();
        RunSeconds(0.5);
        // Baseline taken once the session is running, so tests check how far the count moves and
        // not its absolute value.
        gameCount = GameCount();
    }

    void TearDown() override {
        sdk::AdMediation::Reset();
        ScreensFixture::TearDown();
    }

    static int GameCount() { return Orvex::StorageModule::GetValue<int>("gameCount", 0); }
    bool Offered() const { return group->GetGameObject()->ActiveSelf(); }
    // Both halves matter: the score screen can be active without being the group the controller
    // treats as current.
    bool ScoreBack() const {
        return score->GetGameObject()->ActiveSelf() && controller->CurrentGroup() == score;
    }

    ScoreUI* score = nullptr;
    ReviveUI* revive = nullptr;
    UIController* controller = nullptr;
    SessionController* session = nullptr;
    engine::CanvasGroup* group = nullptr;
    engine::Button* background = nullptr;
    engine::Button* reviveButton = nullptr;
    engine::UIImage* ring = nullptr;
    engine::Transform* adIcon = nullptr;
    engine::Text* noThanks = nullptr;
    test::ScriptedAds* ads = nullptr;
    int fails = 0;
    int revives = 0;
    int offers = 0;
    int gameCount = 0;

private:
    // Declared after the counters, so it is destroyed first and no callback is left that could
    // write to a dead counter.
    std::vector<engine::Subscription> _subscriptions;
};

// The ring needs 5 s of game time, which at half speed is 10 s of real time, while the no-thanks
// text starts to appear 2 s after the offer at either speed.
TEST_F(ReviveUITest, TheRingRunsOnGameTimeAndTheNoThanksOnRealTime) {
    const struct {
        float timeScale;
        double failsAt;  // seconds of real time after the offer
    } cases[] = {{1.0f, 5.0}, {0.5f, 10.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.timeScale);
        session->SetCanContinueSession(true);
        fails = 0;
        engine::Time::SetTimeScale(c.timeScale);
        revive->TryShow();
        EXPECT_TRUE(Offered());
        EXPECT_FLOAT_EQ(ring->FillAmount(), 1.0f);
        RunSeconds(1.95);
        EXPECT_FLOAT_EQ(noThanks->GetColor().a, 0.0f);
        RunSeconds(0.1);
        EXPECT_GT(noThanks->GetColor().a, 0.0f);
        EXPECT_LT(noThanks->GetColor().a, 0.1f);
        // 2.05 s have passed already, so this stops 0.05 s short of the expiry; the 0.1 s step
        // further down crosses it.
        RunSeconds(c.failsAt - 2.05 - 0.05);
        EXPECT_EQ(fails, 0);
        EXPECT_GT(ring->FillAmount(), 0.0f);
        RunSeconds(0.1);
        EXPECT_EQ(fails, 1);
        EXPECT_FLOAT_EQ(ring->FillAmount(), 0.0f);
        // The fade-out follows game time as well: 0.2 s at full speed becomes 0.4 s at half speed.
        RunSeconds(0.2 / c.timeScale);
        EXPECT_FALSE(Offered());
        EXPECT_TRUE(ScoreBack());
    }
    // The time scale is global, so it is put back before anything else runs.
    engine::Time::SetTimeScale(1.0f);
    EXPECT_EQ(GameCount(), gameCount + 2);
}

// The tap comes at 1 s, before the no-thanks text is due at 2 s. The 4 s that follow pass both
// that moment and the 5 s expiry, so a countdown still running would show up as a second fail.
TEST_F(ReviveUITest, ABackgroundTapFailsOnceAndTheNoThanksNeverStarts) {
    revive->TryShow();
    RunSeconds(1.0);
    Tap(kBackgroundPoint);
    RunFrames(1);
    EXPECT_EQ(fails, 1);
    EXPECT_FALSE(session->CanContinueSession());
    // Taps on the fading offer change nothing.
    Tap(kBackgroundPoint);
    RunFrames(1);
    TapOn(reviveButton);
    RunSeconds(4.0);
    EXPECT_EQ(fails, 1);
    EXPECT_TRUE(ads->placements.empty());
    EXPECT_FLOAT_EQ(noThanks->GetColor().a, 0.0f);
    EXPECT_FALSE(Offered());
    EXPECT_TRUE(ScoreBack());
    EXPECT_EQ(GameCount(), gameCount + 1);
}

TEST_F(ReviveUITest, WithoutAVideoOrAfterTheFirstOfferTheReviveFailsAtOnce) {
    const struct {
        const char* name;
        bool videoReady;
        bool offeredBefore;
    } cases[] = {{"no video", false, false}, {"second bad toy", true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        session->SetCanContinueSession(true);
        ads->videoReady = c.videoReady;
        // Gives the changed video state a frame to take effect before the offer is requested.
        RunFrames(1);
        // The first offer is shown and tapped away to use up the permission, with 0.5 s for its
        // fade to finish. The counters are read after that, so they cover just the second attempt.
        if (c.offeredBefore) {
            revive->TryShow();
            Tap(kBackgroundPoint);
            RunSeconds(0.5);
        }
        const int offersBefore = offers;
        const int failsBefore = fails;
        const int countBefore = GameCount();
        revive->TryShow();
        // A refused offer does not flash up: the show event does not fire, and the fail arrives
        // inside TryShow itself.
        EXPECT_EQ(offers, offersBefore);
        EXPECT_EQ(fails, failsBefore + 1);
        EXPECT_FALSE(Offered());
        RunSeconds(0.2);
        EXPECT_TRUE(ScoreBack());
        EXPECT_EQ(GameCount(), countBefore + 1);
        EXPECT_TRUE(ads->placements.empty());
    }
}

TEST_F(ReviveUITest, TheVideoRevivesOnlyWithItsReward) {
    for (bool rewarded : {true, false}) {
        SCOPED_TRACE(rewarded);
        session->SetCanContinueSession(true);
        ads->placements.clear();
        fails = revives = 0;
        // The log is emptied so that the event and warning checks below see this pass alone.
        Logged().Clear();
        const int countBefore = GameCount();
        revive->TryShow();
        RunSeconds(1.0);
        TapOn(reviveButton);
        RunFrames(1);
        EXPECT_EQ(ads->placements, std::vector<std::string>{"RV_Revive"});
        // A tap on the fading offer must not fail the revive under the video.
        Tap(kBackgroundPoint);
        TapOn(reviveButton);
        // Longer than the 5 s countdown: pressing the button must have stopped it, or a fail would
        // arrive while the video plays.
        RunSeconds(6.0);
        EXPECT_EQ(ads->placements.size(), 1u);
        EXPECT_TRUE(ads->VideoPlaying());
        EXPECT_EQ(fails, 0);
        EXPECT_FALSE(Offered());
        EXPECT_TRUE(ScoreBack());

        // No frame runs between closing the video and the checks, so the outcome has to be
        // reported synchronously.
        ads->Close(rewarded);
        EXPECT_EQ(revives, rewarded ? 1 : 0);
        EXPECT_EQ(fails, rewarded ? 0 : 1);
        EXPECT_FALSE(session->CanContinueSession());
        EXPECT_EQ(Logged().Contains("SendEvent \"watched_rv\"\n[rv_name : RV_Revive]"), rewarded);
        EXPECT_EQ(Logged().Count(engine::LogLevel::Warning, "OnRVRevive: Reward was not received!"),
                  rewarded ? 0 : 1);
        RunSeconds(0.2);
        EXPECT_EQ(GameCount(), countBefore + 1) << "one closed offer counts once";
    }
}

// The video disappears after the offer is shown, so the press starts no ad and must not stop the
// countdown. The waits add up to just over 5.1 s, past the expiry.
TEST_F(ReviveUITest, TheReviveButtonWaitsForTheCountdownWhenTheVideoHasGone) {
    revive->TryShow();
    ads->videoReady = false;
    RunFrames(1);
    TapOn(reviveButton);
    RunSeconds(1.0);
    EXPECT_TRUE(ads->placements.empty());
    EXPECT_TRUE(Offered());
    EXPECT_EQ(fails, 0);
    RunSeconds(4.1);
    EXPECT_EQ(fails, 1);
}

TEST_F(ReviveUITest, TheAdIconShakesWithoutEnd) {
    float largest = 0.0f;
    for (int frame = 0; frame < 60 * 9; ++frame) {
        RunFrames(1);
        // Samples just the last 60 of 540 frames, so a shake that plays once and stops early would
        // leave `largest` at zero.
        if (frame >= 60 * 8) largest = std::max(largest, std::abs(adIcon->LocalRotation()));
    }
    EXPECT_GT(largest, 1.0f);
    EXPECT_LE(largest, 10.0f);
}

}  // namespace
}  // namespace Zentrik
