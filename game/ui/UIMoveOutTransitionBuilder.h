/*
 * Adds a move direction to the settings a transition builder carries from an old transition to its
 * replacement; both overrides call the base version first and then handle the direction.
 */
#pragma once

#include "game/ui/MoveOutDirection.h"
#include "game/ui/UIMoveOutTransition.h"
#include "game/ui/UITransitionBuilder.h"

#include <optional>

namespace Orvex {

// Builds move-out transitions; the direction is copied from the old one too, then set if given.
class UIMoveOutTransitionBuilder : public UI::Core::UITransitionBuilder<UI::UIMoveOutTransition> {
public:
    using UITransitionBuilder::UITransitionBuilder;

    UIMoveOutTransitionBuilder& SetMoveOutDirection(UI::MoveOutDirection direction) {
        _moveOutDirection = direction;
        return *this;
    }

protected:
    void CopyValuesFromOldTransition(const UI::UIMoveOutTransition& oldTransition,
                                     UI::UIMoveOutTransition& newTransition) override {
        UITransitionBuilder::CopyValuesFromOldTransition(oldTransition, newTransition);
        newTransition.SetDirection(oldTransition.Direction());
    }
    void SetValues(UI::UIMoveOutTransition& newTransition) override {
        UITransitionBuilder::SetValues(newTransition);
        // An empty optional means no direction was asked for, so the one already on the new
        // transition stays. A plain enum could not tell that from a request for left, the default.
        if (_moveOutDirection) newTransition.SetDirection(*_moveOutDirection);
    }

private:
    std::optional<UI::MoveOutDirection> _moveOutDirection;
};

}  // namespace Orvex
