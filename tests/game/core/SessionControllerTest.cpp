/*
 * Drives SessionController through idle, start, finish and revive and checks what each step
 * raises, shows and resets. The fixture writes session events and state changes into one list, so
 * a test can check their order relative to each other and not just that they came. Other tests
 * read the effects on the claw, the toys, the money, the stored values and the current screen.
 * Tests that care about a single step clear the list just before it.
 */
#include "game/core/SessionController.h"

#include "GameCoreFixture.h"
#include "engine/runtime/GameObject.h"
#include "engine/widgets/Text.h"
#include "game/core/MoneyController.h"
#include "game/screens/FinishUI.h"
#include "game/screens/MainUI.h"
#include "game/screens/RateMe.h"
#include "game/screens/ScoreUI.h"
#include "game/services/AnalyticsProvider.h"
#include "game/services/ServiceProvider.h"
#include "sdk/RewardsProgram.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Zentrik {
namespace {

using State = SessionController::SessionState;

// Adds the recording of events to the game objects that GameCoreFixture provides.
class SessionControllerTest : public test::GameCoreFixture {
protected:
    void SetUp() override {
        GameCoreFixture::SetUp();
        // Money, upgrades and screens are initialised before the subscriptions below, so anything
        // raised meanwhile stays out of the list.
        MoneyController::Init();
        upgrades->Init();
        ui->Init();
        Record(session->SessionStarted, "started");
        Record(session->SessionIdle, "idle");
        Record(session->SessionFinished, "finished");
        Record(session->SessionReseted, "reseted");
        Record(session->SessionReviveFail, "revive failed");
        Record(session->SessionRevived, "revived");
        // States are recorded by their number, so the expected texts such as "state 1" depend on
        // the order of the SessionState values.
        session->SessionStateChanged.Subscribe(
            [this](State state) { happened.push_back("state " + std::to_string(static_cast<int>(state))); });
    }

    // The name is captured by value because the handler runs long after this call has returned.
    void Record(engine::Event<>& event, std::string name) {
        event.Subscribe([this, name] { happened.push_back(name); });
    }
    bool Shown(UIGoup* group) const { return group->GetGameObject()->ActiveSelf(); }

