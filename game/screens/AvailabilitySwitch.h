#pragma once

namespace engine {
class Selectable;
}

namespace Zentrik {

// The share of a button's interactable switch that rewarded-video availability holds. A drop switches
// the button off and remembers doing so; a return switches it on again only then. A button that a
// screen switched off (a claim under way, a golden claw) stays off until that screen switches it on.
class AvailabilitySwitch {
public:
    void Follow(engine::Selectable& button, bool isReady);

private:
    bool _switchedOff = false;
};

}  // namespace Zentrik
