#pragma once

#include "game/ui/EmptyHudProperties.h"
#include "game/ui/IHUDUIGroup.h"
#include "game/ui/UIGroup.h"

namespace Orvex::UI::Core {

// Base of a group of the head-up display, shown by HUD screens; HUDUIGroup<> takes no data.
template <class TUIGroupProps = EmptyHudProperties>
class HUDUIGroup : public UIGroup<TUIGroupProps>, public IHUDUIGroup {};

}  // namespace Orvex::UI::Core
