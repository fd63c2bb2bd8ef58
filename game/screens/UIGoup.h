#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Event.h"

namespace Zentrik {

// Base of the game's full-screen groups. Showing a group raises its ShowGroup with itself, and the
// UI controller hides every other group, so one group at a time is visible.
class UIGoup : public engine::Component {
public:
    // Set by Initialize of the groups that need it before their first Show.
    bool IsInitialized = false;

    // Raised by Show with the group being shown; the UI controller subscribes in its Init.
    virtual engine::Event<UIGoup*>& ShowGroup() = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void Reset() = 0;
    // Called once by the UI controller at start-up, in group order.
    virtual void Initialize() = 0;
};

}  // namespace Zentrik
