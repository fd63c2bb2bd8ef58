/*
 * Checks a clip's event number against the list, testing for negatives before the cast to size_t,
 * then invokes that event.
 */
#include "game/core/AnimationEvent.h"

#include "engine/runtime/Log.h"

namespace Zentrik {

void AnimationEvent::CallEvent(int i) {
    if (i < 0 || static_cast<size_t>(i) >= _event.size()) {
        engine::Log::Error(
            engine::Log::Format("AnimationEvent: no event {0} (the clip names {1} events)", i, _event.size()),
            this);
        return;
    }
    _event[static_cast<size_t>(i)].Invoke();
}

}  // namespace Zentrik
