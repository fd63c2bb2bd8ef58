#include "game/core/CheatZone.h"

#include "engine/runtime/Log.h"

namespace Zentrik {

void CheatZone::OnPointerDown(engine::PointerEventData&) {
    engine::Log::Debug("<color=red> OnPointerDown </color>");
    // A second finger would otherwise leave the first timer running after both are lifted.
    StopRoutine(thread);
    thread = StartRoutine(DelayRoutine());
}

void CheatZone::OnPointerUp(engine::PointerEventData&) {
    engine::Log::Debug("<color=red> OnPointerUp </color>");
    StopRoutine(thread);
}

engine::Routine CheatZone::DelayRoutine() {
    engine::Log::Debug("<color=red> DelayRoutine started </color>");
    co_await engine::WaitForSeconds(kHoldSeconds);
    ShowDebuggerWindow();
}

}  // namespace Zentrik
