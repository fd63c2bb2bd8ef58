#pragma once

#include "game/ui/IUIGroup.h"

namespace Orvex::UI::Core {

// A UI group that the windows manager shows as a popup window.
class IWindow : public virtual IUIGroup {};

}  // namespace Orvex::UI::Core
