#pragma once

#include "engine/runtime/Event.h"

namespace Orvex::Signals {

// A static score signal.
class EventsManager {
public:
    inline static engine::Event<float> ScoresChanged;

    // Fires ScoresChanged with `score` when it has handlers.
    static void InvokeScoresChangedEvent(float score) {
        if (ScoresChanged.HasSubscribers()) ScoresChanged.Invoke(score);
    }
    static void RemoveAllScoresEventListeners() { ScoresChanged.Clear(); }
};

}  // namespace Orvex::Signals
