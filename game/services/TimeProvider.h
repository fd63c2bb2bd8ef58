#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/DateTime.h"
#include "engine/runtime/Routine.h"

namespace Orvex {

// The network clock: started from the time server's answer, then ticking one second per second of
// game time (it stands still while the time scale is 0). Also measures how long start-up took.
class TimeProvider : public engine::Component {
public:
    // The network clock now; before StartTimer logs "Timer wasnt inited" and throws std::runtime_error.
    engine::DateTime CashedTimer() const;
    bool TimerInited() const { return timerInited; }
    // Starts, or restarts, the clock at `x`.
    void StartTimer(engine::DateTime x);
    // Records the start of start-up (when the component is created).
    void BeforeGameInit();
    // Reports the start-up duration as "loadingTime", on the first call only.
    void AfterGameInitialization();

    void Awake() override { BeforeGameInit(); }

private:
    engine::Routine Tick(engine::DateTime start);

    engine::DateTime _now;
    engine::RoutineHandle thread;
    bool timerInited = false;
    engine::DateTime beforeGameInitialization;  // local time
    engine::DateTime afterGameInitialization;   // local time
    bool isLoadEventSent = false;
};

}  // namespace Orvex
