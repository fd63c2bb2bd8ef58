#pragma once

#include "game/ui/IUIGroupProperties.h"

namespace Orvex::UI::Core {

// The properties of a HUD group that takes no data.
class EmptyHudProperties : public IUIGroupProperties {};

}  // namespace Orvex::UI::Core
