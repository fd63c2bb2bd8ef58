#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Routine.h"
#include "engine/widgets/IPointerClickHandler.h"
#include "engine/widgets/IPointerDownHandler.h"
#include "engine/widgets/IPointerUpHandler.h"

namespace Zentrik {

// An invisible zone for the developers: a finger held on it for kHoldSeconds (game time) runs the
// zone's action once. Lifting the finger stops the timer; a new press starts a fresh one.
class CheatZone : public engine::Component,
                  public engine::IPointerDownHandler,
                  public engine::IPointerUpHandler,
                  public engine::IPointerClickHandler {
public:
    static constexpr float kHoldSeconds = 5.0f;

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void OnPointerClick(engine::PointerEventData&) override {}
    // The zone's action, run when the hold timer expires.
    virtual void ShowDebuggerWindow() = 0;

protected:
    engine::RoutineHandle thread;

private:
    engine::Routine DelayRoutine();
};

}  // namespace Zentrik
