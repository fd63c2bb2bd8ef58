#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Event.h"

#include <vector>

namespace Zentrik {

// Indexed events that animation clips fire by number.
class AnimationEvent : public engine::Component {
public:
    // Scene data: one event per index.
    std::vector<engine::Event<>>& Events() { return _event; }

    // Invokes event `i`; an index outside the list is logged and ignored.
    void CallEvent(int i);

private:
    std::vector<engine::Event<>> _event;
};

}  // namespace Zentrik