    // Events and state changes in the order they were raised.
    std::vector<std::string> happened;
};

TEST_F(SessionControllerTest, StartsIdleWithOneReviveAndCountsFromOne) {
    EXPECT_EQ(session->CurrentSessionState(), State::Idle);
    EXPECT_TRUE(session->CanContinueSession());
    EXPECT_EQ(session->SessionCounter(), 1);
    EXPECT_FALSE(session->TrophyTutorial());
}

// Claw, toys and session money are first put into a used condition, so the checks at the end prove
// a reset and not just untouched defaults. The reset state and its event must both come before the
// idle state and its event.
TEST_F(SessionControllerTest, IdleResetsFirstThenEntersIdleWithTheMainScreen) {
    claw->SetState(Claw::ClawState::rolling);
    toys->SetHaveGoodCaughtToy(true);
    MoneyController::SetSessionMoney(55);
    session->IdleSession();
    EXPECT_EQ(happened, (std::vector<std::string>{"state 0", "reseted", "state 4", "idle"}));
    EXPECT_EQ(session->CurrentSessionState(), State::Idle);
    EXPECT_EQ(ui->CurrentGroup(), ui->MainScreen());
    EXPECT_EQ(claw->State(), Claw::ClawState::idle);
    EXPECT_FALSE(toys->HaveGoodCaughtToy());
    EXPECT_EQ(MoneyController::SessionMoney(), 0);
}

TEST_F(SessionControllerTest, OnlyTheFirstIdleOfARunChecksOfflineEarnings) {
    session->IdleSession();
    EXPECT_TRUE(platform::PlayerPrefs::HasKey("last_session_time"));
    // The key is removed so that its absence at the end shows that the idle with counter 2 did not
    // write it again.
    platform::PlayerPrefs::DeleteKey("last_session_time");
    session->SetSessionCounter(2);
    session->IdleSession();
    EXPECT_FALSE(platform::PlayerPrefs::HasKey("last_session_time"));
}

TEST_F(SessionControllerTest, StartShowsTheScoreScreen) {
    session->IdleSession();
    happened.clear();
    session->StartSession();
    EXPECT_EQ(happened, (std::vector<std::string>{"state 1", "started"}));
    EXPECT_EQ(ui->CurrentGroup(), ui->ScoreScreen());
    EXPECT_EQ(Orvex::StorageModule::GetValue<int>("gameCount"), 1);
}

TEST_F(SessionControllerTest, FinishRestoresTheReviveAndEmptiesTheCatch) {
    session->StartSession();
    // Uses up the revive, so that finding it available after FinishSession proves it was restored.
    session->ReviveFailed();
    EXPECT_FALSE(session->CanContinueSession());
    // A null entry is enough to make the list non-empty. FinishSession therefore has to empty the
    // list without using its entries.
    toys->CaughtToys().push_back(nullptr);
    happened.clear();
    session->FinishSession();
    EXPECT_EQ(happened, (std::vector<std::string>{"state 2", "finished"}));
    EXPECT_TRUE(session->CanContinueSession());
    EXPECT_TRUE(toys->CaughtToys().empty());
    EXPECT_EQ(ui->CurrentGroup(), ui->FinishScreen());
}

TEST_F(SessionControllerTest, EitherReviveOutcomeUsesTheOneReviveAndKeepsRunning) {
    for (const bool taken : {true, false}) {
        session->StartSession();
        // The previous pass has used the revive, so it is handed back before the next outcome is
        // tried.
        session->SetCanContinueSession(true);
        happened.clear();
        if (taken) {
            session->ReviveSession();
        } else {
            session->ReviveFailed();
        }
        const char* event = taken ? "revived" : "revive failed";
        // State 1 is raised again although the session was already running, and it comes before
        // the event of the outcome.
        EXPECT_EQ(happened, (std::vector<std::string>{"state 1", event}));
        EXPECT_EQ(session->CurrentSessionState(), State::Running);
        EXPECT_FALSE(session->CanContinueSession());
    }
}

TEST_F(SessionControllerTest, TheFirstLaunchGivesEightyCoinsOnce) {
    session->Initialize();
    EXPECT_EQ(MoneyController::Money().Value(), 80);
    EXPECT_EQ(Orvex::StorageModule::GetValue<int>("first_session"), 1);
    EXPECT_EQ(session->CurrentSessionState(), State::Idle);
    // The second call finds first_session already stored as 1, so the balance stays at 80 and does
    // not become 160.
    session->Initialize();
    EXPECT_EQ(MoneyController::Money().Value(), 80);
}

TEST_F(SessionControllerTest, TheRateUsOfferComesOnEveryTenthCount) {
    engine::GameObject* blocker = Spawn("Blocker");
    RateMe* rateMe = SpawnWith<RateMe>("RateMe");
    // A copy of the current screen data. Only its rateMe is exchanged before it is set again,
    // which keeps the other references of the main screen valid.
    MainUI::SceneData mainScreen = ui->MainScreen()->GetSceneData();
    engine::Text* title = Spawn("Title")->AddComponent<engine::Text>();
    // The stars are borrowed from the RateMe already in the screen data, so this must happen
    // before that pointer is replaced below.
    rateMe->SetSceneData({.showDelay = 0.1f,
                          .blocker = blocker,
                          .stars = mainScreen.rateMe->Stars(),
                          .title = title,
                          .thanksText = "THANKS",
                          .storeLink = "market://details?id=test"});
    mainScreen.rateMe = rateMe;
    ui->MainScreen()->SetSceneData(mainScreen);
    for (const int counter : {9, 10, 11, 19, 20}) {
        // Hidden again on each pass, otherwise the offer shown for 10 would still be visible for
        // 11.
        blocker->SetActive(false);
        session->SetSessionCounter(counter);
        session->IdleSession();
        // Read without running a frame, so the blocker has to come on within IdleSession itself.
        // Of the counters tried, 10 and 20 show it.
        EXPECT_EQ(blocker->ActiveSelf(), counter % 10 == 0) << counter;
    }
}

TEST_F(SessionControllerTest, TheProgressMeterTapIsReported) {
    Orvex::ServiceProvider::SceneData services;
    // The provider reports its events in the debug log, which is where the test looks for them.
    services.analytics = SpawnWith<Orvex::AnalyticsProvider>("AnalyticsProvider");
    SpawnWith<Orvex::ServiceProvider>("ServiceProvider", services);
    session->Initialize();
    sdk::RewardsProgram::RaiseEvent("PROGRESS_METER_CLICK");
    // A second event that must not be passed on, to show that the handler picks by name.
    sdk::RewardsProgram::RaiseEvent("OFFER_CLICK");
    EXPECT_EQ(
        Logged().Count(engine::LogLevel::Debug, "AnalyticsProvider: SendEvent \"PROGRESS_METER_CLICK\""), 1);
    EXPECT_EQ(Logged().Count(engine::LogLevel::Debug, "AnalyticsProvider: SendEvent \"OFFER_CLICK\""), 0);
}

}  // namespace
}  // namespace Zentrik
