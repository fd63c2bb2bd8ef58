#pragma once

#include <memory>

namespace Orvex::UI::Core {

// Marker base of the data a UI group is handed when it is shown. Each group names its own
// properties class; passing another class is refused and logged.
class IUIGroupProperties {
public:
    virtual ~IUIGroupProperties() = default;
};

// Properties travel shared: the windows manager keeps them while a window waits in its queue.
using UIGroupPropertiesPtr = std::shared_ptr<const IUIGroupProperties>;

}  // namespace Orvex::UI::Core
