#include "game/core/SessionController.h"

#include "GameCoreFixture.h"
#include "game/core/MoneyController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Zentrik {
namespace {

using State = SessionController::SessionState;

class SessionControllerTest : public test::GameCoreFixture {
protected:
    void SetUp() override {
        GameCoreFixture::SetUp();
        MoneyController::Init();
        upgrades->Init();
        ui->Init();
        Record(session->SessionStarted, "started");
        Record(session->SessionIdle, "idle");
        Record(session->SessionFinished, "finished");
        Record(session->SessionReseted, "reseted");
        Record(session->SessionReviveFail, "revive failed");
        Record(session->SessionRevived, "revived");
        session->SessionStateChanged.Subscribe([this](State state) {
            happened.push_back("state " + std::to_string(static_cast<int>(state)));
        });
    }

    void Record(engine::Event<>& event, std::string name) {
        event.Subscribe([this, name] { happened.push_back(name); });
    }
    bool Shown(UIGoup* group) const { return group->GetGameObject()->ActiveSelf(); }

    std::vector<std::string> happened;
};

TEST_F(SessionControllerTest, StartsIdleWithOneReviveAndCountsFromOne) {
    EXPECT_EQ(session->CurrentSessionState(), State::Idle);
    EXPECT_TRUE(session->CanContinueSession());
    EXPECT_EQ(session->SessionCounter(), 1);
    EXPECT_FALSE(session->TrophyTutorial());
}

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
    session->ReviveFailed();
    EXPECT_FALSE(session->CanContinueSession());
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
        session->SetCanContinueSession(true);
        happened.clear();
        if (taken) {
            session->ReviveSession();
        } else {
            session->ReviveFailed();
        }
        const char* event = taken ? "revived" : "revive failed";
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
    session->Initialize();
    EXPECT_EQ(MoneyController::Money().Value(), 80);
}

}  // namespace
}  // namespace Zentrik
