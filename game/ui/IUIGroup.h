#pragma once

#include "engine/runtime/Event.h"
#include "game/ui/IUIGroupProperties.h"

#include <typeindex>

namespace Orvex::UI::Core {

template <class T>
class UITransitionBuilder;

// What the managers see of a UI group: a panel shown and hidden as a whole, with transitions.
class IUIGroup {
public:
    virtual ~IUIGroup() = default;

    // Raised after a hide has finished (never from inside Hide itself), once per completed hide.
    virtual engine::Event<>& GroupHidden() = 0;
    // True from an accepted Show until an accepted Hide.
    virtual bool Visible() const = 0;
    virtual bool Initialized() const = 0;
    // True while show or hide transitions are running.
    virtual bool TransitionsActive() const = 0;

    // Switches the group on and starts its show transitions; false (logged) when already visible.
    virtual bool Show(UIGroupPropertiesPtr props = nullptr) = 0;
    // Starts the hide transitions; the group is switched off when they finish. False (logged) when
    // not visible.
    virtual bool Hide() = 0;
    // Collects and initialises the transitions and sets the start state; later calls do nothing.
    // The managers call it when they register the group.
    virtual void Initialize(bool visibleOnStart = false) = 0;
    // The group's own properties class.
    virtual std::type_index GetPropertiesType() const = 0;
    // Hands new data to the group without showing it; null is ignored, a wrong class is logged and
    // refused.
    virtual void UpdateProperties(const IUIGroupProperties* props) = 0;
    // Replaces the transition on the group's own object with one the builder attaches; nothing
    // when the object has none.
    virtual void SetOrUpdateMainTransition(UITransitionBuilder<void>& transitionBuilder) = 0;
};

}  // namespace Orvex::UI::Core
