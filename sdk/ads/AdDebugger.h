#pragma once

#include "engine/runtime/Component.h"

#include <string>

namespace sdk {

// The mediation SDK's debugging screen: a panel over everything with the SDK's state and one line
// per ad unit, closed by its button. Objects: "AdDebugger", "AdDebugger/Report", "AdDebugger/Close".
class AdDebugger final : public engine::Component {
public:
    // Opens the screen with `report` (replacing one already open); valid until closed.
    static AdDebugger* Open(const std::string& report);
    void Close();
};

}  // namespace sdk
