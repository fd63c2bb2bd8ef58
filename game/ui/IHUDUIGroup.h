#pragma once

#include "game/ui/IUIGroup.h"

namespace Orvex::UI::Core {

// A UI group that HUD screens show and hide.
class IHUDUIGroup : public virtual IUIGroup {};

}  // namespace Orvex::UI::Core
