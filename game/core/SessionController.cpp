/*
 * Moves the play session from state to state and drives the screens, claw, toys, money and audio
 * that go with each step. A transition stores its state and notifies the state listeners, then
 * fires its own event, and work on other controllers comes after that. Initialize enters the first
 * idle. SetSceneData has to come before the first StartSession, which uses the advertisement slot
 * unchecked.
 */
#include "game/core/SessionController.h"

#include "engine/runtime/Assert.h"
#include "game/audio/AudioControllerBase.h"
#include "game/core/Claw.h"
#include "game/core/Core.h"
#include "game/core/MoneyController.h"
#include "game/core/ToyController.h"
#include "game/core/UpgradeController.h"
#include "game/screens/DailyBonusUI.h"
#include "game/screens/FinishUI.h"
#include "game/screens/MainUI.h"
#include "game/screens/ScoreUI.h"
#include "game/screens/UIController.h"
#include "game/services/AnalyticsProvider.h"
#include "game/services/OdeeoController.h"
#include "game/services/ServiceProvider.h"
#include "game/services/StorageModule.h"
#include "sdk/RewardsProgram.h"

namespace Zentrik {

namespace {
constexpr const char* kFirstSessionKey = "first_session";
constexpr int64_t kFirstLaunchGift = 80;
constexpr const char* kProgressMeterClick = "PROGRESS_METER_CLICK";
}  // namespace

void SessionController::SetSceneData(const SceneData& data) {
    ENGINE_ASSERT(data.odee != nullptr);
    _scene = data;
}

// There is no check for an unchanged state: setting the same one again still notifies the
// listeners.
void SessionController::SetCurrentSessionState(SessionState state) {
    _currentSessionState = state;
    SessionStateChanged.Invoke(state);
}

void SessionController::Initialize() {
    // Only the key's presence counts, not its value, so the gift of 80 is paid once and skipped
    // for as long as the key stays stored.
    if (!Orvex::StorageModule::HasKey(kFirstSessionKey)) {
        Orvex::StorageModule::SetValue<int>(kFirstSessionKey, 1);
        MoneyController::AddMoney(kFirstLaunchGift);
    }
    IdleSession();
    Quillmoss::Audio::AudioControllerBase::PlayMusic("music", 0.6f, true);
    _rewardsProgramEvents =
        sdk::RewardsProgram::OnEvent().Scoped(this, &SessionController::OnRewardsProgramEvent);
}

void SessionController::ResetSession() {
    SetCurrentSessionState(SessionState::NotStarted);
    SessionReseted.Invoke();
    Core::Toys()->ResetAllAssignendToys();
}

void SessionController::IdleSession() {
    // Listeners see two state changes for one idle, NotStarted and then Idle.
    ResetSession();
    SetCurrentSessionState(SessionState::Idle);
    SessionIdle.Invoke();
    Core::UI()->MainScreen()->Show();
    Core::Calw()->SetState(Claw::ClawState::idle);
    Core::Toys()->SetHaveGoodCaughtToy(false);
    MoneyController::SetSessionMoney(0);
    // Only the idle entered at start-up: every session start adds one to the counter.
    if (_sessionCounter == 1) {
        Core::Upgrades()->InvalidateOfflineEarnings();
        Core::UI()->DailyBonusUI()->Show();
    }
    // Counts of 10, 20 and 30 pass; the starting count of 1 does not.
    if (_sessionCounter % 10 == 0) Core::UI()->MainScreen()->ShowRate(true);
}

void SessionController::StartSession() {
    SetCurrentSessionState(SessionState::Running);
    SessionStarted.Invoke();
    Core::UI()->ScoreScreen()->Show();
    Core::Toys()->ActivateRandomToys();
    sdk::RewardsProgram::Close();
    _scene.odee->ShowAd();
}

void SessionController::FinishSession() {
    SetCurrentSessionState(SessionState::Finished);
    _canContinueSession = true;
    SessionFinished.Invoke();
    // Cleared after SessionFinished, so its listeners can still read the caught toys.
    Core::Toys()->CaughtToys().clear();
    Core::UI()->FinishScreen()->Show();
}

void SessionController::ReviveSession() {
    // Cleared before the events fire, so a listener asking CanContinueSession already gets false.
    _canContinueSession = false;
    SetCurrentSessionState(SessionState::Running);
    SessionRevived.Invoke();
}

// Returns to Running just like a taken revive; the event is what tells the two apart.
void SessionController::ReviveFailed() {
    _canContinueSession = false;
    SetCurrentSessionState(SessionState::Running);
    SessionReviveFail.Invoke();
}

void SessionController::OnDestroy() {
    _rewardsProgramEvents.Reset();
    MonoSingleton::OnDestroy();
}

void SessionController::OnRewardsProgramEvent(const std::string& eventText) {
    if (eventText != kProgressMeterClick) return;
    if (Orvex::AnalyticsProvider* analytics = Orvex::ServiceProvider::Analytics())
        analytics->SendEvent(kProgressMeterClick);
}

}  // namespace Zentrik
