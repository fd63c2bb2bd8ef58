#pragma once

#include "engine/runtime/Event.h"
#include "engine/runtime/Subscription.h"
#include "game/ui/MonoSingleton.h"

#include <cstdint>
#include <string>

namespace Zentrik {

class OdeeoController;

// The play-session state machine: idle on the main screen, running while the claw is out, finished
// while the finish screen offers the coins. Fires the session events and performs each transition's
// side effects in a fixed order; entering a state always stores it and fires SessionStateChanged
// before anything else of the transition.
class SessionController : public Orvex::MonoSingleton<SessionController> {
public:
    enum class SessionState : int32_t {
        NotStarted = 0,
        Running = 1,
        Finished = 2,
        Paused = 3,
        Idle = 4,
    };

    struct SceneData {
        OdeeoController* odee = nullptr;  // the audio-advertisement slot
    };
    // The audio-advertisement slot must be set.
    void SetSceneData(const SceneData& data);

    SessionState CurrentSessionState() const { return _currentSessionState; }
    // Stores the state, then fires SessionStateChanged with it.
    void SetCurrentSessionState(SessionState state);
    // Whether the current session may still be revived (at most once per session).
    bool CanContinueSession() const { return _canContinueSession; }
    void SetCanContinueSession(bool value) { _canContinueSession = value; }
    bool TrophyTutorial() const { return _trophyTutorial; }
    void SetTrophyTutorial(bool value) { _trophyTutorial = value; }
    // Sessions started in this run, plus one; not persisted.
    int32_t SessionCounter() const { return _sessionCounter; }
    void SetSessionCounter(int32_t value) { _sessionCounter = value; }

    // The first idle at start-up: the first-launch gift, idle, the music, the rewards-program hook.
    void Initialize();
    // NotStarted, then Idle, with the main screen and the idle checks.
    void IdleSession();
    // Running: a new drop.
    void StartSession();
    // NotStarted, toys back in their blocks.
    void ResetSession();
    // Finished: the finish screen.
    void FinishSession();
    // The revive was taken; the session goes on.
    void ReviveSession();
    // The revive was not taken; the session goes on until the claw is back at the top.
    void ReviveFailed();

    engine::Event<> SessionStarted;
    engine::Event<> SessionIdle;
    engine::Event<> SessionFinished;
    engine::Event<> SessionReseted;
    engine::Event<> SessionReviveFail;
    engine::Event<> SessionRevived;
    engine::Event<SessionState> SessionStateChanged;

    void OnDestroy() override;

private:
    void OnRewardsProgramEvent(const std::string& eventText);

    SceneData _scene;
    SessionState _currentSessionState = SessionState::Idle;
    bool _canContinueSession = true;
    bool _trophyTutorial = false;
    int32_t _sessionCounter = 1;
    engine::Subscription _rewardsProgramEvents;
};

}  // namespace Zentrik
