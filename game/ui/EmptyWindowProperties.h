#pragma once

#include "game/ui/IUIGroupProperties.h"

namespace Orvex::UI::Core {

// The properties of a window that takes no data.
class EmptyWindowProperties : public IUIGroupProperties {};

}  // namespace Orvex::UI::Core
