#pragma once

#include <functional>
#include <string_view>

namespace sdk {

// Whether the app back end's services can run on this device.
enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdaterequired,
    UnavailableUpdating,
    UnavailableOther,
};

// Start-up of the app back end (analytics, remote configuration, crash reports).
class AppBackend {
public:
    // Checks, and where it can fixes, the back end's dependencies; `onDone` runs on the main thread at
    // the next frame's start with the outcome.
    static void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onDone);
    // "Available", "UnavailableMissing", ...
    static std::string_view StatusName(DependencyStatus status);

    // Stand-in setting: the outcome the device gives (Available unless set).
    static void SetDeviceStatus(DependencyStatus status);
};

}  // namespace sdk
