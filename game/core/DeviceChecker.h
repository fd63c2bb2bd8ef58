#pragma once

namespace Zentrik {

// Device quirks the layout cares about.
class DeviceChecker {
public:
    // A phone with a notch that needs extra top margin; never the case on this platform.
    static bool IphoneXorNewer() { return false; }
};

}  // namespace Zentrik
