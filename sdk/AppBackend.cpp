/*
 * Reports a dependency status held in one process-wide atomic that starts as Available. A check
 * posts a main-thread task that records the status in the event log and then hands it to the
 * callback, if there is one.
 */
#include "sdk/AppBackend.h"

#include "engine/runtime/MainThread.h"
#include "sdk/EventLog.h"

#include <atomic>

namespace sdk {
namespace {

std::atomic<DependencyStatus> deviceStatus{DependencyStatus::Available};

}  // namespace

void AppBackend::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onDone) {
    // Read before posting, so a SetDeviceStatus between this call and the posted task does not
    // change the outcome of this check.
    const DependencyStatus status = deviceStatus.load();
    engine::MainThread::Post([status, onDone = std::move(onDone)] {
        EventLog::Record("backend", "dependency_check", {{"status", StatusName(status)}});
        if (onDone) onDone(status);
    });
}

std::string_view AppBackend::StatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableDisabled:
            return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid:
            return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission:
            return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdaterequired:
            return "UnavailableUpdaterequired";
        case DependencyStatus::UnavailableUpdating:
            return "UnavailableUpdating";
        case DependencyStatus::UnavailableOther:
            // Falls through to the final return, which also gives a name to a value outside the
            // enumerators.
            break;
    }
    return "UnavailableOther";
}

void AppBackend::SetDeviceStatus(DependencyStatus status) {
    deviceStatus.store(status);
}

}  // namespace sdk
