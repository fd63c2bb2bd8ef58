/*
 * Records custom events and the service's switches as lines of the event log. The setters go
 * through Change, which edits the shared settings under a mutex and records the resulting state.
 * Only `enabled` alters behaviour here: it gates CustomEvent, while the "settings" and
 * "initialized" events are recorded even when it is off.
 */
#include "sdk/EngineAnalytics.h"

#include "sdk/EventLog.h"

#include <mutex>

namespace sdk {
namespace {

constexpr const char* kSink = "engine";

struct Settings {
    bool enabled = true;
    bool deviceStats = true;
    bool initializeOnStartup = true;
    bool limitUserTracking = false;
    bool performanceReporting = true;
};

std::mutex settingsMutex;
Settings settings;

// Applies `edit` and records all five switches, not just the edited one, even when the value stays
// the same. The snapshot is taken under the lock, so it shows one consistent state; the file is
// written after the lock is released, so Enabled does not wait for the disk.
template <class Edit>
void Change(Edit edit) {
    nlohmann::json state;
    {
        std::lock_guard lock(settingsMutex);
        edit(settings);
        state = {{"enabled", settings.enabled},
                 {"device_stats", settings.deviceStats},
                 {"initialize_on_startup", settings.initializeOnStartup},
                 {"limit_user_tracking", settings.limitUserTracking},
                 {"performance_reporting", settings.performanceReporting}};
    }
    EventLog::Record(kSink, "settings", state);
}

}  // namespace

void EngineAnalytics::CustomEvent(const std::string& name, const nlohmann::json& parameters) {
    if (Enabled()) EventLog::Record(kSink, name, parameters);
}

void EngineAnalytics::SetEnabled(bool enabled) {
    Change([enabled](Settings& s) { s.enabled = enabled; });
}

bool EngineAnalytics::Enabled() {
    std::lock_guard lock(settingsMutex);
    return settings.enabled;
}

void EngineAnalytics::SetDeviceStatsEnabled(bool enabled) {
    Change([enabled](Settings& s) { s.deviceStats = enabled; });
}

void EngineAnalytics::SetInitializeOnStartup(bool enabled) {
    Change([enabled](Settings& s) { s.initializeOnStartup = enabled; });
}

void EngineAnalytics::SetLimitUserTracking(bool limited) {
    Change([limited](Settings& s) { s.limitUserTracking = limited; });
}

void EngineAnalytics::SetPerformanceReportingEnabled(bool enabled) {
    Change([enabled](Settings& s) { s.performanceReporting = enabled; });
}

void EngineAnalytics::ResumeInitialization() {
    EventLog::Record(kSink, "initialized");
}

}  // namespace sdk
